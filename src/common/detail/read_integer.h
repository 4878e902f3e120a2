// The numbers of file headers and data words (PLA sizes, DIMACS counts and literals).
#pragma once

#include <cstdint>
#include <string>

namespace mirewick {

// A decimal word read like the standard text-to-integer conversion: an optional sign and the leading
// digits, reading stops at the first other character, and a word without leading digits reads as 0.
// Values beyond 64 bits saturate instead of overflowing, so absurd counts stay absurd and fail the
// caller's range check.
inline int64_t ReadInteger(const std::string& word) {
  std::size_t i = 0;
  const bool negative = !word.empty() && word[0] == '-';
  if (!word.empty() && (word[0] == '-' || word[0] == '+')) ++i;
  int64_t value = 0;
  for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i) {
    const int digit = word[i] - '0';
    value = value > (INT64_MAX - digit) / 10 ? INT64_MAX : value * 10 + digit;
  }
  return negative ? -value : value;
}

}  // namespace mirewick
