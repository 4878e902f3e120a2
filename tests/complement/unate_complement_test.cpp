/*
 * Pins the exact rows, messages and printed text of the unate complement and its separate steps. A
 * cover is turned into a 0/1 matrix plus a row of polarities, the matrix is complemented, and the
 * translation puts the opposite polarities back. The splitting, cofactor and De Morgan steps are
 * fed handwritten matrices, so a failure points at one step. The tests share one const
 * Complementer and otherwise build their own covers.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "common/exceptions.h"
#include "complement/complementer.h"
#include "complement/cover_text.h"

namespace mirewick {
namespace {

using test::Cover;
using test::Rows;
using Strings = std::vector<std::string>;

const Complementer kComplementer;

TEST(UnateComplement, TranslatesThroughThePersonalityMatrix) {
  // x0 + x1' has the matrix {10, 01}, the polarities 10 and the complement x0' x1.
  const SoPLA f = Cover(2, {"1-", "-0"});
  // A 1 marks a literal of either polarity, so -0 becomes 01; the polarity row checked next tells
  // which value it had.
  EXPECT_EQ(Rows(kComplementer.GeneratePersonalMatrix(&f)), (Strings{"10", "01"}));
  EXPECT_EQ(kComplementer.Monotone(&f)->getIM(), "10");
  EXPECT_EQ(Rows(kComplementer.UnateComplement(&f)), (Strings{"01"}));
}

TEST(UnateComplement, ComplementsSingleCubesAndConstants) {
  struct Case {
    uint32_t inputs;
    Strings cover;
    Strings complement;
  };
  const Case cases[] = {
      {2, {"11"}, {"0-", "-0"}},            // De Morgan of one cube
      {3, {"1-0"}, {"0--", "--1"}},
      {2, {}, {"--"}},                      // constant 0
      {2, {"--"}, {}},                      // constant 1
      {2, {"1-", "--"}, {}},                // a cube without literals anywhere makes it 1
      {3, {"11-", "1-1", "-11"}, {"00-", "0-0", "-00"}},  // majority: pinned order
  };
  for (const Case& c : cases) {
    const SoPLA f = Cover(c.inputs, c.cover);
    const std::unique_ptr<SoPLA> complement = kComplementer.UnateComplement(&f);
    // Vectors compare in order, so a correct complement with its rows in another order fails too.
    EXPECT_EQ(Rows(complement), c.complement) << ::testing::PrintToString(c.cover);
    // A constant 1 has a complement without rows, so its width has to be checked on the object
    // itself.
    EXPECT_EQ(complement->getInputs(), c.inputs);
  }
}

// Column 0 is 1 in the first cube and 0 in the second, and the later one wins. A '-' overrides
// nothing, so column 2 keeps its 0, and column 1, which has no literal, stays '-'.
TEST(UnateComplement, LaterCubesOverridePolaritiesInTheVMatrix) {
  const SoPLA f = Cover(3, {"1-0", "0--", "---"});
  EXPECT_EQ(kComplementer.Monotone(&f)->getIM(), "0-0");
}

// Under polarities 10-, the row 111 becomes 01-: each 1 takes the inverse of its column's
// polarity, and a column without polarity gives '-'. Matrix zeros give '-' as well.
TEST(UnateComplement, TranslateMapsMatrixOnesToOppositePolarity) {
  const SoPLA m = Cover(3, {"111", "010"});
  const Cube v("10-");
  EXPECT_EQ(Rows(kComplementer.Translate(&m, &v)), (Strings{"01-", "-1-"}));
}

TEST(UnateComplement, PersCofactorsDropOrKeepRows) {
  const SoPLA m = Cover(3, {"110", "011", "001"});
  // With true, all rows stay and column 1 is cleared, so 011 becomes a second 001 and duplicates
  // are kept. With false, only the rows that had 0 there remain.
  EXPECT_EQ(Rows(kComplementer.PersCofactiors(&m, 1, true)), (Strings{"100", "001", "001"}));
  EXPECT_EQ(Rows(kComplementer.PersCofactiors(&m, 1, false)), (Strings{"001"}));
  try {
    kComplementer.PersCofactiors(&m, 3, true);
    FAIL() << "column 3 accepted";
  } catch (const RuntimeException& e) {
    EXPECT_EQ(e.GetMessage(), "Runtime Exception: PersCofactiors: Invalid argument.");
  }
}

// The complement of a product is the sum of its inverted literals: each 1 of 1011 yields a row
// with that single 1, and the 0 in column 1 yields none.
TEST(UnateComplement, DemorganGivesOneRowPerVariable) {
  const SoPLA m = Cover(4, {"1011"});
  EXPECT_EQ(Rows(kComplementer.Demorgan(*m.begin(), m)), (Strings{"1000", "0010", "0001"}));
}

TEST(UnateComplement, SplitSelectPrefersTheLargestCubeAndTheBusiestColumn) {
  struct Case {
    Strings matrix;
    uint32_t column;
  };
  // The largest cube is the row with the fewest ones. In the last case 0011 comes first and offers
  // columns 2 and 3; column 2 is in two rows and column 3 in one, so 2 wins. Starting from 1100
  // would give 0.
  const Case cases[] = {
      {{"110", "011", "010"}, 1},  // row 010 is chosen; column 1 is in all three rows
      {{"11", "11"}, 0},           // equal scores: the lowest column
      {{"0011", "1100", "1110"}, 2},  // the first of the two largest rows decides
  };
  for (const Case& c : cases) {
    const SoPLA m = Cover(static_cast<uint32_t>(c.matrix[0].size()), c.matrix);
    EXPECT_EQ(kComplementer.UnateComplement_SplitSelect(&m), c.column) << ::testing::PrintToString(c.matrix);
  }
}

TEST(UnateComplement, PersUnateComplementOfEqualRows) {
  // Splits on column 0 of the first row; the x0 branch keeps the literal of column 0.
  const SoPLA m = Cover(2, {"11", "11"});
  // Both rows stand for the same product, so the result is one row per column, without duplicates.
  EXPECT_EQ(Rows(kComplementer.Pers_Unate_Complement(&m)), (Strings{"10", "01"}));
}

TEST(UnateComplement, IsUnate) {
  struct Case {
    uint32_t inputs;
    Strings cover;
    bool unate;
  };
  // A '-' goes with either value, so only a column holding both 0 and 1 breaks unateness. The
  // cover without cubes is reported as not unate.
  const Case cases[] = {
      {2, {"1-", "10"}, true}, {2, {"1-", "0-"}, false}, {2, {}, false},
      {2, {"10"}, true},       {3, {"1-0", "--0", "1--"}, true},
  };
  for (const Case& c : cases) {
    const SoPLA f = Cover(c.inputs, c.cover);
    EXPECT_EQ(kComplementer.IsUnate(&f), c.unate) << ::testing::PrintToString(c.cover);
  }
}

TEST(UnateComplement, PrintRoutines) {
  const SoPLA m = Cover(3, {"101", "010"});
  std::ostringstream matrixText;
  kComplementer.PrintPersonalityMatrix(&m, matrixText);
  EXPECT_EQ(matrixText.str(), "Personality Matrix: \n101\n010\n\n");

  const Cube v("1-0");
  std::ostringstream vText;
  kComplementer.PrintTranslationMatrix(&v, vText);
  EXPECT_EQ(vText.str(), "V-Matrix: \n1-0\n");

  ::testing::internal::CaptureStdout();
  // Without a stream argument the text goes to standard output, hence the capture around the call.
  kComplementer.PrintTranslationMatrix(&v);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "V-Matrix: \n1-0\n");

  // The first row is valid and the second is not. The stream must still be empty afterwards, so
  // rows may not be written before the whole matrix has been checked.
  const SoPLA notAMatrix = Cover(3, {"101", "0-0"});
  std::ostringstream untouched;
  try {
    kComplementer.PrintPersonalityMatrix(&notAMatrix, untouched);
    FAIL() << "a don't-care was printed";
  } catch (const RuntimeException& e) {
    EXPECT_EQ(e.GetMessage(), "Runtime Exception: PrintPersonalityMatrix: Not valid personal matrix.");
  }
  EXPECT_EQ(untouched.str(), "");
}

}  // namespace
}  // namespace mirewick
