/*
 * Looks up each byte of a name in a table built at compile time, then returns the name unchanged
 * or throws an IOException quoting it.
 */
#include "common/detail/carried_name.h"

#include <array>
#include <cstdio>

#include "common/exceptions.h"

namespace mirewick::detail {

namespace {

// Per byte: 1 when no name may hold it, 2 when a BENCH name may not.
constexpr std::array<unsigned char, 256> Refused() {
  // Bytes from 0x80 up stay 0, so UTF-8 names pass.
  std::array<unsigned char, 256> table{};
  for (int c = 0; c <= ' '; ++c) table[c] = 1;
  table[0x7F] = 1;
  table['|'] = table['#'] = table['\\'] = 1;
  table['('] = table[')'] = table[','] = table['='] = 2;
  return table;
}

constexpr std::array<unsigned char, 256> kRefused = Refused();

[[noreturn]] void Refuse(std::string_view name, const char* writer) {
  std::string shown;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < ' ' || byte == 0x7F) {
      // Four characters and the NUL: a tab becomes \x09.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    } else {
      shown += c;
    }
  }
  throw IOException(std::string(writer) + ": Name the format cannot carry: \"" + shown + '"');
}

}  // namespace

std::string_view Carried(std::string_view name, NameSyntax syntax, const char* writer) {
  // '(' has code 2, so it passes under Words (limit 1) and fails under Bench (limit 2).
  const unsigned char limit = syntax == NameSyntax::Bench ? 2 : 1;
  for (const char c : name) {
    const unsigned char refused = kRefused[static_cast<unsigned char>(c)];
    if (refused != 0 && refused <= limit) Refuse(name, writer);
  }
  // Still a view of the caller's characters, valid only while they live.
  return name;
}

}  // namespace mirewick::detail
