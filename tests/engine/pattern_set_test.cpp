// Pattern sets: the vector-file form, its errors, and seeded random sets.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "engine/sim/pattern_set.h"
#include "support/messages.h"

namespace mirewick {
namespace {

using engine::PatternSet;

PatternSet ReadText(const std::string& text, uint32_t width) {
  std::istringstream in(text);
  return PatternSet::Read(in, "p.txt", width);
}

TEST(PatternSetTest, FileFormReadsBackAsWritten) {
  // Blanks, comments and empty lines are skipped; x, X and - are all X; 70 patterns cross a word.
  std::string text = "# a b c\n1 0 x\n\n0X-  # last\n";
  for (int p = 0; p < 68; ++p) text += p % 3 == 0 ? "111\n" : "010\n";
  const PatternSet set = ReadText(text, 3);
  ASSERT_EQ(set.Count(), 70u);
  EXPECT_EQ(set.Vector(0), "10-");
  EXPECT_EQ(set.Vector(1), "0--");
  EXPECT_EQ(set.Vector(69), "010");
  EXPECT_EQ(set.Get(0, 2), 2);
  EXPECT_EQ(set.Values(1, 1) >> 4 & 1, 1u) << "pattern 68 is 111";
  std::ostringstream out;
  set.Write(out);
  EXPECT_EQ(out.str().substr(0, 12), "10x\n0xx\n111\n");
  const PatternSet again = ReadText(out.str(), 3);
  for (uint64_t p = 0; p < set.Count(); ++p) EXPECT_EQ(again.Vector(p), set.Vector(p));
}

TEST(PatternSetTest, BadLinesAreNamedWithTheirLineAndCharacter) {
  const std::vector<std::pair<std::string, test::ParseFailure>> cases = {
      {"101\n1z1\n", {"I/O Exception: Bad vector: 'z' is not 0, 1, - or x", "p.txt", 2, "1z1"}},
      {"101\n# fine\n11\n", {"I/O Exception: Bad vector: 2 values for 3 inputs", "p.txt", 3, "11"}},
      {"1011\n", {"I/O Exception: Bad vector: 4 values for 3 inputs", "p.txt", 1, "1011"}},
  };
  for (const auto& [text, failure] : cases) {
    EXPECT_EQ(test::ParseFailureOf([&, t = text] { ReadText(t, 3); }), failure) << text;
  }
  EXPECT_EQ(test::MessageOf([] { PatternSet::Load("/nonexistent/p.txt", 3); }),
            "I/O Exception: Cannot open file: /nonexistent/p.txt");
}

TEST(PatternSetTest, RandomSetsRepeatForASeedAndDrawOneValueAtATime) {
  const PatternSet set = PatternSet::Random(5, 130, 3);
  EXPECT_FALSE(set.HasUnknowns());
  // The draws run pattern after pattern, input after input, one bit each.
  std::mt19937_64 random(3);
  for (uint64_t p = 0; p < set.Count(); ++p) {
    for (uint32_t i = 0; i < 5; ++i) ASSERT_EQ(set.Get(p, i), static_cast<int>(random() & 1)) << p << ' ' << i;
  }
  // Drawn in parts from one generator, the set is the same.
  std::mt19937_64 parts(3);
  const PatternSet first = PatternSet::Random(5, 64, parts);
  const PatternSet rest = PatternSet::Random(5, 66, parts);
  EXPECT_EQ(first.Vector(63), set.Vector(63));
  EXPECT_EQ(rest.Vector(65), set.Vector(129));
  EXPECT_NE(PatternSet::Random(5, 130, 4).Vector(7) + PatternSet::Random(5, 130, 4).Vector(8),
            set.Vector(7) + set.Vector(8));
  EXPECT_EQ(test::MessageOf([] { PatternSet::Random(1u << 20, uint64_t{1} << 20, 1); }),
            "Runtime Exception: PatternSet: 1048576 patterns of 1048576 inputs exceed the limit of "
            "17179869184 values");
}

}  // namespace
}  // namespace mirewick
