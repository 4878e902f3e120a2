/*
 * Checks that a cube behaves the same whether it holds all its characters (dense) or just its
 * literals (sparse), and pins the few places where the forms differ. Expected values are worked
 * out from plain text: one helper lists all cubes of three variables, one gives the minterms a
 * text covers, and one recounts don't-cares. Failures are compared by their full message, so
 * rewording one breaks a test. Each test builds its own cubes, so none depends on another having
 * run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "mirewick.h"
#include "support/messages.h"

namespace mirewick {
namespace {

using test::MessageOf;

// The sparse cube is converted from the dense one, so both forms start from the same characters.
// The type matters to Simulate, which rejects type 0.
Cube Make(const std::string& text, bool sparse, int32_t type = CUBE_AND) {
  Cube cube(text);
  if (sparse) cube.makeSparse();
  cube.setType(type);
  return cube;
}

// Recounts from the text, which makes it independent of the count the cube caches.
int32_t CountDontCares(const Cube& cube) {
  const std::string text = cube.getIM();
  return static_cast<int32_t>(std::count(text.begin(), text.end(), '-'));
}

// Every cube over three variables.
std::vector<std::string> AllCubesOfThree() {
  std::vector<std::string> cubes;
  // Reads the code as three base-3 digits, lowest first, so 27 codes give each cube once. Code 5
  // has the digits 2, 1, 0 and becomes -10.
  for (int code = 0; code < 27; ++code) {
    std::string text;
    for (int i = 0, rest = code; i < 3; ++i, rest /= 3) text += "01-"[rest % 3];
    cubes.push_back(text);
  }
  return cubes;
}

// The minterms (bit i = variable i) a product cube covers.
std::vector<bool> Minterms(const std::string& text) {
  // Three variables have 8 minterms. The text 1-0 needs bit 0 set and bit 2 clear, so it covers
  // minterms 1 and 3.
  std::vector<bool> covered(8);
  for (int m = 0; m < 8; ++m) {
    bool in = true;
    for (int i = 0; i < 3; ++i) {
      const char bit = (m >> i) & 1 ? '1' : '0';
      in = in && (text[i] == '-' || text[i] == bit);
    }
    covered[m] = in;
  }
  return covered;
}

TEST(Cube, NewCubesAndDontCareCount) {
  Cube cube(3);
  EXPECT_EQ(cube.getIM(), "---");
  // Asking for the count before the edit matters: the value 2 expected afterwards shows that
  // setLit_1 does not leave an old count behind.
  EXPECT_EQ(cube.getDCCount(), 3);
  EXPECT_TRUE(cube.isUniversal());
  cube.setLit_1(0);
  EXPECT_EQ(cube.getDCCount(), 2);
  EXPECT_FALSE(cube.isUniversal());

  const Cube empty;
  EXPECT_EQ(empty.getSize(), 0u);
  EXPECT_EQ(empty.getType(), 0);
  EXPECT_FALSE(empty.isSparse());
  // With no positions there is no literal to restrict anything, so the empty cube counts as
  // universal.
  EXPECT_TRUE(empty.isUniversal());
}

TEST(Cube, SparseFormHoldsOnlyLiterals) {
  Cube cube;
  // Starts a sparse cube of five positions with no literal, so all five count as don't-cares.
  cube.resetSparse(5);
  EXPECT_TRUE(cube.isSparse());
  EXPECT_EQ(cube.getDCCount(), 5);
  cube.setLit_0(1);
  cube.setLit(4, '1');
  // Positions that were never set read back as '-', so the text has the full length although two
  // literals were set.
  EXPECT_EQ(cube.getIM(), "-0--1");
  EXPECT_EQ(cube.getLit2(2), Lit_dc);
  EXPECT_EQ(cube.getLit(1), '0');
  EXPECT_EQ(cube.getLiterals(), (std::vector<Literal>{Lit_dc, Lit_0, Lit_dc, Lit_dc, Lit_1}));
  // Both cubes have a 1 at position 4, and elsewhere at most one of them has a literal, so nothing
  // conflicts.
  EXPECT_TRUE(cube.intersects(Cube("1-0-1")));
  EXPECT_EQ(cube.getDCCount(), 3);

  // Setting a don't-care takes the literal away again, so the count rises from 3 to 4.
  cube.setLit_dc(1);
  EXPECT_EQ(cube.getIM(), "----1");
  EXPECT_EQ(cube.getDCCount(), 4);
}

// Every operation against an independent set-of-minterms oracle, in all four combinations of
// dense and sparse operands and with the string overloads.
TEST(Cube, DenseAndSparseAnswerAlikeOnEveryPairOfThreeVariableCubes) {
  // 27 cubes give 729 ordered pairs, and each pair runs in four combinations of forms. Ordered
  // pairs are needed because contains is not symmetric.
  const std::vector<std::string> cubes = AllCubesOfThree();
  for (const std::string& a : cubes) {
    for (const std::string& b : cubes) {
      const std::vector<bool> ma = Minterms(a);
      const std::vector<bool> mb = Minterms(b);
      bool meet = false;
      bool superset = true;
      std::vector<bool> common(8);
      for (int m = 0; m < 8; ++m) {
        common[m] = ma[m] && mb[m];
        meet = meet || common[m];
        // One minterm of b that a lacks is enough to rule out containment.
        superset = superset && (ma[m] || !mb[m]);
      }
      int32_t size = 0;
      // The expected size counts positions where exactly one cube has a literal. For 1-0 and 10-
      // these are positions 1 and 2, giving 2; the shared 1 at position 0 adds nothing. Disjoint
      // cubes give -1 instead, since 0 already means that the literals stand at the same
      // positions.
      for (int i = 0; i < 3; ++i) size += (a[i] == '-') != (b[i] == '-');
      if (!meet) size = -1;

      for (const bool sparseA : {false, true}) {
        const Cube ca = Make(a, sparseA);
        for (const bool sparseB : {false, true}) {
          SCOPED_TRACE(a + " vs " + b + (sparseA ? " sparse" : " dense") + (sparseB ? "/sparse" : "/dense"));
          const Cube cb = Make(b, sparseB);
          EXPECT_EQ(ca.intersects(cb), meet);
          EXPECT_EQ(ca.intersectSize(cb), size);
          EXPECT_EQ(ca.contains(cb), superset);
          EXPECT_EQ(ca == cb, a == b);
          if (meet) {
            const Cube both = ca.intersection(cb);
            // The result takes the form of the left operand, whatever the right one is.
            EXPECT_EQ(both.isSparse(), sparseA);
            EXPECT_EQ(Minterms(both.getIM()), common);
          } else {
            // Disjoint cubes have no product cube to return, so the call throws; callers must test
            // for an intersection first.
            EXPECT_EQ(MessageOf<RuntimeException>([&] { ca.intersection(cb); }),
                      "Runtime Exception: Cube::intersection: no intersection");
          }
        }
        // Text has no sparse form, so the string overloads run once per form of the left operand.
        EXPECT_EQ(ca.intersects(b), meet);
        EXPECT_EQ(ca.intersectSize(b), size);
        EXPECT_EQ(ca.contains(b), superset);
        EXPECT_EQ(ca == b, a == b);
        if (meet) {
          EXPECT_EQ(Minterms(ca.intersection(b).getIM()), common);
        }
      }
    }
  }
}

TEST(Cube, SimulateFollowsTheCubeType) {
  struct Case {
    int32_t type;
    const char* cube;
    const char* input;
    // 1 means true, 0 false, and 2 that the input's don't-cares leave the value open.
    int32_t expected;
  };
  // A deciding literal beats an unknown one: the product 1-0 on 0-0 is 0 at once, while on -00 it
  // stays open and gives 2. The sum 1-0 on 1-1 is 1 through its first literal. Without literals a
  // product is 1 and an exclusive sum 0. For the exclusive sum 1-0, input 100 makes both literals
  // true, so the parity is 0.
  const Case cases[] = {
      {CUBE_AND, "1-0", "100", 1}, {CUBE_AND, "1-0", "110", 1}, {CUBE_AND, "1-0", "000", 0},
      {CUBE_AND, "1-0", "-00", 2}, {CUBE_AND, "1-0", "0-0", 0}, {CUBE_AND, "---", "-1-", 1},
      {CUBE_OR, "1-0", "011", 0},  {CUBE_OR, "1-0", "111", 1},  {CUBE_OR, "1-0", "1-1", 1},
      {CUBE_OR, "1-0", "-01", 2},
      // An exclusive sum is the parity of its true literals.
      {CUBE_XOR, "1-0", "100", 0}, {CUBE_XOR, "1-0", "000", 1}, {CUBE_XOR, "1-0", "111", 1},
      {CUBE_XOR, "---", "101", 0},
  };
  for (const Case& c : cases) {
    for (const bool sparseCube : {false, true}) {
      for (const bool sparseInput : {false, true}) {
        SCOPED_TRACE(std::string(c.cube) + " on " + c.input + " type " + std::to_string(c.type));
        EXPECT_EQ(Make(c.cube, sparseCube, c.type).Simulate(Make(c.input, sparseInput)), c.expected);
      }
    }
  }
}

TEST(Cube, DontCareCountStaysExactInBothForms) {
  // These edits change the length, single literals or the whole content, because each path has to
  // correct the cached count itself. Setting position 0 of 1-0 to a don't-care, for example, must
  // move the count from 1 to 2.
  const std::vector<std::function<void(Cube&)>> edits = {
      [](Cube& c) { c.assign(Lit_1); },          [](Cube& c) { c.assign(Lit_dc); },
      [](Cube& c) { c.appendLit('1'); },         [](Cube& c) { c.appendLit(Lit_dc); },
      [](Cube& c) { c.resize(6); },              [](Cube& c) { c.setSize(4, Lit_0); },
      [](Cube& c) { c.setSize(2, Lit_dc); },     [](Cube& c) { c.setLit(1, Lit_0); },
      [](Cube& c) { c.setLit_dc(0); },           [](Cube& c) { c.setCube("0-1"); },
      [](Cube& c) { c.setCube(std::vector<Literal>{Lit_1, Lit_1, Lit_dc}); },
      [](Cube& c) { c = c.intersection("-1-"); },
  };
  for (std::size_t k = 0; k < edits.size(); ++k) {
    SCOPED_TRACE("edit " + std::to_string(k));
    Cube dense = Make("1-0", false);
    Cube sparse = Make("1-0", true);
    ASSERT_EQ(dense.getDCCount(), 1);  // the cache is now known and must be kept up to date
    ASSERT_EQ(sparse.getDCCount(), 1);
    edits[k](dense);
    edits[k](sparse);
    // The forms are compared with each other first, then each count with a fresh recount of its
    // own text.
    EXPECT_EQ(sparse.getIM(), dense.getIM());
    EXPECT_EQ(dense.getDCCount(), CountDontCares(dense));
    EXPECT_EQ(sparse.getDCCount(), CountDontCares(sparse));
  }
}

TEST(Cube, SetCubeSizesAnEmptyCubeAndChecksOthers) {
  for (const bool sparse : {false, true}) {
    Cube cube;
    // An empty sparse cube takes its size from the text just as a dense one does, and it must stay
    // sparse.
    if (sparse) cube.resetSparse(0);
    cube.setCube("10-");
    EXPECT_EQ(cube.getSize(), 3u);
    EXPECT_EQ(cube.getIM(), "10-");
    EXPECT_EQ(cube.isSparse(), sparse);

    // Once a cube has a size, setCube will not change it: shorter input is refused and the old
    // content stays.
    Cube four(4);
    if (sparse) four.makeSparse();
    EXPECT_EQ(MessageOf<RuntimeException>([&] { four.setCube("10-"); }), "Runtime Exception: Cube::setCube: Wrong IM size");
    EXPECT_EQ(MessageOf<RuntimeException>([&] { four.setCube(std::vector<Literal>{Lit_1}); }), "Runtime Exception: Cube::setCube: Wrong IM size");
    EXPECT_EQ(four.getIM(), "----");
  }
  // The dense form stores the text unchecked; reading such a position as a literal fails.
  const Cube odd("1x0");
  // getLit hands back the raw character, while getLit2 has to map it to a Literal and throws.
  EXPECT_EQ(odd.getLit(1), 'x');
  EXPECT_EQ(MessageOf<RuntimeException>([&] { odd.getLit2(1); }), "Runtime Exception: Cube::getLit2: Not allowed literal value");
  // The conversion reads its literals through the same check, as the message shows. It works on a
  // copy because the cube is const.
  EXPECT_EQ(MessageOf<RuntimeException>([&] { Cube(odd).makeSparse(); }),
            "Runtime Exception: Cube::getLit2: Not allowed literal value");

  Cube fromLiterals;
  fromLiterals.setCube(std::vector<Literal>{Lit_0, Lit_dc, Lit_1});
  EXPECT_EQ(fromLiterals.getIM(), "0-1");
}

TEST(Cube, FailuresCarryTheirMessagesAndChangeNothing) {
  struct Case {
    const char* what;
    std::function<void(Cube&)> call;
    // Null marks the one case whose message depends on the form; the loop below fills it in.
    const char* message;
  };
  // Index 3 is the first one past the end of the three-position cube. Some messages name an inner
  // step rather than the call made: shrinking with resize reports setLit_dc, and appendLit reports
  // setLit. A maintainer who moves those checks changes the text expected here.
  const Case cases[] = {
      {"setLit char", [](Cube& c) { c.setLit(0, 'x'); }, "Cube::setLit: Invalid value"},
      {"setLit value", [](Cube& c) { c.setLit(0, Lit_undef); }, "Cube::setLit: Wrong IM value"},
      {"setLit index", [](Cube& c) { c.setLit(3, '1'); }, "Cube::setLit: Index out of range"},
      {"setLit value index", [](Cube& c) { c.setLit(3, Lit_1); }, "Cube::setLit: Index out of range"},
      {"isLit_0", [](Cube& c) { c.isLit_0(3); }, "Cube::isLit_0: Index out of range"},
      {"isLit_1", [](Cube& c) { c.isLit_1(3); }, "Cube::isLit_1: Index out of range"},
      {"isLit_dc", [](Cube& c) { c.isLit_dc(3); }, "Cube::isLit_dc: Index out of range"},
      {"setLit_0", [](Cube& c) { c.setLit_0(3); }, "Cube::setLit_0: Index out of range"},
      {"setLit_1", [](Cube& c) { c.setLit_1(3); }, "Cube::setLit_1: Index out of range"},
      {"setLit_dc", [](Cube& c) { c.setLit_dc(3); }, "Cube::setLit_dc: Index out of range"},
      {"getLit", [](Cube& c) { c.getLit(3); }, "Cube::getLit: Index out of range"},
      {"getLit2", [](Cube& c) { c.getLit2(3); }, "Cube::getLit2: Index out of range"},
      {"intersects", [](Cube& c) { c.intersects(Cube(2)); }, "Cube::intersects: Comparing incompatible terms"},
      {"intersects text", [](Cube& c) { c.intersects("1-0-"); }, "Cube::intersects: Comparing incompatible terms"},
      {"intersectSize", [](Cube& c) { c.intersectSize(Cube(2)); },
       "Cube::intersectSize: Comparing incompatible terms"},
      {"intersectSize text", [](Cube& c) { c.intersectSize("1"); },
       "Cube::intersectSize: Comparing incompatible terms"},
      {"contains", [](Cube& c) { c.contains(Cube(4)); }, "Cube::contains: Comparing incompatible terms"},
      {"contains text", [](Cube& c) { c.contains(""); }, "Cube::contains: Comparing incompatible terms"},
      {"intersection", [](Cube& c) { c.intersection("11"); }, "Cube::intersection: Comparing incompatible terms"},
      {"Simulate size", [](Cube& c) { c.Simulate(Cube(2)); }, "Cube::Simulate: Incorrect number of inputs"},
      {"Simulate type", [](Cube& c) { c.setType(0), c.Simulate(Cube("111")); }, "Cube::Simulate: unknown cube type"},
      {"shrink", [](Cube& c) { c.resize(2); }, "Cube::setLit_dc: Index out of range"},
      {"appendLit char", [](Cube& c) { c.appendLit('~'); }, "Cube::setLit: Invalid value"},
      {"appendLit value", [](Cube& c) { c.appendLit(Lit_undef); }, "Cube::setLit: Wrong IM value"},
      {"assign", [](Cube& c) { c.isSparse() ? c.assign(static_cast<Literal>(-1)) : c.assign(Lit_undef); },
       nullptr},
  };
  for (const Case& c : cases) {
    for (const bool sparse : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (sparse ? " sparse" : " dense"));
      // A fresh cube for each case keeps one failure from affecting the next.
      Cube cube = Make("1-0", sparse);
      // The assignment check names the operation that reports it in each form.
      const std::string expected =
          c.message != nullptr ? c.message
                               : (sparse ? "Cube::setLit: Wrong IM value" : "Cube::assign: incorrect literal value");
      EXPECT_EQ(MessageOf<RuntimeException>([&] { c.call(cube); }), "Runtime Exception: " + expected);
      // The text also shows the size, so a refused append must not leave an extra position behind.
      EXPECT_EQ(cube.getIM(), "1-0");
      EXPECT_EQ(cube.getDCCount(), 1);
    }
  }
}

TEST(Cube, CopiesAreIndependentValues) {
  for (const bool sparse : {false, true}) {
    Cube original = Make("1-0", sparse, CUBE_OR);
    original.setTermIndex(7);
    original.setMarked(true);
    Cube copy(original);
    // Editing the copy must not reach the original. Form, type, term index and mark are copied
    // along with the literals.
    copy.setLit_1(2);
    EXPECT_EQ(original.getIM(), "1-0");
    EXPECT_EQ(copy.getIM(), "1-1");
    EXPECT_EQ(copy.isSparse(), sparse);
    EXPECT_EQ(copy.getType(), CUBE_OR);
    EXPECT_EQ(copy.getTermIndex(), 7u);
    EXPECT_TRUE(copy.isMarked());

    // The target starts dense with five positions, so the assignment has to replace both its size
    // and its form. This time the original is edited afterwards, which tests independence from the
    // other side.
    Cube assigned(5);
    assigned = original;
    original.setLit_dc(0);
    EXPECT_EQ(assigned.getIM(), "1-0");
    EXPECT_EQ(assigned.isSparse(), sparse);
    EXPECT_EQ(assigned.getTermIndex(), 7u);
  }
}

TEST(Cube, ResettingKeepsTheOwnersSlots) {
  Cube cube = Make("10", false, CUBE_OR);
  cube.setTermIndex(3);
  cube.setMarked(true);
  // A reset replaces size and literals and sets the type back to 0, but the term index and the
  // mark survive. Code that reuses a cube must clear those two itself.
  cube.reset(4);
  EXPECT_EQ(cube.getIM(), "----");
  EXPECT_EQ(cube.getType(), 0);
  EXPECT_EQ(cube.getTermIndex(), 3u);
  EXPECT_TRUE(cube.isMarked());

  cube.resetSparse(2);
  EXPECT_TRUE(cube.isSparse());
  EXPECT_EQ(cube.getIM(), "--");
  // A plain reset also ends the sparse form.
  cube.reset(1);
  EXPECT_FALSE(cube.isSparse());

  cube.clear();
  EXPECT_EQ(cube.getSize(), 0u);
  EXPECT_EQ(cube.getIM(), "");
}

TEST(Cube, EqualityBetweenForms) {
  // Two sparse cubes compare their literals only.
  Cube small;
  small.resetSparse(3);
  Cube large;
  large.resetSparse(5);
  // Neither cube holds a literal, so they are equal although their sizes are 3 and 5. Code that
  // cares about size must compare it separately.
  EXPECT_TRUE(small == large);
  // A dense and a sparse cube compare as their character forms.
  EXPECT_TRUE(Make("1-0", true) == Make("1-0", false));
  EXPECT_TRUE(Make("1-0", false) == Make("1-0", true));
  // With one dense operand the texts decide, and --- differs from -----. Both operand orders are
  // tried, because either side may be the sparse one.
  EXPECT_FALSE(Cube(3) == large);
  EXPECT_FALSE(large == Cube(3));
  // Comparing with a string also goes by the characters, even for a sparse cube.
  EXPECT_TRUE(Make("1-0", true) != "1-1");
  EXPECT_TRUE(Make("1-0", true) == "1-0");
}

}  // namespace
}  // namespace mirewick
