/*
 * Checks the gate builders of PLA, the naming of a cover by NameFunction and the cost counts. The
 * first test ties two of these together: what a builder produces must be recognised again from its
 * rows alone. A gate may be given by its rows with output 1 or by those with output 0, so the
 * tables hold both forms of several functions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pla_test_helpers.h"

namespace mirewick {
namespace {

using test::MakePLA;
using test::Rows;
using Strings = std::vector<std::string>;

TEST(PlaGates, EveryBuilderIsRecognisedAsItsOwnName) {
  struct Case {
    std::function<void(PLA&)> build;
    std::string name;
    Strings rows;
    std::string type;
  };
  // Nand, or and zero are built from their single OFF row, with type r: or(2) is 0 only at 00, so
  // one row says it all.
  const Case cases[] = {
      {[](PLA& p) { p.makeAnd(3); }, "and", {"111 1"}, "f"},
      {[](PLA& p) { p.makeAnd(2); }, "and", {"11 1"}, "f"},
      {[](PLA& p) { p.makeBuff(); }, "buff", {"1 1"}, "f"},
      {[](PLA& p) { p.makeInv(); }, "inv", {"0 1"}, "f"},
      {[](PLA& p) { p.makeNand(3); }, "nand", {"111 0"}, "r"},
      {[](PLA& p) { p.makeNand(2); }, "nand", {"11 0"}, "r"},
      {[](PLA& p) { p.makeNor(3); }, "nor", {"000 1"}, "f"},
      {[](PLA& p) { p.makeOne(); }, "one", {"- 1"}, "f"},
      {[](PLA& p) { p.makeOr(2); }, "or", {"00 0"}, "r"},
      {[](PLA& p) { p.makeOr(4); }, "or", {"0000 0"}, "r"},
      {[](PLA& p) { p.makeXnor(); }, "xnor", {"00 1", "11 1"}, "f"},
      {[](PLA& p) { p.makeXor(); }, "xor", {"01 1", "10 1"}, "f"},
      {[](PLA& p) { p.makeZero(); }, "zero", {"- 0"}, "r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + ::testing::PrintToString(c.rows));
    PLA pla = MakePLA({"10 11"}, "fd");  // a builder replaces whatever was there
    // Names and the DFF flag are set so that the checks below can show the builder clears them.
    pla.setINames({"a", "b"});
    pla.setDFF(true);
    c.build(pla);
    EXPECT_EQ(Rows(pla), c.rows);
    EXPECT_EQ(pla.getType(), PLAType(c.type));
    EXPECT_EQ(pla.getName(), c.name);
    EXPECT_TRUE(pla.getINames().empty());
    EXPECT_FALSE(pla.isDFF());

    // The builder has already set the name, so it is erased to make NameFunction work it out from
    // the rows.
    pla.setName("");
    EXPECT_TRUE(pla.NameFunction());
    EXPECT_EQ(pla.getName(), c.name);
  }
}

TEST(PlaGates, NameFunctionRules) {
  struct Case {
    Strings rows;
    std::string name;
    bool known;
  };
  // The output value decides how the same inputs are read. Rows 1--, -1-, --1 with output 1 say
  // that one input at 1 is enough, which is or; with output 0 they say the opposite, nor. In the
  // same way 10 with output 0 is imply, since only 1 followed by 0 makes it false. A cover that is
  // not recognised gets the name unknown and the result false.
  const Case cases[] = {
      {{" 1"}, "one", true},  // the constant 1 of a BLIF file: no inputs
      {{" 0"}, "zero", true},
      {{"- 0"}, "zero", true},
      {{"1 0"}, "inv", true},
      {{"0 0"}, "buff", true},
      {{"0 1", "1 1"}, "unknown", false},
      {{"10 0"}, "imply", true},
      {{"0- 1", "-1 1"}, "imply", true},
      {{"-1 1", "0- 1"}, "imply", true},
      {{"0- 0", "-1 0"}, "unknown", false},
      {{"10 1", "01 1"}, "xor", true},
      {{"10 0", "01 0"}, "xnor", true},
      {{"11 1", "00 1"}, "xnor", true},
      {{"11 0", "00 0"}, "xor", true},
      {{"11 1"}, "and", true},
      {{"00 0"}, "or", true},
      {{"10 1"}, "unknown", false},
      {{"1-1 1"}, "unknown", false},
      {{"--- 1"}, "unknown", false},
      {{"1-- 1", "-1- 1", "--1 1"}, "or", true},
      {{"--1 1", "-1- 1", "1-- 1"}, "or", true},  // read along the reversed diagonal
      {{"0-- 1", "-0- 1", "--0 1"}, "nand", true},
      {{"1-- 0", "-1- 0", "--1 0"}, "nor", true},
      {{"0-- 0", "-0- 0", "--0 0"}, "and", true},
      {{"11 1", "01 1"}, "or", true},  // one position per row only
      {{"1-- 1", "1-- 1", "--1 1"}, "unknown", false},
      {{"-0- 1", "-1- 1", "--1 1"}, "unknown", false},
      {{"1-- 1", "-1- 1"}, "unknown", false},
      {{"1- 11"}, "unknown", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.rows));
    PLA pla = MakePLA(c.rows, "fr");
    EXPECT_EQ(pla.NameFunction(), c.known);
    EXPECT_EQ(pla.getName(), c.name);
  }
}

// Without rows the result is false too, but the old name stays instead of turning into unknown.
TEST(PlaGates, NameFunctionLeavesTheNameOfAPlaWithoutRows) {
  PLA pla(2, 1);
  pla.setName("latch");
  EXPECT_FALSE(pla.NameFunction());
  EXPECT_EQ(pla.getName(), "latch");
}

TEST(PlaGates, CostCounts) {
  struct Case {
    Strings rows;
    uint32_t literals, outputLiterals, gateInputs;
  };
  // Gate inputs count a product with two or more literals and an output with two or more rows at
  // 1; a single one needs no gate. So 11- and --1 on one output cost 2 + 0 + 2 = 4. In the fourth
  // case the products cost 2 + 2 + 3, and of the three output entries at 1 the lone one of the
  // second output is taken off, which gives 9.
  const Case cases[] = {
      {{"11- 1", "--1 1"}, 3, 2, 4},
      {{"11- 1"}, 2, 1, 2},
      {{"1-- 1"}, 1, 1, 0},
      {{"11- 10", "-01 11", "000 0-"}, 7, 3, 2 + 2 + 3 + 3 - 1},
      {{}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.rows));
    const PLA pla = MakePLA(c.rows, "fd");
    EXPECT_EQ(pla.getLiteralCount(), c.literals);
    EXPECT_EQ(pla.getOutputLiteralCount(), c.outputLiterals);
    EXPECT_EQ(pla.getGateInputCount(), c.gateInputs);
  }
}

}  // namespace
}  // namespace mirewick
