/*
 * Converts between numbers and their decimal, binary and hexadecimal text, trims text and
 * classifies characters by fixed ASCII ranges. Parsing reports no errors: BinToInt and HexToInt
 * count an unexpected character as zero, and leading characters beyond 32 bits are shifted out.
 * BinToHex and HexToBin go through those 32-bit helpers one group of four bits at a time, so their
 * texts may be longer than 32 bits.
 */
#include "common/text.h"

#include <algorithm>

namespace mirewick {

namespace {

bool IsTrimmed(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

char ToUpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

char BitChar(uint32_t value, uint32_t bit) {
  // Shifting a 32-bit value by 32 or more is undefined, so the bound is tested before the shift.
  return (bit < 32 && ((value >> bit) & 1U) != 0) ? '1' : '0';
}

char HexDigitChar(uint32_t value) {
  return static_cast<char>(value < 10 ? '0' + value : 'A' + (value - 10));
}

}  // namespace

std::string Trim(const std::string& text) {
  const auto first = std::find_if_not(text.begin(), text.end(), IsTrimmed);
  // In text made only of blanks, first is the end and last the beginning, so the comparison below
  // fails and no backward range is built.
  const auto last = std::find_if_not(text.rbegin(), text.rend(), IsTrimmed).base();
  return first < last ? std::string(first, last) : std::string();
}

void ToUpper(std::string& text) { std::transform(text.begin(), text.end(), text.begin(), ToUpperChar); }

std::string ToUpperCopy(const std::string& text) {
  std::string result(text);
  ToUpper(result);
  return result;
}

std::string IntToString(int32_t value) { return std::to_string(value); }

std::string IntToBin(uint32_t value, uint32_t width) {
  std::string result(width, '0');
  for (uint32_t i = 0; i < width; ++i) result[width - 1 - i] = BitChar(value, i);
  return result;
}

std::string IntToBinLsbFirst(uint32_t value, uint32_t width) {
  std::string result(width, '0');
  for (uint32_t i = 0; i < width; ++i) result[i] = BitChar(value, i);
  return result;
}

uint32_t BinToInt(const std::string& text) {
  uint32_t value = 0;
  for (char c : text) value = (value << 1) | (c == '1' ? 1U : 0U);
  return value;
}

std::string BinToHex(const std::string& text, uint32_t width) {
  // Digits are produced least significant first. A width too small for the value would otherwise
  // force writing in front of the result, so the result widens instead: `width` is a minimum.
  std::string digits;
  digits.reserve(text.size() / 4 + 1);
  for (std::size_t end = text.size(); end > 0;) {
    const std::size_t begin = end >= 4 ? end - 4 : 0;
    const uint32_t group = BinToInt(text.substr(begin, end - begin));
    const bool incomplete = end - begin < 4;
    // A short leading group counts only when it is not zero: "00101" gives 5 from "0101" and drops
    // the lone "0". Full groups are pushed even when zero, and the loop below strips them down to
    // the width.
    if (!incomplete || group != 0) digits.push_back(HexDigitChar(group));
    end = begin;
  }
  while (digits.size() > width && digits.back() == '0') digits.pop_back();
  if (digits.size() < width) digits.append(width - digits.size(), '0');
  std::reverse(digits.begin(), digits.end());
  return digits;
}

std::string HexToBin(const std::string& text) {
  std::string result;
  result.reserve(4 * text.size());
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    // The mask makes both letter cases agree: 'A' is 65 - 55 = 10, and 'a' is 97 - 55 = 42, whose
    // low four bits are also 10.
    const uint32_t value = code > '9' ? code - 55U : code - 48U;
    result += IntToBin(value & 15U, 4);
  }
  return result;
}

uint32_t HexToInt(const std::string& text) {
  uint32_t value = 0;
  for (char c : text) {
    // Characters that are not hexadecimal digits count as 0, as BinToInt counts anything but '1' as 0.
    uint32_t digit = 0;
    if (IsDigit(c)) {
      digit = static_cast<uint32_t>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<uint32_t>(c - 'A' + 10);
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<uint32_t>(c - 'a' + 10);
    }
    value = (value << 4) | digit;
  }
  return value;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

bool IsIdentifier(const std::string& text) {
  if (text.empty() || !IsAlpha(text.front())) return false;
  // The last character needs its own test because the scan below accepts '_' anywhere: "a_1"
  // passes, "a_" does not.
  if (!IsAlpha(text.back()) && !IsDigit(text.back())) return false;
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return IsAlpha(c) || IsDigit(c) || c == '_'; });
}

}  // namespace mirewick
