/*
 * Checks the output half of a term, one character per output from 0, 1, - and ~, together with its
 * packed value and flag bits. Terms are built from short texts and then edited, copied, resized or
 * compared, and after edits the packed bits are read back against the characters. Comparisons run
 * with dense and sparse input parts and must give the same answers. Failing calls are held to
 * their exact message and to what they may leave behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "mirewick.h"
#include "support/messages.h"

namespace mirewick {
namespace {

using test::MessageOf;

// A term from its text form, for example "1-0 10"; the input part optionally sparse.
Term MakeTerm(const std::string& text, bool sparse = false) {
  // The text needs its blank. Without one, find gives npos, the first substr takes the whole text
  // and npos + 1 wraps to 0, so the outputs would be read from the whole text too.
  const std::size_t blank = text.find(' ');
  Term term;
  // The form is chosen while the term is still empty, before setCube fills in the inputs. A new
  // term has no inputs or outputs, so the two set calls also fix its sizes.
  if (sparse) term.resetSparse(0);
  term.setCube(text.substr(0, blank));
  term.setType(CUBE_AND);
  term.setOM(text.substr(blank + 1));
  return term;
}

std::string Text(const Term& term) { return term.getIM() + " " + term.getOM(); }

// The packed bits must describe the characters: '0' (0,0), '1' (1,0), '-' (0,1), '~' (1,1).
void ExpectPackedOutputs(const Term& term) {
  // The sizes come first because the loop reads bit i of both vectors. An ASSERT here leaves just
  // this helper; the calling test runs on.
  ASSERT_EQ(term.getOMValue().getSize(), term.getOutputs());
  ASSERT_EQ(term.getOMFlag().getSize(), term.getOutputs());
  for (uint32_t i = 0; i < term.getOutputs(); ++i) {
    const char c = term.getOMchar(i);
    EXPECT_EQ(term.getOMValue().get(i), c == '1' || c == '~') << "output " << i << " of " << Text(term);
    EXPECT_EQ(term.getOMFlag().get(i), c == '-' || c == '~') << "output " << i << " of " << Text(term);
  }
}

TEST(Term, NewTermIsUndefined) {
  const Term term(3, 2);
  EXPECT_EQ(Text(term), "--- ~~");
  EXPECT_EQ(term.getOM(0), Lit_undef);
  EXPECT_TRUE(term.isOM_undef(1));
  EXPECT_EQ(term.getPhaseFlags(), 0);
  ExpectPackedOutputs(term);
  EXPECT_EQ(MessageOf<RuntimeException>([] { Term(3, 0); }), "Runtime Exception: bitvector:: Zero vector size");

  const Term empty;
  EXPECT_EQ(empty.getOutputs(), 0u);
  EXPECT_EQ(empty.getSize(), 0u);
}

TEST(Term, OutputEditsKeepThePackedFormInStep) {
  Term term(3, 2);
  term.setOM("1-");
  EXPECT_TRUE(term.getOMValue().get(0));
  EXPECT_FALSE(term.getOMValue().get(1));
  EXPECT_FALSE(term.getOMFlag().get(0));
  EXPECT_TRUE(term.getOMFlag().get(1));
  term.assign(Lit_0);
  EXPECT_EQ(Text(term), "--- 00");
  ExpectPackedOutputs(term);

  const std::function<void(Term&)> edits[] = {
      [](Term& t) { t.setOM_1(0); },          [](Term& t) { t.setOM_dc(1); },
      [](Term& t) { t.setOM_undef(2); },      [](Term& t) { t.setOM_0(3); },
      [](Term& t) { t.setOM(0, '~'); },       [](Term& t) { t.setOM(1, Lit_1); },
      [](Term& t) { t.SwapOutputs(0, 3); },   [](Term& t) { t.mergeOM(MakeTerm("-- 1~01")); },
      [](Term& t) { t.setOutputs(2, Lit_dc); }, [](Term& t) { t.assign(Lit_undef); },
  };
  // The edits run in turn on one row, so each starts from what the last one left: 01-~ becomes
  // 11-~, 1--~, 1-~~, 1-~0, ~-~0, ~1~0 and, after the swap, 01~~. Checking after each step makes
  // sure that bits packed earlier follow the next edit.
  Term row = MakeTerm("10 01-~");
  for (const auto& edit : edits) {
    edit(row);
    ExpectPackedOutputs(row);
  }
  EXPECT_EQ(Text(row), "10 ~~");

  // Copies and assignments describe their own outputs, whatever the source had packed.
  Term copy = row;
  copy.setOM_1(0);
  ExpectPackedOutputs(copy);
  ExpectPackedOutputs(row);
  copy = MakeTerm("1 0-");
  ExpectPackedOutputs(copy);
}

// Short output parts are kept in place and long ones (eight outputs and more) in a block; a part
// whose packed bits were asked for moves to a block too. Every way between the forms keeps the
// characters, the packed bits and copies in step.
TEST(Term, ShortAndLongOutputPartsBehaveAlike) {
  Term row = MakeTerm("1- 01-~0");
  ExpectPackedOutputs(row);  // packed while short
  row.setOM_1(4);
  ExpectPackedOutputs(row);
  // setOutputs refills every output as well as changing the count: 01-~1 turns into nine zeros, so
  // the old 1 at index 1 is gone.
  row.setOutputs(9, Lit_0);  // long
  row.setOM(8, '~');
  row.setOM_dc(0);
  EXPECT_EQ(Text(row), "1- -0000000~");
  ExpectPackedOutputs(row);
  const Term copy = row;
  EXPECT_EQ(Text(copy), "1- -0000000~");
  EXPECT_TRUE(copy.contains(row));
  ExpectPackedOutputs(copy);

  Term moved = std::move(row);
  EXPECT_EQ(moved.getOM(), "-0000000~");
  moved.setOM("11111111-");
  EXPECT_EQ(moved.countOM_1(), 8u);
  moved.setOutputs(7, Lit_1);  // short again
  EXPECT_EQ(Text(moved), "1- 1111111");
  ExpectPackedOutputs(moved);
  moved = copy;
  EXPECT_EQ(Text(moved), "1- -0000000~");
  moved.clear();
  EXPECT_EQ(moved.getOutputs(), 0u);
  EXPECT_EQ(moved.getOM(), "");
}

TEST(Term, SingleOutputAccess) {
  Term term = MakeTerm("1-0 01-~");
  EXPECT_EQ(term.getOM(0), Lit_0);
  EXPECT_EQ(term.getOM(1), Lit_1);
  EXPECT_EQ(term.getOM(2), Lit_dc);
  EXPECT_EQ(term.getOMchar(3), '~');
  EXPECT_TRUE(term.isOM_0(0));
  EXPECT_TRUE(term.isOM_1(1));
  EXPECT_TRUE(term.isOM_dc(2));
  EXPECT_EQ(term.countOM_1(), 1u);
  term.SwapOutputs(0, 1);
  EXPECT_EQ(term.getOM(), "10-~");
  // Merging 0101 into 10-~ goes output by output: 1 with 0 stays 1, 0 with 1 becomes 1, - with 0
  // stays -, and ~ with 1 becomes 1.
  term.mergeOM(MakeTerm("--- 0101"));
  EXPECT_EQ(term.getOM(), "11-1");
  EXPECT_EQ(term.countOM_1(), 3u);
}

TEST(Term, SetOMSizesAnEmptyTermAndChecksOthers) {
  Term two(3, 2);
  // The length is compared before anything is stored, so both outputs are still undefined
  // afterwards.
  EXPECT_EQ(MessageOf<RuntimeException>([&] { two.setOM("1-0"); }), "Runtime Exception: Term::setOM: Wrong OM size");
  EXPECT_EQ(two.getOM(), "~~");

  Term none;
  none.setOM("1-0");
  EXPECT_EQ(none.getOutputs(), 3u);
  EXPECT_EQ(none.getOM(), "1-0");
  ExpectPackedOutputs(none);

  // A bad character stops the text part way: the outputs before it are already set.
  Term three(1, 3);
  EXPECT_EQ(MessageOf<RuntimeException>([&] { three.setOM("1x0"); }), "Runtime Exception: Term::setOM: Invalid value");
  EXPECT_EQ(three.getOM(), "1~~");
  ExpectPackedOutputs(three);
}

TEST(Term, FailuresCarryTheirMessages) {
  // Against the 1-0 10 under test, fewer differs in its output count alone and narrower in its
  // input count alone, so each case fails for one reason.
  const Term fewer = MakeTerm("1-0 1");
  const Term narrower = MakeTerm("1- 10");
  struct Case {
    std::function<void(Term&)> call;
    const char* message;
  };
  // Index 2 is the first one past the two outputs. intersects(t, 2) compares the term with itself
  // so that nothing but the index can be wrong.
  const Case cases[] = {
      {[](Term& t) { t.getOM(2); }, "Term::getOM: Index out of range"},
      {[](Term& t) { t.getOMchar(2); }, "Term::getOMchar: Index out of range"},
      {[](Term& t) { t.isOM_0(2); }, "Term::isOM_0: Index out of range"},
      {[](Term& t) { t.isOM_1(2); }, "Term::isOM_1: Index out of range"},
      {[](Term& t) { t.isOM_dc(2); }, "Term::isOM_dc: Index out of range"},
      {[](Term& t) { t.isOM_undef(2); }, "Term::isOM_undef: Index out of range"},
      {[](Term& t) { t.setOM_0(2); }, "Term::setOM_0: Index out of range"},
      {[](Term& t) { t.setOM_1(2); }, "Term::setOM_1: Index out of range"},
      {[](Term& t) { t.setOM_dc(2); }, "Term::setOM_dc: Index out of range"},
      {[](Term& t) { t.setOM_undef(2); }, "Term::setOM_undef: Index out of range"},
      {[](Term& t) { t.setOM(2, '1'); }, "Term::setOM: Index out of range"},
      {[](Term& t) { t.setOM(2, Lit_1); }, "Term::setOM: Index out of range"},
      {[](Term& t) { t.setOM(0, 'x'); }, "Term::setOM: Invalid value"},
      {[](Term& t) { t.setOM(0, static_cast<Literal>(4)); }, "Term::setOM: incorrect literal value"},
      {[](Term& t) { t.SwapOutputs(0, 2); }, "Term::SwapOutputs: Index out of range"},
      {[](Term& t) { t.assign(static_cast<Literal>(4)); }, "Term::assign: incorrect literal value"},
      {[](Term& t) { t.setOutputs(3, static_cast<Literal>(-1)); }, "Term::assign: incorrect literal value"},
      {[&](Term& t) { t.mergeOM(fewer); }, "Term::mergeOM: Comparing incompatible terms"},
      {[&](Term& t) { t.contains(fewer); }, "Term::contains: Comparing incompatible terms"},
      {[&](Term& t) { t.intersects(fewer); }, "Term::intersects: Comparing incompatible terms"},
      {[&](Term& t) { t.intersects(fewer, 0); }, "Term::intersects: Comparing incompatible terms"},
      {[&](Term& t) { t.intersects(t, 2); }, "Term::intersects: Index out of range"},
      {[&](Term& t) { t.intersectSize(fewer); }, "Term::intersects: Comparing incompatible terms"},
      {[&](Term& t) { t.relation(fewer); }, "Term::intersects:Comparing incompatible terms"},
      {[&](Term& t) { t.relation(narrower); }, "Term::intersects:Comparing incompatible terms"},
      {[&](Term& t) { t.relationOM(fewer); }, "Term:intersects:Comparing incompatible terms"},
      {[&](Term& t) { t.relationOM(narrower); }, "Term:intersects:Comparing incompatible terms"},
      {[&](Term& t) { t.intersects(narrower); }, "Cube::intersects: Comparing incompatible terms"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Term term = MakeTerm("1-0 10");
    EXPECT_EQ(MessageOf<RuntimeException>([&] { c.call(term); }), std::string("Runtime Exception: ") + c.message);
    // Arguments must be checked before the term is touched. setOutputs(3, ...) shows why: resizing
    // first would leave three outputs behind when the literal is refused.
    EXPECT_EQ(Text(term), "1-0 10");
  }
}

TEST(Term, IntersectionAndContainmentNeedMatchingOutputs) {
  struct Case {
    const char* a;
    const char* b;
    bool intersects;
    int32_t intersectSize;
    bool contains;
  };
  // intersects wants inputs that meet and an output that is 1 on both sides; intersectSize gives
  // -1 in just the rows where that fails. contains wants a's inputs to cover b's and equal output
  // parts, so 1-- 10 contains 10- 10 but not the other way round.
  const Case cases[] = {
      {"1-0 10", "110 01", false, -1, false},  // the cubes meet but no output is 1 in both
      {"1-0 11", "110 01", true, 1, false},
      {"1-0 11", "0-0 11", false, -1, false},  // a common output, but the cubes conflict
      {"1-- 10", "10- 10", true, 1, true},
      {"1-- 10", "10- 11", true, 1, false},    // output parts differ
      {"10- 10", "1-- 10", true, 1, false},
  };
  for (const Case& c : cases) {
    for (const bool sparse : {false, true}) {
      SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
      const Term a = MakeTerm(c.a, sparse);
      const Term b = MakeTerm(c.b);
      EXPECT_EQ(a.intersects(b), c.intersects);
      EXPECT_EQ(a.intersectSize(b), c.intersectSize);
      EXPECT_EQ(a.contains(b), c.contains);
    }
  }
  const Term a = MakeTerm("1-0 11");
  // With an index, that one output must be 1 in both terms: 11 and 01 share output 1 but not
  // output 0. In the third check output 1 is shared and the first input conflicts.
  EXPECT_FALSE(a.intersects(MakeTerm("110 01"), 0));
  EXPECT_TRUE(a.intersects(MakeTerm("110 01"), 1));
  EXPECT_FALSE(a.intersects(MakeTerm("0-0 01"), 1));
  // The cube overloads stay reachable on a term's input part.
  EXPECT_TRUE(a.contains(Cube("110")));
  EXPECT_EQ(a.intersectSize("1-1"), -1);
}

TEST(Term, RelationBits) {
  struct Case {
    const char* a;
    const char* b;
    int32_t relation;
    int32_t relationOM;
  };
  // The bits as these rows show them: 1 the inputs meet, 2 a's inputs cover b's, 4 they are equal,
  // 8 some output is 1 in both, 16 b's 1 outputs are all 1 in a, 32 the output parts are equal.
  // For 1-0 11 and 110 01 that is 1 + 2 + 8 + 16 = 27. When the inputs conflict relation gives 0,
  // whereas relationOM still reports the outputs, 56 in the second row.
  const Case cases[] = {
      {"1-0 10", "110 10", 1 + 2 + 8 + 16 + 32, 1 + 2 + 8 + 16 + 32},
      {"1-0 10", "0-0 10", 0, 8 + 16 + 32},
      {"1-0 10", "1-0 10", 1 + 2 + 4 + 8 + 16 + 32, 1 + 2 + 4 + 8 + 16 + 32},
      {"110 10", "1-0 11", 1 + 8, 1 + 8},
      {"1-0 11", "110 01", 1 + 2 + 8 + 16, 1 + 2 + 8 + 16},
      {"1-0 0-", "1-0 ~0", 1 + 2 + 4 + 16, 1 + 2 + 4 + 16},
      {"0-0 01", "1-0 10", 0, 0},
  };
  for (const Case& c : cases) {
    for (const bool sparse : {false, true}) {
      SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
      const Term a = MakeTerm(c.a, sparse);
      // b takes the other form, so both passes mix dense with sparse, once in each direction.
      const Term b = MakeTerm(c.b, !sparse);
      EXPECT_EQ(a.relation(b), c.relation);
      EXPECT_EQ(a.relationOM(b), c.relationOM);
    }
  }
}

TEST(Term, ResetClearAndCopy) {
  Term term = MakeTerm("1-0 10");
  term.setPhaseFlags(5);
  term.setTermIndex(4);

  const Term copy = term;
  EXPECT_EQ(Text(copy), "1-0 10");
  EXPECT_EQ(copy.getPhaseFlags(), 5);
  EXPECT_EQ(copy.getTermIndex(), 4u);
  ExpectPackedOutputs(copy);

  // reset resizes both parts and fills them with - and ~, yet the phase flags survive it.
  term.reset(2, 3);
  EXPECT_EQ(Text(term), "-- ~~~");
  EXPECT_EQ(term.getPhaseFlags(), 5);
  ExpectPackedOutputs(term);
  // The refused reset must not have resized the inputs to four either, as the next check shows.
  EXPECT_EQ(MessageOf<RuntimeException>([&] { term.reset(4, 0); }), "Runtime Exception: bitvector:: Zero vector size");
  EXPECT_EQ(Text(term), "-- ~~~");

  term.clear();
  EXPECT_EQ(term.getOutputs(), 0u);
  EXPECT_EQ(term.getSize(), 0u);
  term.assign(Lit_1);  // nothing to assign
  EXPECT_EQ(term.getOutputs(), 0u);
  EXPECT_EQ(Text(copy), "1-0 10");
}

TEST(PLAType, LettersAndOperators) {
  const PLAType fr("fr");
  EXPECT_TRUE(fr.f);
  EXPECT_FALSE(fr.d);
  EXPECT_TRUE(fr.r);
  EXPECT_FALSE(fr.esop);
  EXPECT_EQ(PLAType("rff"), fr);
  EXPECT_EQ(PLAType(""), PLAType());
  EXPECT_EQ(MessageOf<RuntimeException>([] { PLAType("fx"); }), "Runtime Exception: Runtime error: unknown PLA type");

  PLAType esop;
  esop.esop = true;
  EXPECT_NE(esop, PLAType());
  // The operator joins f, d and r but takes esop from the left side alone, so with esop on the
  // right the flag is dropped.
  const PLAType merged = esop | PLAType("fd");
  EXPECT_TRUE(merged.f && merged.d && !merged.r && merged.esop);
  EXPECT_FALSE((PLAType("d") | esop).esop);
  PLAType grown("f");
  // The same rule holds for |=: esop adds nothing here, r does, and the result equals fr with its
  // esop flag off.
  grown |= esop;
  grown |= PLAType("r");
  EXPECT_EQ(grown, fr);
}

}  // namespace
}  // namespace mirewick
