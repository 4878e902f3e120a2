// Text and number-text helpers shared by the readers and writers.
#pragma once

#include <cstdint>
#include <string>

namespace mirewick {

/// Removes leading and trailing spaces, tabs, line feeds and carriage returns.
std::string Trim(const std::string& text);

/// Upper-cases the letters a-z in place; every other byte is left alone.
void ToUpper(std::string& text);
std::string ToUpperCopy(const std::string& text);

/// Decimal form of a signed 32-bit value.
std::string IntToString(int32_t value);

/// Exactly `width` characters '0'/'1'. IntToBin puts the most significant bit first, IntToBinLsbFirst
/// bit 0 first. Positions above bit 31 are '0'.
std::string IntToBin(uint32_t value, uint32_t width);
std::string IntToBinLsbFirst(uint32_t value, uint32_t width);

/// Binary text, first character most significant; '1' is a one bit, any other character a zero bit.
/// Only the last 32 characters can affect the result.
uint32_t BinToInt(const std::string& text);

/// Hexadecimal digits ('0'-'9', 'A'-'F') of a binary text, right-aligned in `width` zeros.
std::string BinToHex(const std::string& text, uint32_t width);

/// Four binary characters per hexadecimal character (upper or lower case digits).
std::string HexToBin(const std::string& text);

/// Hexadecimal text, first character most significant; upper and lower case digits.
uint32_t HexToInt(const std::string& text);

bool IsDigit(char c);
bool IsAlpha(char c);
bool IsHexDigit(char c);

/// A letter first, a letter or digit last, and only letters, digits and '_' in between.
bool IsIdentifier(const std::string& text);

}  // namespace mirewick
