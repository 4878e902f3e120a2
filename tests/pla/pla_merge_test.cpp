/*
 * Checks the operations that act on whole covers: merging rows, splicing, combining by variable
 * name, and turning a PLA into an SoPLA, a CNF relation or its complement. Covers are built from
 * row texts with MakePLA, and results are mostly compared as texts in list order, so a changed row
 * order fails a test just as a changed function does. The CNF case also simulates each assignment,
 * which ties the clauses to the function they encode.
 */
#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "cover_truth.h"
#include "pla_test_helpers.h"

namespace mirewick {
namespace {

using test::MessageOf;
using test::MakePLA;
using test::Rows;

using Texts = std::vector<std::string>;

Texts CubeTexts(const SoPLA& s) {
  Texts texts;
  for (const Cube& cube : s) texts.push_back(cube.getIM());
  return texts;
}

TEST(PLAMergeTerms, EachRowAbsorbsTheFirstLaterRowWithItsInputPartOncePerCall) {
  PLA pla = MakePLA({"1-0 10", "0-- 11", "1-0 01"}, "fd");
  pla.MergeTerms();
  EXPECT_EQ(Rows(pla), (Texts{"1-0 11", "0-- 11"}));

  // A row takes in just one later partner: row 0 absorbs "1-0 01" and leaves "1-0 1-" behind,
  // while "0-- 11" absorbs "0-- 00" and leaves "0-- 01". Six rows therefore become four, not two.
  PLA four = MakePLA({"1-0 10", "0-- 11", "1-0 01", "1-0 1-", "0-- 00", "0-- 01"}, "fd");
  four.MergeTerms();
  EXPECT_EQ(Rows(four), (Texts{"1-0 11", "0-- 11", "1-0 1-", "0-- 01"}));
}

TEST(PLAMergeTerms, RefusesOffSetCoversUnlessTheTreeKeepsRowsUnique) {
  PLA r = MakePLA({"1- 0", "1- 0"}, "fr");
  EXPECT_EQ(MessageOf<RuntimeException>([&] { r.MergeTerms(); }),
            "Runtime Exception: PLA::MergeTerms:: r-type PLA cannot be processed");
  EXPECT_EQ(r.getNumTerms(), 2U);
  // Enabling the tree combines the two equal rows, so no input part occurs twice and the same call
  // is accepted.
  r.EnableTree();
  EXPECT_NO_THROW(r.MergeTerms());
}

TEST(PLASplice, MovesRowsAndChecksSizes) {
  PLA three(3, 1);
  PLA two = MakePLA({"10 1", "01 1"});
  EXPECT_EQ(MessageOf<RuntimeException>([&] { three.Splice(two); }),
            "Runtime Exception: PLA::Splice: incompatible PLAs");
  EXPECT_EQ(two.getNumTerms(), 2U);

  PLA empty;
  two.setName("and");
  empty.Splice(two);
  EXPECT_EQ(empty.getNumInputs(), 2U);
  EXPECT_EQ(empty.getNumOutputs(), 1U);
  EXPECT_EQ(Rows(empty), (Texts{"10 1", "01 1"}));
  EXPECT_EQ(two.getNumTerms(), 0U);
  // isEmpty needs both no rows and no name, so the name "and" has left the source along with the
  // rows.
  EXPECT_TRUE(two.isEmpty());

  std::list<Term> none;
  empty.Splice(none);
  EXPECT_EQ(empty.getNumTerms(), 2U);
}

TEST(PLASplice, KeepsAValidTermTableAndCombinesThroughTheTree) {
  PLA indexed = MakePLA({"10 1"});
  indexed.BuildIndex();
  PLA more = MakePLA({"01 1", "11 1"});
  std::list<Term> rows = more.getTerms();
  // The term table was built before the splice, so it has to grow with the list: the new rows get
  // numbers 1 and 2.
  indexed.Splice(rows);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(indexed.getTermIndex(std::prev(indexed.getTerms().end())), 2U);
  EXPECT_EQ(indexed.getTermAt(1)->getIM(), "01");

  PLA tree = MakePLA({"10 10"});
  tree.EnableTree();
  PLA other = MakePLA({"10 01", "11 01"});
  tree.Splice(other);
  EXPECT_EQ(Rows(tree), (Texts{"10 11", "11 01"}));
  EXPECT_EQ(tree.LookupTerm("11"), std::prev(tree.getTerms().end()));
}

TEST(PLACombine, MatchesVariablesByNameOrPlacesThemSideBySide) {
  PLA ab = MakePLA({"10 1"});
  ab.setINames({"a", "b"});
  ab.setONames({"y"});
  PLA bc = MakePLA({"11 1"});
  bc.setINames({"b", "c"});
  bc.setONames({"y"});
  // Both covers name b and y, so those columns are shared and c is added as a third input. The row
  // "11" over (b, c) lands in columns 1 and 2 and gets '-' for a.
  ab.Combine(bc);
  EXPECT_EQ(ab.getINames(), (Texts{"a", "b", "c"}));
  EXPECT_EQ(ab.getNumOutputs(), 1U);
  EXPECT_EQ(Rows(ab), (Texts{"10- 1", "-11 1"}));

  PLA first = MakePLA({"10 1"}, "f");
  first.setName("g");
  PLA second = MakePLA({"01 1"}, "r");
  // Neither cover has variable names here, so no column is shared: the sizes add up to 4 inputs
  // and 2 outputs, with '-' and '~' in the columns a row did not have. The types unite as well, f
  // and r giving fr.
  first.Combine(second);
  EXPECT_EQ(first.getNumInputs(), 4U);
  EXPECT_EQ(first.getNumOutputs(), 2U);
  EXPECT_EQ(Rows(first), (Texts{"10-- 1~", "--01 ~1"}));
  EXPECT_TRUE(first.getType() == PLAType("fr"));

  PLA noRows(2, 1);
  noRows.Combine(second);
  EXPECT_EQ(Rows(noRows), (Texts{"--01 ~1"}));
}

TEST(PLACombine, WorksWithTheTreeOnAndWithItself) {
  PLA named = MakePLA({"1 1"});
  named.setINames({"a"});
  named.setONames({"y"});
  named.EnableTree();
  PLA same = MakePLA({"1 1", "0 1"});
  same.setINames({"a"});
  same.setONames({"y"});
  named.Combine(same);
  EXPECT_EQ(Rows(named), (Texts{"1 1", "0 1"}));
  named.AppendTerm("0", "1");
  EXPECT_EQ(named.getNumTerms(), 2U);

  PLA self = MakePLA({"10 1"});
  // Source and target are one object, so the rows to add have to be taken from the cover as it was
  // before it was widened.
  self.Combine(self);
  EXPECT_EQ(Rows(self), (Texts{"10-- 1~", "--10 ~1"}));
}

TEST(PLAToSoPLA, ListsTheGivenSetOfOneOutput) {
  PLA fd = MakePLA({"1- 1", "01 ~"}, "fd");
  fd.setINames({"a", "b"});
  fd.setONames({"y"});
  fd.setName("buf");
  const std::unique_ptr<SoPLA> on = fd.ToSoPLA(0);
  EXPECT_EQ(CubeTexts(*on), Texts{"1-"});
  EXPECT_TRUE(on->getPhase());
  EXPECT_EQ(on->getInputNames(), (Texts{"a", "b"}));
  EXPECT_EQ(on->getOutName(), "y");
  EXPECT_EQ(on->getFunctionName(), "buf");

  const std::unique_ptr<SoPLA> off = MakePLA({"11 0", "00 1"}, "r").ToSoPLA(0);
  EXPECT_EQ(CubeTexts(*off), Texts{"11"});
  EXPECT_FALSE(off->getPhase());

  // With phase false the cubes list where the output is 0, so the universal cube "--" states a
  // constant 0.
  PLA dOnly(2, 1);
  dOnly.setType("d");
  const std::unique_ptr<SoPLA> zero = dOnly.ToSoPLA(0);
  EXPECT_EQ(CubeTexts(*zero), Texts{"--"});
  EXPECT_FALSE(zero->getPhase());
}

TEST(PLAToSoPLA, RefusesWhatItCannotList) {
  PLA incomplete = MakePLA({"1- 1", "01 ~", "11 -"}, "fd");
  PLA r = MakePLA({"11 0"}, "r");
  PLA dWithRows = MakePLA({"11 -"}, "d");
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { incomplete.ToSoPLA(0); }, "PLA::ToSoPLA: incompletely specified function"},
      {[&] { r.ToSoPLA(0, true); }, "PLA::ToSoPLA: SoPLA cannot be generated"},
      {[&] { incomplete.ToSoPLA(0, false); }, "PLA::ToSoPLA: SoPLA cannot be generated"},
      {[&] { dWithRows.ToSoPLA(0); }, "PLA::ToSoPLA: SoPLA cannot be generated"},
      {[&] { r.ToSoPLA(1); }, "PLA::ToSoPLA: Wrong output index"},
      {[&] { PLA(2, 1).ToSoPLA(1); }, "PLA::ToSoPLA: Wrong output index"},
  };
  for (const auto& [action, message] : cases) {
    EXPECT_EQ(MessageOf<RuntimeException>(action), "Runtime Exception: " + message);
  }
}

