// The heuristic minimizer on covers whose minimum is known, and on the inputs it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/minimize/minimize.h"
#include "minimize_fixtures.h"
#include "support/messages.h"

namespace mirewick {
namespace {

using test::CoverFromText;
using test::MessageOf;

// Covers given as PLA text go through Minimize and are compared with results worked out
// beforehand. For the table of known cases, VerifyMinimized guards the function while the cube and
// literal counts guard the size; either check alone would accept a wrong cover or an unreduced
// one. The other tests look at names and output order, at one very wide cover and at the exact
// text of each refusal.
struct KnownCase {
  const char* name;
  const char* text;
  uint32_t cubes;
  uint32_t literals;
};

// Each cover's least cube count and, for it, literal count.
const std::vector<KnownCase> kKnown = {
    {"minterms of a+b", ".i 2\n.o 1\n.type f\n01 1\n10 1\n11 1\n.e\n", 2, 2},
    {"xor stays two cubes", ".i 2\n.o 1\n.type f\n01 1\n10 1\n.e\n", 2, 4},
    {"redundant consensus row", ".i 3\n.o 1\n.type f\n1-0 1\n-11 1\n11- 1\n.e\n", 2, 4},
    {"cyclic cover of six minterms", ".i 3\n.o 1\n.type f\n000 1\n001 1\n011 1\n111 1\n110 1\n100 1\n.e\n", 3, 6},
    {"don't-cares make one cube of two", ".i 2\n.o 1\n.type fd\n00 1\n11 1\n01 -\n10 -\n.e\n", 1, 0},
    {"ON rows also marked don't-care stay covered", ".i 2\n.o 1\n.type fd\n11 1\n11 -\n.e\n", 1, 2},
    {"a shared cube serves two outputs", ".i 3\n.o 2\n.type f\n11- 10\n111 01\n0-1 01\n.e\n", 3, 6},
    {"OFF-set given: the rest is free", ".i 3\n.o 1\n.type fr\n111 1\n000 0\n.e\n", 1, 1},
    {"OFF- and don't-care sets given, the rest free", ".i 2\n.o 1\n.type fdr\n11 1\n00 0\n01 -\n.e\n", 1, 1},
    {"ON-set empty at one output", ".i 2\n.o 2\n.type f\n1- 10\n.e\n", 1, 1},
    {"constant one", ".i 2\n.o 1\n.type f\n0- 1\n1- 1\n.e\n", 1, 0},
};

TEST(Minimize, ReachesTheKnownMinimumAndKeepsTheFunction) {
  for (const KnownCase& known : kKnown) {
    SCOPED_TRACE(known.name);
    const PLA cover = CoverFromText(known.text);
    const std::unique_ptr<PLA> result = Minimize(cover);
    // An empty string means no objection. Comparing truth tables would not do here, because the
    // result may differ from its source at don't-care points: with 00 and 11 ON and 01 and 10
    // free, the answer is one cube without literals, constant one.
    EXPECT_EQ(VerifyMinimized(cover, *result), "");
    EXPECT_EQ(result->getNumTerms(), known.cubes);
    EXPECT_EQ(result->getLiteralCount(), known.literals);
    EXPECT_TRUE(result->getType() == PLAType("f"));
  }
}

TEST(Minimize, KeepsNamesFunctionNameAndOutputOrder) {
  // The output names are not in alphabetical order and the functions ab, a and b all differ, so
  // sorted or exchanged outputs would show.
  PLA cover = CoverFromText(".i 2\n.o 3\n.ilb a b\n.ob z y x\n.type f\n11 100\n1- 010\n-1 001\n.e\n");
  cover.setName("adder_slice");
  const std::unique_ptr<PLA> result = Minimize(cover);
  EXPECT_EQ(result->getINames(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(result->getONames(), (std::vector<std::string>{"z", "y", "x"}));
  EXPECT_EQ(result->getName(), "adder_slice");
  EXPECT_EQ(test::TruthTable(*result), test::TruthTable(cover));
}

// One row over the widest inputs at hundreds of outputs: the outputs share one OFF-set, which is
// complemented once, not once per output.
TEST(Minimize, SharesTheComplementOfOutputsWithEqualSets) {
  // A product of all 1024 inputs covers a single point, so no literal can be dropped and the
  // result must equal the source row.
  const std::string row = std::string(1024, '1') + " " + std::string(512, '1');
  const std::unique_ptr<PLA> result = Minimize(CoverFromText(".i 1024\n.o 512\n.type f\n" + row + "\n.e\n"));
  ASSERT_EQ(result->getNumTerms(), 1U);
  EXPECT_EQ(result->getTerms().front().getIM() + " " + result->getTerms().front().getOM(), row);
}

TEST(Minimize, RefusesWhatItCannotMinimize) {
  PLA noOutputs(3, 0);
  noOutputs.setType("f");
  PLA onlyOff = CoverFromText(".i 2\n.o 1\n.type r\n11 0\n.e\n");
  PLA esop = CoverFromText(".i 2\n.o 1\n.type esop\n11 1\n.e\n");
  // Row 1-- puts both outputs in the ON-set; in row -11 the ~ says nothing of p and the 0 puts q
  // in the OFF-set. The rows share the point 111, so only q conflicts.
  PLA overlap = CoverFromText(".i 3\n.o 2\n.ob p q\n.type fr\n1-- 11\n-11 ~0\n.e\n");
  PLA wide = CoverFromText(".i 5\n.o 1\n.type f\n1---- 1\n.e\n");
  MinimizeOptions narrow;
  narrow.maxInputs = 4;
  const struct {
    // The table holds pointers, so the covers above must outlive the loop.
    const PLA* cover;
    MinimizeOptions options;
    const char* message;
  } cases[] = {
      {&noOutputs, {}, "Runtime Exception: Minimize: the cover has no outputs"},
      {&onlyOff, {}, "Runtime Exception: Minimize: the cover's type gives no ON-set (types f, fd, fr and fdr are minimized)"},
      {&esop, {}, "Runtime Exception: Minimize: an exclusive sum of products is not a cover to minimize"},
      {&overlap, {}, "Runtime Exception: Minimize: ON-set and OFF-set intersect at output q"},
      {&wide, narrow, "Runtime Exception: Minimize: the cover has 5 inputs, more than the limit of 4"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MessageOf<RuntimeException>([&] { Minimize(*c.cover, c.options); }), c.message);
  }
}

}  // namespace
}  // namespace mirewick
