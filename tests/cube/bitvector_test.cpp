#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "mirewick.h"

namespace mirewick {
namespace {

void ExpectRuntimeError(const std::function<void()>& action, const std::string& message) {
  try {
    action();
    ADD_FAILURE() << "no exception, expected: " << message;
  } catch (const RuntimeException& e) {
    EXPECT_EQ(e.GetMessage(), "Runtime Exception: " + message);
  }
}

// Bits as text, bit 0 first.
std::string Bits(const bitvector& v) {
  std::string text;
  for (uint32_t i = 0; i < v.getSize(); ++i) text += v.get(i) ? '1' : '0';
  return text;
}

bitvector FromBits(const std::string& text) {
  bitvector v(static_cast<uint32_t>(text.size()));
  for (uint32_t i = 0; i < text.size(); ++i) v.set(i, text[i] == '1');
  return v;
}

// A vector whose spare bits are all set: the complement of an all-zero one, then cleared bit by bit.
bitvector ZerosWithDirtySpareBits(uint32_t n) {
  bitvector v = ~bitvector(n);
  for (uint32_t i = 0; i < n; ++i) v.set(i, false);
  return v;
}

TEST(Bitvector, SizesAndBitAccess) {
  bitvector v(65);
  EXPECT_EQ(v.getSize(), 65U);
  EXPECT_TRUE(v.isZero());
  for (uint32_t i : {0U, 31U, 32U, 64U}) v.set(i, true);
  EXPECT_EQ(Bits(v), "1" + std::string(30, '0') + "11" + std::string(31, '0') + "1");
  v.set(32, false);
  EXPECT_FALSE(v.get(32));
  EXPECT_TRUE(v.get(31));

  EXPECT_EQ(bitvector().getSize(), 0U);
}

TEST(Bitvector, FailureMessages) {
  bitvector v(8);
  const bitvector other(9);
  ExpectRuntimeError([] { bitvector zero(0); }, "bitvector:: Zero vector size");
  ExpectRuntimeError([&] { v.resize(0); }, "bitvector:: Zero vector size");
  ExpectRuntimeError([&] { v.resize(0, true); }, "bitvector:: Zero vector size");
  ExpectRuntimeError([&] { v.reset(0, false); }, "bitvector:: Zero vector size");
  ExpectRuntimeError([&] { v.get(8); }, "bitvector:: index out of range");
  ExpectRuntimeError([&] { v.set(8, true); }, "bitvector:: index out of range");
  ExpectRuntimeError([] { bitvector().get(0); }, "bitvector:: index out of range");
  const std::string mismatch = "bitvector:: & operator between vectors of different sizes";
  ExpectRuntimeError([&] { v& other; }, mismatch);
  ExpectRuntimeError([&] { v | other; }, mismatch);
  ExpectRuntimeError([&] { v ^ other; }, mismatch);
  ExpectRuntimeError([&] { v &= other; }, mismatch);
  ExpectRuntimeError([&] { v |= other; }, mismatch);
  ExpectRuntimeError([&] { v ^= other; }, mismatch);
  ExpectRuntimeError([&] { v.contains(other); },
                     "bitvector::contains: comparing vectors of different sizes");
  EXPECT_EQ(v.getSize(), 8U);  // failures leave the vector as it was
  EXPECT_FALSE(v == other);
}

TEST(Bitvector, LogicOperators) {
  const bitvector a = FromBits("1100" + std::string(29, '1'));
  const bitvector b = FromBits("1010" + std::string(28, '0') + "1");
  EXPECT_EQ(Bits(a & b), "1000" + std::string(28, '0') + "1");
  EXPECT_EQ(Bits(a | b), "1110" + std::string(29, '1'));
  EXPECT_EQ(Bits(a ^ b), "0110" + std::string(28, '1') + "0");
  EXPECT_EQ(Bits(~b), "0101" + std::string(28, '1') + "0");

  bitvector c = a;
  c &= b;
  EXPECT_EQ(c, a & b);
  c = a;
  c |= b;
  EXPECT_EQ(c, a | b);
  c = a;
  c ^= b;
  EXPECT_EQ(c, a ^ b);
  c ^= c;
  EXPECT_TRUE(c.isZero());
}

TEST(Bitvector, ComparisonsSeeOnlyValidBits) {
  // 32 bits: every bit of the single word counts.
  bitvector full(32);
  full.reset(32, true);
  EXPECT_TRUE(full.isOnes());
  bitvector almost = full;
  almost.set(31, false);
  EXPECT_FALSE(almost.isOnes());
  EXPECT_FALSE(almost == full);
  EXPECT_TRUE(full.contains(almost));
  EXPECT_FALSE(almost.contains(full));

  // 33 bits: of the second word only bit 0 counts, whatever the others hold.
  const bitvector dirty = ZerosWithDirtySpareBits(33);
  const bitvector clean(33);
  EXPECT_TRUE(dirty.isZero());
  EXPECT_TRUE(dirty == clean);
  EXPECT_TRUE(clean == dirty);
  EXPECT_TRUE(clean.contains(dirty));
  EXPECT_FALSE((~dirty).isZero());
  EXPECT_TRUE((~dirty).isOnes());
  bitvector one = clean;
  one.set(32, true);
  EXPECT_FALSE(one == dirty);
  EXPECT_FALSE(dirty.contains(one));
  EXPECT_FALSE(one.isOnes());

  EXPECT_FALSE(bitvector(3) == bitvector(4));
}

TEST(Bitvector, EmptyVectors) {
  // Vacuously true: nothing differs, nothing is missing, no bit is 0 or 1.
  const bitvector empty;
  EXPECT_TRUE(empty == bitvector());
  EXPECT_TRUE(empty.contains(bitvector()));
  EXPECT_TRUE(empty.isZero());
  EXPECT_TRUE(empty.isOnes());
  EXPECT_EQ((empty & empty).getSize(), 0U);
  EXPECT_EQ((~empty).getSize(), 0U);

  const bitvector copy(empty);
  EXPECT_EQ(copy.getSize(), 0U);
  bitvector assigned(5);
  assigned = empty;
  EXPECT_EQ(assigned.getSize(), 0U);
}

TEST(Bitvector, PushBackGrowsWordByWord) {
  bitvector v;
  for (uint32_t i = 0; i < 70; ++i) v.push_back(i % 3 == 0);
  ASSERT_EQ(v.getSize(), 70U);
  for (uint32_t i = 0; i < 70; ++i) EXPECT_EQ(v.get(i), i % 3 == 0) << i;

  v.clear();
  EXPECT_EQ(v.getSize(), 0U);
  v.push_back(false);
  EXPECT_EQ(Bits(v), "0");  // the reused word was zeroed
}

TEST(Bitvector, ResizeKeepsBitsAndFillsNewOnes) {
  struct Case {
    uint32_t from, to;
    bool value;
  };
  // Growing within the last word and across words, starting from vectors whose spare bits are dirty:
  // new bits are `value` (0 for the one-argument form), never leftovers.
  const Case cases[] = {{5, 9, false}, {5, 9, true}, {30, 70, false}, {30, 70, true}, {32, 33, true},
                        {64, 65, false}, {40, 3, true}};
  for (const Case& c : cases) {
    bitvector v = ZerosWithDirtySpareBits(c.from);
    v.set(0, true);
    if (c.value) {
      v.resize(c.to, true);
    } else {
      v.resize(c.to);
    }
    const uint32_t kept = std::min(c.from, c.to);
    const std::string expected =
        "1" + std::string(kept - 1, '0') + std::string(c.to - kept, c.value ? '1' : '0');
    EXPECT_EQ(Bits(v), expected) << c.from << " -> " << c.to;
  }

  // Shrinking and growing again does not bring back the cut bits.
  bitvector v(40);
  v.reset(40, true);
  v.resize(3);
  v.resize(40);
  EXPECT_EQ(Bits(v), "111" + std::string(37, '0'));
}

TEST(Bitvector, ResetFillsEveryBit) {
  bitvector v(10);
  v.reset(70, true);
  EXPECT_EQ(v.getSize(), 70U);
  EXPECT_TRUE(v.isOnes());
  v.reset(5, false);
  EXPECT_EQ(Bits(v), "00000");
}

// Vectors of up to 64 bits keep their words inline and longer ones on the heap: every operation must
// carry the bits across that boundary in both directions.
TEST(Bitvector, InlineAndHeapStorageBoundary) {
  const auto pattern = [](uint32_t n) {
    std::string text;
    for (uint32_t i = 0; i < n; ++i) text += i % 3 == 0 ? '1' : '0';
    return text;
  };
  const uint32_t sizes[] = {1, 32, 33, 64, 65, 100};
  for (uint32_t from : sizes) {
    SCOPED_TRACE(from);
    const bitvector source = FromBits(pattern(from));
    EXPECT_TRUE((source ^ source).isZero());
    EXPECT_TRUE((~source | source).isOnes());
    EXPECT_TRUE(source.contains(source & ~source));
    for (uint32_t to : sizes) {
      SCOPED_TRACE(to);
      const uint32_t kept = std::min(from, to);
      for (bool value : {false, true}) {
        bitvector v = source;
        v.resize(to, value);
        EXPECT_EQ(Bits(v), pattern(kept) + std::string(to - kept, value ? '1' : '0'));
      }
      // Cut bits never come back, whichever storage the vector passed through.
      bitvector ones(from);
      ones.reset(from, true);
      ones.resize(to);
      ones.resize(from);
      EXPECT_EQ(Bits(ones), std::string(kept, '1') + std::string(from - kept, '0'));

      bitvector assigned = FromBits(pattern(to));
      assigned = source;
      EXPECT_EQ(assigned, source);
      assigned.set(0, false);
      EXPECT_TRUE(source.get(0));

      bitvector moved(std::move(assigned));
      bitvector moveAssigned(to);
      moveAssigned = std::move(moved);
      EXPECT_EQ(Bits(moveAssigned), "0" + pattern(from).substr(1));
      moved.reset(to, true);  // a moved-from vector stays usable
      EXPECT_TRUE(moved.isOnes());
    }
  }
}

TEST(Bitvector, PushBackAndClearAcrossTheInlineWords) {
  bitvector v = FromBits(std::string(64, '1'));
  v.push_back(false);
  v.push_back(true);
  EXPECT_EQ(Bits(v), std::string(64, '1') + "01");
  const bitvector copy = v;
  EXPECT_EQ(copy, v);

  // Cleared storage is reused, inline or on the heap, and never shows its old bits.
  for (uint32_t n : {1U, 33U, 64U, 65U, 100U}) {
    v.clear();
    v.resize(n);
    EXPECT_TRUE(v.isZero()) << n;
    v.reset(n, true);
  }
  v.clear();
  for (int i = 0; i < 65; ++i) v.push_back(false);
  EXPECT_TRUE(v.isZero());
  EXPECT_EQ(v.getSize(), 65U);
}

TEST(Bitvector, CopiesAreIndependent) {
  bitvector a = FromBits("1011" + std::string(40, '0'));
  bitvector b(a);
  b.set(0, false);
  EXPECT_TRUE(a.get(0));
  EXPECT_FALSE(a == b);

  bitvector c(3);
  c = a;
  EXPECT_EQ(c, a);
  c = c;  // self-assignment keeps the contents
  EXPECT_EQ(c, a);

  bitvector moved(std::move(c));
  EXPECT_EQ(moved, a);
  bitvector target(7);
  target = std::move(moved);
  EXPECT_EQ(target, a);
}

}  // namespace
}  // namespace mirewick