TEST(PLAToCNF, HoldsExactlyTheAssignmentsWhereEachOutputEqualsItsFunction) {
  PLA pla = MakePLA({"11 1"}, "f");
  pla.setINames({"a", "b"});
  pla.setONames({"y"});
  const std::unique_ptr<SoPLA> cnf = pla.ToCNF();
  EXPECT_TRUE(cnf->isCNF());
  EXPECT_EQ(cnf->getInputs(), 3U);
  EXPECT_EQ(cnf->getInputNames(), (Texts{"a", "b", "y"}));
  // A 1 is a plain literal, a 0 a negated one and '-' an absent one: "001" reads (not a or not b
  // or y), and the other two clauses read (a or not y) and (b or not y).
  EXPECT_EQ(CubeTexts(*cnf), (Texts{"001", "1-0", "-10"}));

  // Two outputs: y0 = a and b, y1 = not a, given by their ON-sets or by their OFF-sets. The
  // clause cover is satisfied exactly by the assignments (a, b, y0, y1) on which both outputs
  // take their function's value.
  for (const PLA& two : {MakePLA({"11 1~", "0- ~1"}, "f"), MakePLA({"0- 0~", "10 0~", "1- ~0"}, "r")}) {
    const std::unique_ptr<SoPLA> relation = two.ToCNF();
    for (uint32_t x = 0; x < 16; ++x) {
      std::string bits(4, '0');
      for (uint32_t i = 0; i < 4; ++i) bits[i] = (x >> i) & 1 ? '1' : '0';
      const bool a = bits[0] == '1';
      const bool b = bits[1] == '1';
      const bool consistent = (bits[2] == '1') == (a && b) && (bits[3] == '1') == !a;
      EXPECT_EQ(relation->Simulate(Cube(bits)), consistent ? 1 : 0) << Rows(two)[0] << ": " << bits;
    }
  }

  // The OFF-set rows of a NAND force the output to 0; the rows of the complement of the OFF-set
  // (its ON-set) force it to 1.
  EXPECT_EQ(CubeTexts(*MakePLA({"11 0"}, "r").ToCNF()), (Texts{"000", "1-1", "-11"}));
}

TEST(PLAComplement, ComplementsTheOnSetsOfFCoversOnly) {
  const std::unique_ptr<PLA> c = MakePLA({"1 1~", "0 ~1"}, "fd").Complement();
  // Output 0 equals the input and output 1 its negation, so complementing each output by itself
  // swaps the two.
  EXPECT_EQ(Rows(*c), (Texts{"0 1~", "1 ~1"}));
  EXPECT_EQ(MessageOf<RuntimeException>([] { MakePLA({"1 1"}, "fr").Complement(); }),
            "Runtime Exception: Complement: PLA type not supported");
}

}  // namespace
}  // namespace mirewick
