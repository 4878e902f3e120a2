/*
 * Tests by ASCII ranges alone, whatever the locale, whether a name has the form of a basic
 * identifier; `entity` passes, since kVhdlReservedWords is not consulted here.
 */
#include "io/detail/vhdl_words.h"

namespace mirewick::detail {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsVhdlIdentifier(const std::string& text) {
  if (text.empty() || !IsLetter(text.front())) return false;
  if (!IsLetter(text.back()) && !IsDigit(text.back())) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // `a__b` fails at index 2, the second underscore.
    if (c == '_' && i > 0 && text[i - 1] == '_') return false;
    if (!IsLetter(c) && !IsDigit(c) && c != '_') return false;
  }
  return true;
}

std::string VhdlFlipFlopLabel(unsigned k) { return "DFF" + std::to_string(k); }

}  // namespace mirewick::detail
