/*
 * Checks the PLA container itself: construction, sizes, names, rows, the optional term tree,
 * copying, moving, clearing and the shape predicates. Rows live in a list, and a row's position
 * serves as its handle through appends, edits and deletions. The tree, when enabled, finds a row
 * by its input part and folds a second row with the same part into the first; the term table maps
 * numbers to positions. Many cases change the cover through one of these and then query another,
 * since the three have to stay in step.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <list>
#include <string>
#include <vector>

#include "pla_test_helpers.h"
#include "sopla/sopla.h"

namespace mirewick {
namespace {

using test::MakePLA;
using test::Rows;
using test::MessageOf;
using Strings = std::vector<std::string>;

Term MakeTerm(const std::string& inputs, const std::string& outputs, uint16_t flags = 0) {
  Term t;
  t.setCube(inputs);
  t.setType(CUBE_AND);
  t.setOM(outputs);
  t.setPhaseFlags(flags);
  return t;
}

// Whether `pos` is a position of `pla`'s own row list.
bool IsRowOf(const PLA& pla, TermPos pos) {
  for (const Term& row : pla.getTerms()) {
    // Compares addresses, not contents, so an equal row of another PLA does not count. `pos` has
    // to be a real row, because end() must not be dereferenced.
    if (&row == &*pos) return true;
  }
  return false;
}

// Construction

TEST(PlaConstruction, FirstTermFixesTheSizesAndLaterTermsMustMatchThem) {
  PLA pla;
  EXPECT_EQ(pla.getNumInputs(), 0u);
  EXPECT_EQ(pla.getNumOutputs(), 0u);
  pla.AppendTerm("10-", "1~");
  EXPECT_EQ(pla.getNumInputs(), 3u);
  EXPECT_EQ(pla.getNumOutputs(), 2u);
  // The first pair has the right output count but two inputs instead of three; the second has
  // three inputs but one output instead of two. Either mismatch alone is refused.
  for (const auto& [inputs, outputs] : {std::pair{"1-", "1~"}, std::pair{"101", "1"}}) {
    EXPECT_EQ(MessageOf<RuntimeException>([&] { pla.AppendTerm(inputs, outputs); }),
              "Runtime Exception: PLA::AppendTerm: incompatible terms");
  }
  EXPECT_EQ(Rows(pla), Strings{"10- 1~"});
}

// The phase of the cover decides both the type letter and the output entry: a true phase gives an
// f cover with rows ending in 1, a false one an r cover with rows ending in 0, and the input parts
// stay as they are.
TEST(PlaConstruction, FromASingleOutputCoverOfEitherPhase) {
  for (bool phase : {true, false}) {
    SoPLA cover(2, phase);
    cover.AppendTerm("1-");
    Cube clause("01");
    clause.setType(CUBE_OR);
    cover.AppendTerm(clause);
    cover.setIName(0, "a");
    cover.setIName(1, "b");
    cover.setDFF(true);
    // Leaves the true-phase cover unnamed; "1-" and "01" together are a or b, for which getName
    // gives "or".
    cover.setFuncName(phase ? "" : "G7");

    PLA pla(cover);
    EXPECT_EQ(pla.getType(), PLAType(phase ? "f" : "r"));
    EXPECT_EQ(Rows(pla), phase ? (Strings{"1- 1", "01 1"}) : (Strings{"1- 0", "01 0"}));
    EXPECT_EQ(pla.getTerms().back().getType(), CUBE_OR);
    EXPECT_EQ(pla.getINames(), (Strings{"a", "b"}));
    EXPECT_EQ(pla.getONames(), Strings{""});  // one entry even when the cover has no output name
    EXPECT_TRUE(pla.isDFF());
    EXPECT_EQ(pla.getName(), phase ? "or" : "G7");  // without a name the PLA names itself
  }
}

TEST(PlaConstruction, FromATermListCopiesTheRowsUnchanged) {
  const std::list<Term> rows{MakeTerm("1-", "1"), MakeTerm("1-", "0")};
  PLA pla(rows, PLAType("fr"));
  EXPECT_EQ(pla.getNumInputs(), 2u);
  EXPECT_EQ(pla.getNumOutputs(), 1u);
  EXPECT_EQ(pla.getType(), PLAType("fr"));
  EXPECT_EQ(Rows(pla), (Strings{"1- 1", "1- 0"}));  // no combining of equal input parts

  PLA empty(std::list<Term>{}, PLAType("f"));
  EXPECT_EQ(empty.getNumInputs(), 0u);
  EXPECT_EQ(empty.getNumTerms(), 0u);
}

TEST(PlaConstruction, FromHeaderTakesSizesTypeFlipFlopAndNamesOnly) {
  PLA src = MakePLA({"10 1"}, "fr");
  src.setINames({"a", "b"});
  src.setONames({"y"});
  src.setDFF(true);
  src.setName("and");

  PLA header = PLA::FromHeader(src);
  EXPECT_EQ(header.getNumInputs(), 2u);
  EXPECT_EQ(header.getNumOutputs(), 1u);
  EXPECT_EQ(header.getType(), PLAType("fr"));
  EXPECT_TRUE(header.isDFF());
  EXPECT_EQ(header.getINames(), (Strings{"a", "b"}));
  EXPECT_EQ(header.getONames(), Strings{"y"});
  EXPECT_EQ(header.getNumTerms(), 0u);
  // isEmpty also requires an empty name, so this shows that "and" was not taken over.
  EXPECT_TRUE(header.isEmpty());
}

// Sizes, type and names

TEST(PlaSizes, AFixedSizeCannotChange) {
  PLA pla(3, 1);
  // Setting the size a PLA already has is accepted; a different value is refused below because the
  // size is no longer zero.
  pla.SetInputs(3);
  pla.SetOutputs(1);
  EXPECT_EQ(MessageOf<RuntimeException>([&] { pla.SetInputs(4); }),
            "Runtime Exception: PLA::SetInputs: Changing the number of PLA inputs");
  EXPECT_EQ(MessageOf<RuntimeException>([&] { pla.SetOutputs(2); }),
            "Runtime Exception: PLA::SetOutputs: Changing the number of PLA outputs");
  EXPECT_EQ(pla.getNumInputs(), 3u);
  EXPECT_EQ(pla.getNumOutputs(), 1u);

  PLA open;
  open.SetInputs(4);
  open.SetOutputs(2);
  EXPECT_EQ(open.getNumInputs(), 4u);
  EXPECT_EQ(open.getNumOutputs(), 2u);
}

TEST(PlaType, LettersSetTheFlagsAndAnUnknownLetterKeepsTheOldType) {
  PLA pla;
  pla.setType("fr");
  EXPECT_TRUE(pla.getType().f);
  EXPECT_TRUE(pla.getType().r);
  EXPECT_FALSE(pla.getType().d);
  // The valid 'f' comes before the unknown 'x', so a type written letter by letter would end as f
  // alone; the check for fr shows that nothing was changed.
  EXPECT_EQ(MessageOf<RuntimeException>([&] { pla.setType("fx"); }),
            "Runtime Exception: Runtime error: unknown PLA type");
  EXPECT_EQ(pla.getType(), PLAType("fr"));
}

TEST(PlaNames, SettingOneNameSizesTheListAndIndicesAreChecked) {
  PLA pla(3, 1);
  EXPECT_EQ(pla.getIName(0), "");
  pla.setIName(2, "c");
  EXPECT_EQ(pla.getINames(), (Strings{"", "", "c"}));
  EXPECT_EQ(MessageOf<RuntimeException>([&] { pla.setIName(3, "d"); }),
            "Runtime Exception: PLA::setIName: Incorrect index");
  EXPECT_EQ(MessageOf<RuntimeException>([&] { pla.getIName(3); }),
            "Runtime Exception: PLA::getIName: Wrong name index");
  EXPECT_EQ(MessageOf<RuntimeException>([&] { pla.setOName(1, "z"); }),
            "Runtime Exception: PLA::setOName: Incorrect index");
  EXPECT_EQ(pla.getONames(), Strings{""});  // filled before the index check
  EXPECT_EQ(MessageOf<RuntimeException>([&] { pla.getOName(1); }),
            "Runtime Exception: PLA::getOName: Wrong name index");

  pla.setINames({"a"});  // a list of the wrong length is refused by setIName
  EXPECT_EQ(MessageOf<RuntimeException>([&] { pla.setIName(0, "b"); }),
            "Runtime Exception: PLA::setIName: Incorrect index");
}

TEST(PlaNames, GenerateNamesFillsOnlyEmptyLists) {
  PLA pla(2, 1);
  pla.GenerateNames();
  EXPECT_EQ(pla.getINames(), (Strings{"x0", "x1"}));
  EXPECT_EQ(pla.getONames(), Strings{"y0"});

  PLA named(2, 2);
  named.setINames({"a", "b"});
  named.GenerateNames();
  EXPECT_EQ(named.getINames(), (Strings{"a", "b"}));
  EXPECT_EQ(named.getONames(), (Strings{"y0", "y1"}));
}

TEST(PlaNames, FindGivesTheFirstPositionOrMinusOne) {
  PLA pla(3, 1);
  EXPECT_EQ(pla.FindInput("b"), -1);
  EXPECT_EQ(pla.FindOutput(""), -1);
  pla.setINames({"a", "b", "b"});
  pla.setONames({"y"});
  EXPECT_EQ(pla.FindInput("b"), 1);
  EXPECT_EQ(pla.FindInput("c"), -1);
  EXPECT_EQ(pla.FindOutput("y"), 0);
}

// Rows

class PlaRowsWithAndWithoutTree : public ::testing::TestWithParam<bool> {
 protected:
  // The tree is enabled after the rows are in; the callers' rows have distinct input parts, so it
  // changes no row and both modes start alike.
  PLA Make(const Strings& rows) {
    PLA pla = MakePLA(rows);
    if (GetParam()) pla.EnableTree();
    return pla;
  }
};

TEST_P(PlaRowsWithAndWithoutTree, PositionsStayValidWhileOtherRowsComeAndGo) {
  PLA pla = Make({"10 1"});
  const TermPos a = pla.getTerms().begin();
  const TermPos b = pla.AppendTerm("01", "1");
  const TermPos c = pla.AppendTerm("11", "1");
  EXPECT_EQ(pla.DeleteTerm(b), c);
  // Repeated appends and deletions must not disturb the positions a and c held from before.
  for (int k = 0; k < 100; ++k) pla.DeleteTerm(pla.AppendTerm("00", "1"));
  const TermPos d = pla.AppendTerm("00", "1");
  EXPECT_EQ(test::RowText(*a), "10 1");
  EXPECT_EQ(test::RowText(*c), "11 1");
  EXPECT_EQ(pla.LookupTerm("11"), c);
  EXPECT_EQ(pla.LookupTerm("01"), pla.getTerms().end());
  EXPECT_EQ(pla.DeleteTerm(d), pla.getTerms().end());
  EXPECT_EQ(Rows(pla), (Strings{"10 1", "11 1"}));
  EXPECT_EQ(MessageOf<RuntimeException>([&] { pla.DeleteTerm(pla.getTerms().end()); }),
            "Runtime Exception: PLA::DeleteTerm: Invalid term position");
}

TEST_P(PlaRowsWithAndWithoutTree, TermNumbersFollowTheListAndSurviveAppends) {
  PLA pla = Make({"00 1", "01 1", "10 1"});
  EXPECT_EQ(test::RowText(*pla.getTermAt(1)), "01 1");
  // Deleting row 0 renumbers the rest: "10 1" was number 2 and becomes number 1. The lookup by
  // number has to follow this without a call to BuildIndex.
  pla.DeleteTerm(pla.getTerms().begin());
  EXPECT_EQ(test::RowText(*pla.getTermAt(1)), "10 1");
  const TermPos added = pla.AppendTerm("11", "1");  // extends the valid table
  EXPECT_EQ(pla.getTermAt(2), added);
  EXPECT_EQ(pla.getTermIndex(added), 2u);
  EXPECT_EQ(MessageOf<RuntimeException>([&] { pla.getTermAt(3); }),
            "Runtime Exception: PLA::getTermAt: Wrong term index");
}

TEST_P(PlaRowsWithAndWithoutTree, AppendingAPlaToItselfEnds) {
  PLA pla = Make({"0 1", "1 1"});
  // The append has to stop at the rows present at the start. Without the tree the two rows are
  // doubled to four; with it each one combines with itself.
  pla.AppendTerms(pla);
  EXPECT_EQ(pla.getNumTerms(), GetParam() ? 2u : 4u);
}

TEST_P(PlaRowsWithAndWithoutTree, LiteralEditsValidateTheirArguments) {
  PLA pla = Make({"10 1"});
  const TermPos row = pla.getTerms().begin();
  // Three kinds of bad argument follow: an undefined literal throws, an index past the last input
  // throws with Cube's message, and an unknown character returns the row unchanged without an
  // exception.
  EXPECT_EQ(MessageOf<RuntimeException>([&] { pla.setLit(row, 0, Lit_undef); }),
            "Runtime Exception: PLA::setLit: Wrong literal value");
  EXPECT_EQ(MessageOf<RuntimeException>([&] { pla.setLit_0(row, 2); }),
            "Runtime Exception: Cube::setLit_0: Index out of range");
  EXPECT_EQ(pla.setLit(row, 0, 'x'), row);
  EXPECT_EQ(Rows(pla), Strings{"10 1"});
  EXPECT_EQ(pla.LookupTerm("10"), row);  // a refused edit leaves the tree as it was
  EXPECT_EQ(pla.setLit(row, 1, '-'), row);
  EXPECT_EQ(pla.setLit(row, 0, Lit_0), row);
  EXPECT_EQ(Rows(pla), Strings{"0- 1"});
  EXPECT_EQ(pla.LookupTerm("0-"), row);
}

INSTANTIATE_TEST_SUITE_P(Tree, PlaRowsWithAndWithoutTree, ::testing::Bool());

// Term tree

TEST(PlaTree, EqualInputPartsAreCombinedIntoTheFirstRow) {
  PLA pla(3, 2);
  pla.EnableTree();
  const TermPos first = pla.AppendTerm(MakeTerm("1-0", "10", 1));
  // The second append returns the position of the first row and unites its data with it: outputs
  // 10 and 01 become 11, flags 1 and 4 become 5.
  EXPECT_EQ(pla.AppendTerm(MakeTerm("1-0", "01", 4)), first);
  EXPECT_EQ(Rows(pla), Strings{"1-0 11"});
  EXPECT_EQ(first->getPhaseFlags(), 5);
}

TEST(PlaTree, KeptDeletedInputPartsRefuseLaterRows) {
  PLA pla(3, 2);
  pla.EnableTree();
  pla.setKeepDeleted(true);
  pla.DeleteTerm(pla.AppendTerm("1-0", "10"));
  // A refused append reports itself by returning end(), so a caller has to test the position
  // before using it.
  EXPECT_EQ(pla.AppendTerm("1-0", "01"), pla.getTerms().end());
  EXPECT_EQ(pla.getNumTerms(), 0u);

  // Clearing the rows keeps the parts deleted and forgets the rows.
  pla.AppendTerm("111", "10");
  pla.ClearTerms();
  EXPECT_EQ(pla.AppendTerm("111", "10"), pla.getTerms().end());
  EXPECT_EQ(Rows(pla), Strings{});

  // Leaving the mode forgets the deleted parts.
  pla.setKeepDeleted(false);
  pla.AppendTerm("1-0", "01");
  EXPECT_EQ(Rows(pla), Strings{"1-0 01"});
}

TEST(PlaTree, EnablingOnAnEmptyPlaFixesKeyLengthZero) {
  PLA pla;
  // The key length is taken from the input count at the moment of enabling, which is 0 here, so a
  // row with three inputs does not fit. Sizes have to be known first, as with PLA pla(3, 2) in the
  // cases above.
  pla.EnableTree();
  EXPECT_EQ(MessageOf<RuntimeException>([&] { pla.AppendTerm("1-0", "1"); }),
            "Runtime Exception: TTree:InsertTerm: Invalid term size");
}

TEST(PlaTree, EnablingCombinesRowsThatAlreadyShareAnInputPart) {
  PLA pla = MakePLA({"1- 10", "0- 01", "1- 01"});
  pla.BuildIndex();
  // Folding "1- 01" into "1- 10" removes a row that the table built just before still lists; the
  // lookup by number afterwards must not see the old state.
  pla.EnableTree();
  EXPECT_EQ(Rows(pla), (Strings{"1- 11", "0- 01"}));
  EXPECT_EQ(test::RowText(*pla.getTermAt(1)), "0- 01");
  pla.DisableTree();
  pla.AppendTerm("1-", "01");
  EXPECT_EQ(pla.getNumTerms(), 3u);
}

TEST(PlaTree, LiteralEditsKeepTheTreeCurrent) {
  PLA pla = MakePLA({"10 1", "01 1"});
  pla.EnableTree();
  const TermPos row = pla.getTerms().begin();
  // The edit changes the row's key from "10" to "1-". The old key has to leave the tree, or the
  // later append of "10" would be folded into this row.
  pla.setLit_dc(row, 1);
  EXPECT_EQ(pla.LookupTerm("1-"), row);
  EXPECT_EQ(pla.LookupTerm("10"), pla.getTerms().end());
  EXPECT_EQ(pla.AppendTerm("1-", "1"), row);
  pla.AppendTerm("10", "1");
  EXPECT_EQ(Rows(pla), (Strings{"1- 1", "01 1", "10 1"}));
}

TEST(PlaTree, AnEditThatMatchesAnotherRowMergesItIntoThatRow) {
  PLA pla = MakePLA({"10 10", "11 01", "00 10"});
  pla.EnableTree();
  const TermPos carrier = std::next(pla.getTerms().begin());
  // Changing "10" to "11" makes it equal to the second row, so the edited row is folded in and
  // removed, outputs 10 and 01 giving 11. The caller has to go on with the returned position,
  // since the one passed in no longer names a row.
  EXPECT_EQ(pla.setLit_1(pla.getTerms().begin(), 1), carrier);
  EXPECT_EQ(Rows(pla), (Strings{"11 11", "00 10"}));
  // The tree still holds one key per row, so further appends and deletions work.
  pla.AppendTerm("10", "01");
  pla.DeleteTerm(carrier);
  EXPECT_EQ(Rows(pla), (Strings{"00 10", "10 01"}));
}

// Copies

TEST(PlaCopy, ACopyWithTheTreeOnOwnsItsRowsTreeAndTable) {
  for (bool assign : {false, true}) {
    PLA source = MakePLA({"1-0 10", "011 01"});
    source.setINames({"a", "b", "c"});
    source.EnableTree();
    source.BuildIndex();
    PLA copy;
    if (assign) {
      copy = source;
    } else {
      // Runs the copy constructor and then an assignment from a temporary, while the other branch
      // is a plain copy assignment.
      copy = PLA(source);
    }

    const TermPos row = copy.LookupTerm("1-0");
    ASSERT_NE(row, copy.getTerms().end());
    // Tree and table lead to row positions, so a copy that took them over as they are would point
    // into the source's rows.
    EXPECT_TRUE(IsRowOf(copy, row));
    EXPECT_TRUE(IsRowOf(copy, copy.getTermAt(1)));
    EXPECT_EQ(copy.AppendTerm("1-0", "01"), row);
    copy.setLit_dc(row, 2);
    copy.DeleteTerm(copy.LookupTerm("011"));
    copy.setIName(0, "z");
    EXPECT_EQ(Rows(copy), Strings{"1-- 11"});

    // The source's rows, names, tree and table are untouched.
    EXPECT_EQ(Rows(source), (Strings{"1-0 10", "011 01"}));
    EXPECT_EQ(source.getIName(0), "a");
    EXPECT_EQ(source.LookupTerm("011"), source.getTermAt(1));
    EXPECT_EQ(source.AppendTerm("1-0", "01"), source.getTerms().begin());
    source.DeleteTerm(source.getTerms().begin());
    source.AppendTerm("1-0", "10");
    EXPECT_EQ(Rows(source), (Strings{"011 01", "1-0 10"}));
  }
}

TEST(PlaCopy, ACopyCarriesTheNameAndTheCachedSetsAsItsOwn) {
  PLA source = MakePLA({"1-0 10", "011 01"});
  source.setName("mix");
  // The function name serves as a marker on the cached set: a set generated again in the copy
  // would not carry it.
  source.getOnSet(0).setFuncName("cached");
  PLA copy(source);
  EXPECT_EQ(copy.getName(), "mix");
  EXPECT_EQ(copy.getOnSet(0).getFuncName(), "cached");  // copied, not generated again
  copy.setName("other");
  copy.getOnSet(0).setFuncName("changed");
  EXPECT_EQ(source.getName(), "mix");
  EXPECT_EQ(source.getOnSet(0).getFuncName(), "cached");
}

TEST(PlaCopy, ACopyKeepsTheDeletedInputParts) {
  PLA source(2, 1);
  source.EnableTree();
  source.setKeepDeleted(true);
  source.DeleteTerm(source.AppendTerm("10", "1"));
  source.AppendTerm("01", "1");
  PLA copy(source);
  // Part "10" has no row left to copy, so the copy refuses it only if the record of deleted parts
  // came along.
  EXPECT_EQ(copy.AppendTerm("10", "1"), copy.getTerms().end());
  EXPECT_EQ(copy.AppendTerm("01", "1"), copy.getTerms().begin());
  EXPECT_TRUE(IsRowOf(copy, copy.getTerms().begin()));
}

TEST(PlaCopy, MovingKeepsTheTreeAndLeavesAnUsableSource) {
  PLA source = MakePLA({"10 1"});
  source.EnableTree();
  const TermPos row = source.getTerms().begin();
  PLA moved(std::move(source));
  EXPECT_EQ(moved.LookupTerm("10"), row);
  EXPECT_EQ(moved.AppendTerm("10", "1"), row);

  PLA& self = moved;
  // `self` refers to `moved`, so an assignment that cleared its target before copying would lose
  // the rows.
  moved = self;  // self-assignment changes nothing
  EXPECT_EQ(moved.LookupTerm("10"), row);

  source = PLA();
  source.AppendTerm("1", "1");
  EXPECT_EQ(Rows(source), Strings{"1 1"});
}

// Clearing

TEST(PlaClearing, EachClearingOperationKeepsWhatItShould) {
  auto make = [] {
    PLA pla = MakePLA({"10 1", "01 1"}, "fr");
    pla.setINames({"a", "b"});
    pla.setONames({"y"});
    pla.setName("xor");
    pla.setDFF(true);
    pla.EnableTree();
    return pla;
  };
  PLA cleared = make();
  cleared.Clear();
  EXPECT_EQ(cleared.getNumInputs(), 0u);
  EXPECT_EQ(cleared.getNumOutputs(), 0u);
  EXPECT_TRUE(cleared.getINames().empty());
  EXPECT_FALSE(cleared.isDFF());
  EXPECT_TRUE(cleared.isEmpty());
  EXPECT_EQ(cleared.getType(), PLAType("fr"));
  EXPECT_TRUE(cleared.isTreeEnabled());

  PLA cover = make();
  cover.ClearCover();
  EXPECT_TRUE(cover.isEmpty());
  EXPECT_FALSE(cover.isDFF());
  EXPECT_EQ(cover.getNumInputs(), 2u);
  EXPECT_EQ(cover.getINames(), (Strings{"a", "b"}));
  cover.AppendTerm("10", "1");  // the tree keeps its key length
  EXPECT_EQ(cover.AppendTerm("10", "0"), cover.getTerms().begin());

  PLA rows = make();
  // The flip-flop flag survives ClearTerms, unlike ClearCover; the name "xor" is gone after both,
  // or isEmpty would be false.
  rows.ClearTerms();
  EXPECT_TRUE(rows.isEmpty());
  EXPECT_TRUE(rows.isDFF());
  EXPECT_EQ(rows.getONames(), Strings{"y"});
  rows.AppendTerm("10", "1");
  EXPECT_EQ(rows.getNumTerms(), 1u);
}

// Shape predicates

TEST(PlaShape, ConstantBufferAndInverter) {
  // The predicates go by the form of the cover, not by its function: two rows "-- 1" are a
  // constant 1 but do not pass as constant, and a name alone is enough to stop a cover without
  // rows from passing. In an r cover "0 0" is the buffer, since the output is 0 where the input is
  // 0.
  struct Case {
    Strings rows;
    std::string type;
    std::string name;
    bool constant, buffer, inverter;
  };
  const Case cases[] = {
      {{}, "f", "", true, false, false},
      {{"-- 1"}, "f", "", true, false, false},
      {{"1- 1"}, "f", "", false, false, false},
      {{"-- 1", "-- 1"}, "f", "", false, false, false},
      {{}, "f", "and", false, false, false},
      {{"1 1"}, "f", "", false, true, false},
      {{"0 1"}, "f", "", false, false, true},
      {{"0 0"}, "r", "", false, true, false},
      {{"1 0"}, "r", "", false, false, true},
      {{"1 1"}, "r", "", false, false, false},
      {{"1 0"}, "", "", false, true, true},  // no flag: any single row passes
      {{"1 11"}, "f", "", false, false, false},
      {{"- 1"}, "f", "one", false, false, false},
  };
  for (const Case& c : cases) {
    PLA pla = MakePLA(c.rows, c.type);
    pla.setName(c.name);
    SCOPED_TRACE(::testing::PrintToString(c.rows) + " " + c.type + " " + c.name);
    EXPECT_EQ(pla.isConstant(), c.constant);
    EXPECT_EQ(pla.isBuffer(), c.buffer);
    EXPECT_EQ(pla.isInverter(), c.inverter);
    EXPECT_EQ(pla.isTrivial(), c.constant || c.buffer || c.inverter);
  }
}

TEST(PlaShape, EmptyMeansNoRowsAndNoName) {
  PLA pla(2, 1);
  EXPECT_TRUE(pla.isEmpty());
  pla.setName("and");
  EXPECT_FALSE(pla.isEmpty());
}

TEST(PlaShape, GetNameNamesAnUnnamedCover) {
  // The single row "11 1" is recognised as an and; a name set explicitly takes its place.
  PLA pla = MakePLA({"11 1"});
  EXPECT_EQ(pla.getName(), "and");
  pla.setName("gate7");
  EXPECT_EQ(pla.getName(), "gate7");
}

}  // namespace
}  // namespace mirewick
