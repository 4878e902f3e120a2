/*
 * Exercises the clean-up of a PLA's rows and columns on small covers written as "IM OM" texts:
 * merging and removing rows, and dropping, inverting and sorting columns. A typical test builds a
 * cover with MakePLA, runs one operation and compares Rows, so the order of the rows counts as
 * well as their content. Merging is also compared on random covers with a slow model,
 * MergeAdjacentByRescanning, which rests on Adjacent. Several tests enable the tree first: it
 * finds rows by their input part, so it has to follow each edit, and rows that come to share an
 * input part become one.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "pla_test_helpers.h"

namespace mirewick {
namespace {

using test::MakePLA;
using test::Rows;
using test::MessageOf;
using Strings = std::vector<std::string>;

// MergeAdjacent

// The position where two row texts "IM OM" differ as 0 against 1, with equal outputs and all
// other positions equal; -1 otherwise.
int Adjacent(const std::string& a, const std::string& b) {
  // Both texts need a blank and the same input width. The tails compared next start at the blank
  // and so hold the outputs.
  const size_t blank = a.find(' ');
  if (a.substr(blank) != b.substr(blank)) return -1;
  // Stays -1 when the two rows are equal, so duplicates do not count as adjacent and are not
  // merged.
  int position = -1;
  for (size_t i = 0; i < blank; ++i) {
    if (a[i] == b[i]) continue;
    // A dash against a literal rules the pair out, and so does a second difference: 10 and 01
    // differ at position 0 and again at 1, which gives -1.
    if (a[i] == '-' || b[i] == '-' || position >= 0) return -1;
    position = static_cast<int>(i);
  }
  return position;
}

// The merging order spelled out: after every merge the search starts again at the first row.
Strings MergeAdjacentByRescanning(Strings rows) {
  // No row before a has a partner further down, so when the loop ends no two rows can be merged.
  size_t a = 0;
  while (a < rows.size()) {
    size_t b = a + 1;
    while (b < rows.size() && Adjacent(rows[a], rows[b]) < 0) ++b;
    if (b == rows.size()) {
      ++a;
      continue;
    }
    // The merged row takes the place of the earlier one and only the later one is erased, which
    // leaves the order of the others as it was.
    rows[a][Adjacent(rows[a], rows[b])] = '-';
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(b));
    // A merged row may now fit a row already passed, hence the restart. With inputs 000, 011, 001,
    // 010, the first merge gives 00-, 011, 010; the next gives 00-, 01-; only the rescan from row
    // 0 then finds 0--.
    a = 0;
  }
  return rows;
}

TEST(PlaMergeAdjacent, MergesRowsAtDistanceOneWithEqualOutputs) {
  const std::pair<Strings, Strings> cases[] = {
      {{"10 1", "11 1"}, {"1- 1"}},
      {{"10 1", "01 1"}, {"10 1", "01 1"}},
      {{"1- 1", "0- 1"}, {"-- 1"}},
      {{"10 1", "11 0"}, {"10 1", "11 0"}},
      {{"10 1", "1- 1"}, {"10 1", "1- 1"}},
      {{"000 1", "011 1", "001 1", "010 1"}, {"0-- 1"}},
      {{"1 1"}, {"1 1"}},
  };
  for (const auto& [rows, expected] : cases) {
    SCOPED_TRACE(::testing::PrintToString(rows));
    PLA pla = MakePLA(rows);
    pla.MergeAdjacent();
    EXPECT_EQ(Rows(pla), expected);
  }
}

TEST(PlaMergeAdjacent, MergesInTheOrderOfARescanFromTheFirstRow) {
  // The fixed seed makes a failing round repeatable.
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    // Widths cycle through 2 to 5 inputs. Even rounds have one output and odd rounds two, so 2 and
    // 4 inputs go with one output, 3 and 5 with two. Few inputs and 4 to 23 rows make merges and
    // duplicates frequent.
    const int inputs = 2 + round % 4;
    const int outputs = 1 + round % 2;
    Strings rows(4 + random() % 20);
    for (std::string& row : rows) {
      for (int i = 0; i < inputs; ++i) row += "01-"[random() % 3];
      row += ' ';
      for (int j = 0; j < outputs; ++j) row += "01"[random() % 2];
    }
    SCOPED_TRACE(::testing::PrintToString(rows));
    PLA pla = MakePLA(rows);
    pla.MergeAdjacent();
    ASSERT_EQ(Rows(pla), MergeAdjacentByRescanning(rows));
  }
}

TEST(PlaMergeAdjacent, WithTheTreeOnAMergedRowJoinsAnEqualRow) {
  // The last two rows merge into 1- 01, whose input part the first row already has, so the outputs
  // 10 and 01 are joined there as 11.
  PLA pla = MakePLA({"1- 10", "10 01", "11 01"});
  pla.EnableTree();
  pla.MergeAdjacent();
  EXPECT_EQ(Rows(pla), Strings{"1- 11"});
  EXPECT_EQ(pla.LookupTerm("1-"), pla.getTerms().begin());
  // Appending 10 has to give a new row. If the tree still held the 10 that was merged away, the
  // lookup would hit a row that is gone.
  pla.AppendTerm("10", "10");
  EXPECT_EQ(Rows(pla), (Strings{"1- 11", "10 10"}));
}

// Row removal

TEST(PlaRemoveContained, RemovesRowsThatAnotherRowContains) {
  // Containment needs matching outputs too: 1-- covers the inputs of 10-, but with output 0 it
  // does not remove a row with output 1. In the last case 1-- removes both rows before it, while
  // -1- stays because it also reaches inputs that start with 0.
  const std::pair<Strings, Strings> cases[] = {
      {{"1-- 1", "10- 1", "0-1 1"}, {"1-- 1", "0-1 1"}},
      {{"10- 1", "1-- 1"}, {"1-- 1"}},
      {{"10- 1", "1-- 0"}, {"10- 1", "1-- 0"}},
      {{"10- 1", "11- 1", "1-- 1", "-1- 1"}, {"1-- 1", "-1- 1"}},
  };
  for (const auto& [rows, expected] : cases) {
    SCOPED_TRACE(::testing::PrintToString(rows));
    PLA pla = MakePLA(rows);
    pla.RemoveContained();
    EXPECT_EQ(Rows(pla), expected);
  }

  PLA equal = MakePLA({"10 1", "10 1"});
  // Equal rows have the same text, so only a position taken before the call can tell which of them
  // survived.
  const TermPos first = equal.getTerms().begin();
  equal.RemoveContained();
  ASSERT_EQ(equal.getNumTerms(), 1u);
  EXPECT_EQ(equal.getTerms().begin(), first);  // the later of two equal rows goes
}

TEST(PlaRowRemoval, UndefinedAndMarkedRows) {
  // A row goes only when its outputs are all ~. A dash is a defined entry, so 11 -~ stays.
  PLA undefined = MakePLA({"10 1~", "01 ~~", "11 -~", "00 ~~"});
  undefined.RemoveUndefinedTerms();
  EXPECT_EQ(Rows(undefined), (Strings{"10 1~", "11 -~"}));
  PLA empty;
  empty.RemoveUndefinedTerms();
  EXPECT_EQ(empty.getNumTerms(), 0u);

  PLA marked = MakePLA({"10 1", "01 1", "11 1"});
  marked.EnableTree();
  marked.getTerms().front().setMarked(true);
  marked.getTerms().back().setMarked(true);
  // The copy is taken while the marks are set and before the deletion, so it also shows that
  // deleting from the original leaves the copy's rows alone.
  const PLA copy(marked);
  marked.DeleteMarkedTerms();
  EXPECT_EQ(Rows(marked), Strings{"01 1"});
  EXPECT_EQ(marked.LookupTerm("10"), marked.getTerms().end());
  EXPECT_TRUE(copy.getTerms().front().isMarked());  // the mark travels with the row
}

// Inputs and outputs

TEST(PlaRemoveRedundantInputs, DropsInputsNoRowDependsOn) {
  PLA pla = MakePLA({"1-0 10", "0-1 01"});
  pla.setINames({"a", "b", "c"});
  pla.RemoveRedundantInputs();
  EXPECT_EQ(pla.getNumInputs(), 2u);
  EXPECT_EQ(pla.getINames(), (Strings{"a", "c"}));
  EXPECT_EQ(Rows(pla), (Strings{"10 10", "01 01"}));

  // With every column redundant, one dash column is kept so that the row still has an input part,
  // and the input names are cleared.
  PLA constant = MakePLA({"--- 1"});
  constant.setINames({"a", "b", "c"});
  constant.RemoveRedundantInputs();
  EXPECT_EQ(constant.getNumInputs(), 1u);
  EXPECT_TRUE(constant.getINames().empty());
  EXPECT_EQ(Rows(constant), Strings{"- 1"});

  // Each column has a dash in one row but a literal in the other, so neither is redundant.
  PLA unchanged = MakePLA({"1- 1", "-0 1"});
  unchanged.RemoveRedundantInputs();
  EXPECT_EQ(Rows(unchanged), (Strings{"1- 1", "-0 1"}));
}

TEST(PlaRemoveRedundantInputs, AConstantCoverKeepsEveryRowsOutputs) {
  PLA pla = MakePLA({"-- 10", "-- 01", "-- -~"}, "fd");
  pla.RemoveRedundantInputs();
  EXPECT_EQ(pla.getNumInputs(), 1u);
  EXPECT_EQ(Rows(pla), (Strings{"- 10", "- 01", "- -~"}));
}

TEST(PlaRemoveRedundantInputs, TheTreeFollowsTheNewInputParts) {
  PLA pla = MakePLA({"1-0 10", "0-1 01"});
  pla.EnableTree();
  pla.RemoveRedundantInputs();
  // The first row was 1-0 and is now 10. The append returns that row, with its outputs joined to
  // 11, only if the tree knows the shortened input part.
  EXPECT_EQ(pla.AppendTerm("10", "01"), pla.getTerms().begin());
  EXPECT_EQ(Rows(pla), (Strings{"10 11", "01 01"}));

  PLA constant = MakePLA({"-- 10", "-- 01"});
  constant.EnableTree();
  constant.RemoveRedundantInputs();
  EXPECT_EQ(Rows(constant), Strings{"- 11"});  // equal input parts become one row
}

TEST(PlaOutputs, NegateAndKeepOnEntries) {
  // Negation swaps 1 with 0 and f with r; the entries - and ~ and the letter d stay, so fd turns
  // into rd.
  PLA pla = MakePLA({"10 1~", "01 0-"}, "fd");
  pla.Negate();
  EXPECT_EQ(Rows(pla), (Strings{"10 0~", "01 1-"}));
  EXPECT_EQ(pla.getType(), PLAType("rd"));

  // Entries other than 1 become ~, yet the type keeps its letters even though no 0 or - is left.
  PLA on = MakePLA({"10 10-~"}, "fdr");
  on.KeepOnEntries();
  EXPECT_EQ(Rows(on), Strings{"10 1~~~"});
  EXPECT_EQ(on.getType(), PLAType("fdr"));
}

TEST(PlaInvert, InputsAndOutputs) {
  PLA pla = MakePLA({"10- 10", "-1- -1", "01- ~0"});
  pla.EnableTree();
  pla.InvertInput(0);
  EXPECT_EQ(Rows(pla), (Strings{"00- 10", "-1- -1", "11- ~0"}));
  EXPECT_EQ(pla.LookupTerm("00-"), pla.getTerms().begin());
  EXPECT_EQ(pla.LookupTerm("10-"), pla.getTerms().end());
  pla.InvertOutput(1);
  EXPECT_EQ(Rows(pla), (Strings{"00- 11", "-1- -0", "11- ~1"}));

  // The valid indexes are 0 to 2 for inputs and 0 to 1 for outputs. The messages come from the
  // Cube and Term accessors, and the rows must be unchanged after both failures.
  EXPECT_EQ(MessageOf<RuntimeException>([&] { pla.InvertInput(3); }),
            "Runtime Exception: Cube::isLit_1: Index out of range");
  EXPECT_EQ(MessageOf<RuntimeException>([&] { pla.InvertOutput(2); }),
            "Runtime Exception: Term::isOM_1: Index out of range");
  EXPECT_EQ(Rows(pla), (Strings{"00- 11", "-1- -0", "11- ~1"}));
}

TEST(PlaSortByNames, MovesColumnsSoThatNamesAscend) {
  struct Case {
    Strings inputNames, outputNames, rows;
    Strings sortedInputs, sortedOutputs, sortedRows;
  };
  // In the third case the columns c=1, a=0, b=- are reordered to a, b, c and read 0-1, while z=1,
  // y=0 turns into 01. Equal names keep their order: b=1, a=-, a=0 becomes -01. An empty name list
  // leaves its side as it is.
  const Case cases[] = {
      {{"b", "a"}, {}, {"10 1"}, {"a", "b"}, {}, {"01 1"}},
      {{"a", "b"}, {"y"}, {"10 1", "0- 1"}, {"a", "b"}, {"y"}, {"10 1", "0- 1"}},
      {{"c", "a", "b"}, {"z", "y"}, {"10- 10"}, {"a", "b", "c"}, {"y", "z"}, {"0-1 01"}},
      {{"b", "a", "a"}, {}, {"1-0 1"}, {"a", "a", "b"}, {}, {"-01 1"}},  // no column is lost
      {{"x"}, {"q", "p"}, {"1 1~"}, {"x"}, {"p", "q"}, {"1 ~1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.inputNames) + ::testing::PrintToString(c.rows));
    PLA pla = MakePLA(c.rows);
    pla.setINames(c.inputNames);
    pla.setONames(c.outputNames);
    // With the tree on, the lookup at the end of the loop also shows that the tree holds the moved
    // input parts.
    pla.EnableTree();
    pla.SortByNames();
    EXPECT_EQ(pla.getINames(), c.sortedInputs);
    EXPECT_EQ(pla.getONames(), c.sortedOutputs);
    EXPECT_EQ(Rows(pla), c.sortedRows);
    const std::string firstInputs = c.sortedRows.front().substr(0, c.sortedRows.front().find(' '));
    EXPECT_EQ(pla.LookupTerm(firstInputs), pla.getTerms().begin());
  }
}

TEST(PlaSortByNames, ANameListThatDoesNotFitTheRowsIsRefused) {
  PLA pla = MakePLA({"10 1"});
  // Three names for two inputs: the sort has to throw before it touches a row.
  pla.setINames({"c", "b", "a"});
  EXPECT_NE(MessageOf<RuntimeException>([&] { pla.SortByNames(); }), test::kNoException);
  // Read directly: Rows() would first refuse the deliberately mismatched name list.
  ASSERT_EQ(pla.getNumTerms(), 1u);
  EXPECT_EQ(test::RowText(pla.getTerms().front()), "10 1");
}

}  // namespace
}  // namespace mirewick
