#include <gtest/gtest.h>

#include <string>

#include "mirewick.h"

namespace mirewick {
namespace {

TEST(Text, TrimRemovesOnlyBlanksAtTheEnds) {
  EXPECT_EQ(Trim(""), "");
  EXPECT_EQ(Trim(" \t\r\n"), "");
  EXPECT_EQ(Trim("  x \t"), "x");
  EXPECT_EQ(Trim("\r\na b\n"), "a b");
  EXPECT_EQ(Trim("\vx\f"), "\vx\f");  // only space, tab, line feed and carriage return count
}

TEST(Text, UpperCaseChangesOnlyAsciiLetters) {
  std::string text = "nand2_x\xe9z";
  ToUpper(text);
  EXPECT_EQ(text, "NAND2_X\xe9Z");
  const std::string original = "Lut_0x8";
  EXPECT_EQ(ToUpperCopy(original), "LUT_0X8");
  EXPECT_EQ(original, "Lut_0x8");
}

TEST(Text, IntToStringIsDecimal) {
  EXPECT_EQ(IntToString(0), "0");
  EXPECT_EQ(IntToString(-17), "-17");
  EXPECT_EQ(IntToString(2147483647), "2147483647");
  EXPECT_EQ(IntToString(-2147483647 - 1), "-2147483648");
}

TEST(Text, BinaryForms) {
  EXPECT_EQ(IntToBin(5, 4), "0101");
  EXPECT_EQ(IntToBinLsbFirst(5, 4), "1010");
  EXPECT_EQ(IntToBin(1, 3), "001");
  EXPECT_EQ(IntToBin(13, 2), "01");  // only the low `width` bits
  EXPECT_EQ(IntToBin(7, 0), "");
  EXPECT_EQ(IntToBin(0x80000001U, 34), "0010000000000000000000000000000001");
  EXPECT_EQ(IntToBinLsbFirst(0x80000001U, 34), "1000000000000000000000000000000100");

  EXPECT_EQ(BinToInt("101"), 5U);
  EXPECT_EQ(BinToInt(""), 0U);
  EXPECT_EQ(BinToInt("1-x1"), 9U);  // anything but '1' is a zero bit
  EXPECT_EQ(BinToInt(IntToBin(0xDEADBEEFU, 32)), 0xDEADBEEFU);
}

TEST(Text, HexForms) {
  EXPECT_EQ(HexToBin("A5"), "10100101");
  EXPECT_EQ(HexToBin("a5"), "10100101");
  EXPECT_EQ(HexToBin("0f9"), "000011111001");
  EXPECT_EQ(HexToBin(""), "");

  EXPECT_EQ(HexToInt("ff"), 255U);
  EXPECT_EQ(HexToInt("8000000A"), 0x8000000AU);
  EXPECT_EQ(HexToInt("1aB"), 0x1ABU);

  struct Case {
    const char* bits;
    uint32_t width;
    const char* hex;
  };
  const Case cases[] = {
      {"10100101", 2, "A5"},
      {"10100101", 4, "00A5"},
      {"110100101", 3, "1A5"},  // an incomplete group with a value is written
      {"000100101", 3, "025"},  // an incomplete zero group is not, the leading zero remains
      {"1-x0", 1, "8"},         // anything but '1' is a zero bit
      {"", 2, "00"},
      {"111100000001", 1, "F01"},  // a width too small for the value widens the result
  };
  for (const Case& c : cases) EXPECT_EQ(BinToHex(c.bits, c.width), c.hex) << c.bits << " " << c.width;
}

TEST(Text, CharacterClasses) {
  const std::string text = "09AFZafz_!/:@[`{\xff";
  std::string digits, alphas, hexes;
  for (char c : text) {
    if (IsDigit(c)) digits += c;
    if (IsAlpha(c)) alphas += c;
    if (IsHexDigit(c)) hexes += c;
  }
  EXPECT_EQ(digits, "09");
  EXPECT_EQ(alphas, "AFZafz");
  EXPECT_EQ(hexes, "09AFaf");
}

TEST(Text, Identifiers) {
  for (const char* good : {"a", "a_1", "Clk", "x_y_z9"}) EXPECT_TRUE(IsIdentifier(good)) << good;
  for (const char* bad : {"", "a_", "1a", "_a", "a-b", "a b", "a[0]"}) EXPECT_FALSE(IsIdentifier(bad)) << bad;
}

}  // namespace
}  // namespace mirewick
