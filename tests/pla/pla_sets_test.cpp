/*
 * Checks how a PLA derives the ON-, OFF- and don't-care set of an output, and what rests on those
 * sets: implicant tests, consistency and complement, with row-by-row simulation beside them. A set
 * that the type gives is read from the rows, a missing one is computed as a complement, and both
 * are cached, so the order of generating calls shows in the results. A randomised test at the end
 * holds complement, OFF-set and implicant test against one brute-force truth table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "cover_truth.h"
#include "pla_test_helpers.h"

namespace mirewick {
namespace {

using test::CubesCover;
using test::MessageOf;
using test::MakePLA;
using test::MaskOf;
using test::OnSetTruth;

std::vector<std::string> CubeTexts(const SoPLA& s) {
  std::vector<std::string> texts;
  for (const Cube& cube : s) texts.push_back(cube.getIM());
  return texts;
}

// The input vectors of a cover over n inputs (at most 8 here) that the cubes cover.
std::vector<uint32_t> Minterms(const SoPLA& s, uint32_t n) {
  std::vector<uint32_t> covered;
  // Bit i of x is input i, so over two inputs the text "10" is vector 1 and "01" is vector 2.
  for (uint32_t x = 0; x < (1U << n); ++x) {
    if (CubesCover(s, x)) covered.push_back(x);
  }
  return covered;
}

TEST(PLASets, AGivenSetIsTakenFromTheRowsAndAMissingOneIsTheComplementOfTheGivenOnes) {
  PLA f = MakePLA({"1- 1", "01 1"}, "f");
  EXPECT_EQ(CubeTexts(f.getOnSet(0)), (std::vector<std::string>{"1-", "01"}));
  EXPECT_EQ(Minterms(f.getOffSet(0), 2), std::vector<uint32_t>{0});
  // Only the ON-set is given, so the don't-care set is that same complement.
  EXPECT_EQ(Minterms(f.getDCSet(0), 2), std::vector<uint32_t>{0});

  PLA fd = MakePLA({"11 1", "10 -"}, "fd");
  EXPECT_EQ(Minterms(fd.getOffSet(0), 2), (std::vector<uint32_t>{0, 2}));  // neither 11 nor 10

  PLA d = MakePLA({"1- -"}, "d");
  EXPECT_EQ(Minterms(d.getOnSet(0), 2), (std::vector<uint32_t>{0, 2}));

  // No rows in an r cover means that nothing is OFF, so the ON-set is the universal cube.
  PLA r(2, 1);
  r.setType("r");
  EXPECT_EQ(CubeTexts(r.getOnSet(0)), std::vector<std::string>{"--"});
  EXPECT_TRUE(r.getOnSet(0).getPhase());
}

TEST(PLASets, CachesAreReusedUntilTheyAreDropped) {
  PLA f = MakePLA({"11 1"}, "f");
  const SoPLA* first = &f.getOffSet(0);
  const size_t cubes = first->getCubeCount();
  f.AppendTerm("00", "1");  // rows do not refresh a generated set
  EXPECT_EQ(&f.getOffSet(0), first);
  EXPECT_EQ(f.getOffSet(0).getCubeCount(), cubes);
  f.GenerateOffSet(0);  // still the complement of the cached ON-set
  EXPECT_EQ(Minterms(f.getOffSet(0), 2), (std::vector<uint32_t>{0, 1, 2}));
  // The ON-set must be regenerated first: it picks up the appended row 00 from the list, and the
  // OFF-set computed from it then loses vector 0.
  f.GenerateOnSet(0);
  f.GenerateOffSet(0);
  EXPECT_EQ(Minterms(f.getOffSet(0), 2), (std::vector<uint32_t>{1, 2}));
}

TEST(PLASets, IndexAndTypeErrorsNameTheOperation) {
  PLA f = MakePLA({"1 1"}, "f");
  // A bad output index given to isImplicantNoOMCheck is reported by GenerateOffSet, since the test
  // works on the OFF-set. A PLA with an empty type gives none of the three sets, so there is
  // nothing to complement.
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { f.getOnSet(1); }, "PLA::getOnSet: Wrong output index"},
      {[&] { f.getOffSet(1); }, "PLA::getOffSet: Wrong output index"},
      {[&] { f.getDCSet(1); }, "PLA::getDCSet: Wrong output index"},
      {[&] { f.GenerateOnSet(1); }, "PLA::GenerateOnSet: Wrong output index"},
      {[&] { f.GenerateOffSet(1); }, "PLA::GenerateOffSet: Wrong output index"},
      {[&] { f.GenerateDCSet(1); }, "PLA::GenerateDCSet: Wrong output index"},
      {[&] { f.isImplicantNoOMCheck(Term(2, 1), 0); },
       "PLA::isImplicantNoOMCheck: Comparing terms of different sizes"},
      {[&] { f.isImplicantNoOMCheck(Term(1, 1), 3); }, "PLA::GenerateOffSet: Wrong output index"},
      {[] { MakePLA({"1 1"}, "").getOnSet(0); }, "PLA::GenerateOnSet: Cannot generate"},
      {[] { MakePLA({"1 1"}, "").getOffSet(0); }, "PLA::GenerateOffSet: Cannot generate"},
      {[] { MakePLA({"1 1"}, "").getDCSet(0); }, "PLA::GenerateDCSet: Cannot generate"},
  };
  for (const auto& [action, message] : cases) {
    EXPECT_EQ(MessageOf<RuntimeException>(action), "Runtime Exception: " + message);
  }
}

TEST(PLASets, ImplicantTestsLookOnlyAtTheRelevantOutputs) {
  PLA f = MakePLA({"1- 1~", "01 1~", "11 ~1"}, "f");
  const auto term = [](const std::string& in, const std::string& out) {
    Term t;
    t.setCube(in);
    t.setOM(out);
    return t;
  };
  // The ON-set of output 0 misses just 00 and that of output 1 is just 11; the expectations below
  // follow from these two.
  EXPECT_TRUE(f.isImplicant(term("11", "1~"), 0));
  EXPECT_FALSE(f.isImplicant(term("0-", "1~"), 0));  // meets 00
  EXPECT_FALSE(f.isImplicant(term("11", "0~"), 0));  // a 0 entry is never an implicant
  EXPECT_TRUE(f.isImplicantNoOMCheck(term("11", "0~"), 0));
  EXPECT_TRUE(f.isImplicant(term("11", "11")));
  EXPECT_FALSE(f.isImplicant(term("1-", "11")));   // 10 is off at output 1
  EXPECT_TRUE(f.isImplicant(term("1-", "1~")));    // output 1 is not tested
}

TEST(PLASets, ConsistencyComparesEachOutputsOnAndOffSets) {
  // Row "1-" is ON at output 0 and row "-0" is OFF at output 1, and both contain 10. That is no
  // conflict, because the sets are compared within one output.
  EXPECT_TRUE(MakePLA({"1- 1~", "11 ~1", "0- 0~", "-0 ~0"}, "fr").isConsistent());
  EXPECT_FALSE(MakePLA({"1- 11", "11 ~0"}, "fr").isConsistent());
  EXPECT_TRUE(MakePLA({"1- 1", "01 1"}, "f").isConsistent());
}

TEST(PLASets, ACoverWithoutInputsHasExactSets) {
  // Constant nodes of a network carry such covers: a constant 1 is ON everywhere and OFF nowhere.
  PLA one(0, 1);
  one.setType("f");
  one.AppendTerm("", "1");
  EXPECT_EQ(one.getOffSet(0).getCubeCount(), 0U);
  EXPECT_TRUE(one.isConsistent());
  EXPECT_TRUE(one.isImplicant(one.getTerms().front()));

  PLA zero(0, 1);
  zero.setType("f");
  // Without inputs there is one input vector, the empty one; the universal cube therefore has an
  // empty text.
  EXPECT_EQ(CubeTexts(zero.getOffSet(0)), std::vector<std::string>{""});
}

struct SimulationCase {
  const char* what;
  std::vector<std::string> rows;
  const char* type;
  const char* input;
  std::vector<Literal> expected;  // empty: the ON/OFF conflict
};

// Rows are read in list order and the order can change the outcome: on input 11, "1- 1" before "11
// -" is reported as a conflict, while the reverse order gives 1. An output that no row decides
// takes a default from the type: 0 for f, 1 for r, undefined for d.
TEST(PLASimulate, RowsDecideOutputsInListOrderAndConflictsAreReported) {
  const SimulationCase cases[] = {
      {"outside every row", {"1- 1", "01 1"}, "f", "00", {Lit_0}},
      {"inside an ON row", {"1- 1", "01 1"}, "f", "10", {Lit_1}},
      {"unknown input under literals", {"1- 1", "01 1"}, "f", "-1", {Lit_dc}},
      {"OFF row decides 0, default 1", {"11 0~", "00 ~0"}, "r", "11", {Lit_0, Lit_1}},
      {"ON and OFF rows meet", {"1- 1", "11 0"}, "fr", "11", {}},
      {"don't-care row after a decided 1", {"1- 1", "11 -"}, "fd", "11", {}},
      {"decided 1 after a don't-care row", {"11 -", "1- 1"}, "fd", "11", {Lit_1}},
      {"entries the type does not give are ignored", {"11 0", "11 -"}, "f", "11", {Lit_0}},
      {"only d: undecided stays undefined", {"11 -~"}, "d", "11", {Lit_dc, Lit_undef}},
  };
  for (const SimulationCase& c : cases) {
    SCOPED_TRACE(c.what);
    const PLA pla = MakePLA(c.rows, c.type);
    const Cube input(c.input);
    if (c.expected.empty()) {
      EXPECT_EQ(MessageOf<RuntimeException>([&] { pla.Simulate(input); }),
                "Runtime Exception: PLA::Simulate: ON- and OFF-sets intersect");
    } else {
      EXPECT_EQ(pla.Simulate(input), c.expected);
    }
  }
}

// A random row text over n inputs and m outputs; outputs are '1' or '~'.
std::pair<std::string, std::string> RandomRow(std::mt19937& random, uint32_t n, uint32_t m) {
  std::string in(n, '-');
  std::string out(m, '~');
  for (char& c : in) c = "01--"[random() % 4];
  for (char& c : out) c = random() % 2 ? '1' : '~';
  return {in, out};
}

TEST(PLAComplement, IsExactForRandomCoversAndTheSetsAndImplicantTestsAgreeWithIt) {
  // The generator is seeded with a constant, so each run sees the same 300 covers.
  std::mt19937 random(2024);
  for (int trial = 0; trial < 300; ++trial) {
    const uint32_t n = 1 + random() % 8;
    const uint32_t m = 1 + random() % 3;
    PLA pla(n, m);
    pla.setType("f");
    for (uint32_t k = random() % 14; k > 0; --k) {
      const auto [in, out] = RandomRow(random, n, m);
      pla.AppendTerm(in, out);
    }
    const std::unique_ptr<PLA> complement = pla.Complement();
    ASSERT_TRUE(complement->getType() == PLAType("f"));
    const OnSetTruth on(pla);
    const OnSetTruth off(*complement);
    const auto [testIn, testOut] = RandomRow(random, n, m);
    Term probe;
    probe.setCube(testIn);
    probe.setOM(testOut);
    for (uint32_t o = 0; o < m; ++o) {
      const SoPLA& offSet = pla.getOffSet(o);
      bool probeMeetsOff = false;
      for (uint32_t x = 0; x < (1U << n); ++x) {
        // The cover and its complement must differ at each vector, which rules out both overlap
        // and gaps.
        ASSERT_NE(on.On(x, o), off.On(x, o)) << "trial " << trial << " output " << o << " x " << x;
        ASSERT_EQ(CubesCover(offSet, x), !on.On(x, o)) << "trial " << trial;
        // The probe is an implicant exactly when its input part contains no OFF vector; one such
        // vector settles it.
        if (!on.On(x, o) && MaskOf(testIn).Covers(x)) probeMeetsOff = true;
      }
      // The probe's entry for this output may be '~', so the comparison uses the variant that does
      // not look at output entries.
      ASSERT_EQ(pla.isImplicantNoOMCheck(probe, o), !probeMeetsOff)
          << "trial " << trial << " probe " << testIn;
    }
  }
}

}  // namespace
}  // namespace mirewick
