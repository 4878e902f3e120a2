/*
 * Checks how a cover and a gate name are derived from each other. RecognizeFunction goes from a
 * word to cubes, the make methods build a gate directly, and NameFunction goes back from the shape
 * of the cubes to a name. Cubes have to be read together with the phase: with phase false they
 * list the inputs where the function is 0, so NAND is the single cube 111 in the off phase.
 * RecognizeFunction stores upper-case names and the make methods lower-case ones, and the effort
 * values are found under the upper-case names only.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "sopla/sopla.h"
#include "sopla/sopla_test_util.h"

namespace mirewick {
namespace {

using test::CubeTexts;
using test::MakeCover;
using test::MessageOf;
using Texts = std::vector<std::string>;

TEST(GateRecognition, TypeWordsBuildTheirCovers) {
  const struct {
    const char* word;
    // The count handed to RecognizeFunction; BUFF with 0 still yields a cover of one input.
    uint32_t n;
    // For a LUT word, bit k of the hex number decides minterm k, with the last input as the lowest
    // bit: 0X8 is binary 1000, so only bit 3 is set and the cube is 11.
    Texts cubes;
    bool phase;
    const char* stored;
  } cases[] = {
      {"nand", 3, {"111"}, false, "NAND"},
      {"AND", 2, {"11"}, true, "AND"},
      {"OR", 3, {"000"}, false, "OR"},
      {"NOR", 2, {"00"}, true, "NOR"},
      {"XOR", 2, {"01", "10"}, true, "XOR"},
      {"XNOR", 2, {"00", "11"}, true, "XNOR"},
      {"XOR", 3, {"001", "010", "100", "111"}, true, "XOR"},
      {"BUF", 1, {"1"}, true, "BUF"},
      {"BUFF", 0, {"1"}, true, "BUFF"},
      {"NOT", 1, {"0"}, true, "NOT"},
      {"INV", 1, {"0"}, true, "INV"},
      {"ZERO", 1, {"-"}, false, "ZERO"},
      {"ONE", 1, {"-"}, true, "ONE"},
      {"LUT_0X8", 2, {"11"}, true, "LUT_0X8"},
      {"LUT_0X6", 2, {"01", "10"}, true, "LUT_0X6"},
      {"lut_0xe", 2, {"01", "10", "11"}, true, "LUT_0XE"},
      {"LUT_0X2", 3, {"001"}, true, "LUT_0X2"},     // a short table reads as leading zeros
      {"LUT_0X1F", 2, {"00", "01", "10", "11"}, true, "LUT_0X1F"},  // bits past 2^n unused
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    SoPLA cover;
    EXPECT_TRUE(cover.RecognizeFunction(c.word, c.n));
    EXPECT_EQ(CubeTexts(cover), c.cubes);
    EXPECT_EQ(cover.getPhase(), c.phase);
    EXPECT_EQ(cover.getFunctionName(), c.stored);
    for (const Cube& cube : cover.getCubes()) EXPECT_EQ(cube.getType(), CUBE_AND);
  }
}

TEST(GateRecognition, UnknownWordsLeaveAnEmptyCoverWithNamesKept) {
  // "AN" shows that a prefix of a known word is not enough, and the two LUT words have no digits
  // or a non-hex one. The old cubes are dropped even though the call returns false.
  for (const char* word : {"MUX", "LUT_0X", "LUT_0XG1", "AN"}) {
    SoPLA cover = MakeCover({"1-"}, {"a", "b"});
    EXPECT_FALSE(cover.RecognizeFunction(word, 2)) << word;
    EXPECT_TRUE(cover.isEmpty());
    EXPECT_EQ(cover.getInputs(), 2u);
    EXPECT_EQ(cover.getInputNames(), Texts({"a", "b"}));
  }
}

TEST(GateRecognition, RecognizeFunctionFailures) {
  SoPLA two(2);
  EXPECT_EQ(MessageOf([&] { two.RecognizeFunction("AND", 3); }),
            "Runtime Exception: SoPLA::RecognizeFunction: incorrect number of inputs");
  // NOT builds a cube of one position whatever count is passed, so the count of 2 is accepted and
  // it is the append to a two-input cover that fails.
  EXPECT_EQ(MessageOf([&] { two.RecognizeFunction("NOT", 2); }),
            "Runtime Exception: SoPLA::AppendTerm: incompatible terms");
  // A parity gate this wide would need millions of minterms.
  SoPLA wide;
  EXPECT_EQ(MessageOf([&] { wide.RecognizeFunction("xor", 40); }),
            "Runtime Exception: SoPLA::RecognizeFunction: too many inputs for XOR");
  // XOR of 40 inputs has 2^39 minterms; the refused call leaves the cover without inputs.
  EXPECT_EQ(wide.getInputs(), 0u);
}

TEST(GateRecognition, EveryBuilderIsNamedAfterItself) {
  const struct {
    std::function<void(SoPLA&)> build;
    const char* name;
    uint32_t inputs;
    bool phase;
    Texts cubes;
  } cases[] = {
      {[](SoPLA& s) { s.makeAnd(3); }, "and", 3, true, {"111"}},
      {[](SoPLA& s) { s.makeNand(2); }, "nand", 2, false, {"11"}},
      {[](SoPLA& s) { s.makeOr(4); }, "or", 4, false, {"0000"}},
      {[](SoPLA& s) { s.makeNor(2); }, "nor", 2, true, {"00"}},
      {[](SoPLA& s) { s.makeXor(); }, "xor", 2, true, {"01", "10"}},
      {[](SoPLA& s) { s.makeXnor(); }, "xnor", 2, true, {"00", "11"}},
      {[](SoPLA& s) { s.makeBuff(); }, "buff", 1, true, {"1"}},
      {[](SoPLA& s) { s.makeInv(); }, "inv", 1, true, {"0"}},
      {[](SoPLA& s) { s.makeOne(); }, "one", 1, true, {"-"}},
      {[](SoPLA& s) { s.makeZero(); }, "zero", 1, false, {"-"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The starting cover has other cubes, three inputs and names, so the checks below also prove
    // that a builder replaces all of them.
    SoPLA cover = MakeCover({"1-0"}, {"a", "b", "c"});
    c.build(cover);
    EXPECT_EQ(cover.getFunctionName(), c.name);
    EXPECT_EQ(cover.getInputs(), c.inputs);
    EXPECT_EQ(cover.getPhase(), c.phase);
    EXPECT_EQ(CubeTexts(cover), c.cubes);
    EXPECT_TRUE(cover.getInputNames().empty());

    // With the name erased, NameFunction has to find it again from cubes and phase alone.
    cover.setFuncName("");
    EXPECT_TRUE(cover.NameFunction());
    EXPECT_EQ(cover.getFunctionName(), c.name);
  }
}

// One cube is judged by its literals and the phase: 10 in the off phase is (a b')' = a' + b, hence
// "imply". Several single-literal cubes are judged by their diagonal: 0- and -0 in the on phase
// give a' + b', hence "nand".
TEST(GateRecognition, NameFunctionRules) {
  const struct {
    Texts cubes;
    bool phase;
    const char* name;
    bool known;
  } cases[] = {
      {{""}, false, "zero", true},
      {{"1", "0"}, true, "unknown", false},
      {{"10"}, false, "imply", true},
      {{"10"}, true, "unknown", false},        // a single mixed cube
      {{"11", "00"}, false, "xor", true},
      {{"10", "01"}, false, "xnor", true},
      {{"-1", "0-"}, true, "imply", true},
      {{"-1", "0-"}, false, "unknown", false},
      {{"0-", "-0"}, true, "nand", true},
      {{"11"}, true, "and", true},
      {{"000"}, false, "or", true},
      {{"1-"}, true, "unknown", false},
      {{"-1", "1-"}, true, "or", true},        // the diagonal read from the last position
      {{"1--", "-1-", "--1"}, false, "nor", true},
      {{"0--", "-0-", "--0"}, false, "and", true},
      {{"11", "01"}, true, "or", true},        // only the diagonal is looked at
      {{"-0", "--"}, true, "unknown", false},
      {{"1--", "-0-", "--1"}, true, "unknown", false},
      {{"10", "01", "11"}, true, "unknown", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.cubes));
    // The width comes from the first cube, so the row with the empty text makes a cover of zero
    // inputs holding one cube.
    SoPLA cover(static_cast<uint32_t>(c.cubes.front().size()), c.phase);
    for (const std::string& cube : c.cubes) cover.AppendTerm(cube);
    EXPECT_EQ(cover.NameFunction(), c.known);
    EXPECT_EQ(cover.getFunctionName(), c.name);
  }

  // An unrecognised shape overwrites the name with "unknown", but a cover without cubes keeps the
  // name it had.
  SoPLA empty(2);
  empty.setFuncName("kept");
  EXPECT_FALSE(empty.NameFunction());
  EXPECT_EQ(empty.getFunctionName(), "kept");
}

TEST(GateRecognition, LogicalEffortAndParasiticDelay) {
  const struct {
    const char* word;
    uint32_t n;
    // For n inputs the NAND row is (n + 2) / 3 = 5/3 and the NOR row (2n + 1) / 3 = 7/3, each with
    // a parasitic delay of n.
    double g, p;
  } cases[] = {
      {"NOT", 1, 1.0, 1.0},
      {"NAND", 3, 5.0 / 3.0, 3.0},
      {"NOR", 3, 7.0 / 3.0, 3.0},
      {"XOR", 2, 8.0, 4.0},
      {"C", 4, 4.0, 2.0},
  };
  for (const auto& c : cases) {
    // No cubes are added: the values depend on the stored name and the input count.
    SoPLA gate(c.n);
    gate.setFuncName(c.word);
    EXPECT_DOUBLE_EQ(gate.getGateG(), c.g) << c.word;
    EXPECT_DOUBLE_EQ(gate.getGateP(), c.p) << c.word;
  }
  SoPLA lower(2);
  lower.makeNand(2);  // the lower-case names have no effort values
  EXPECT_EQ(MessageOf([&] { lower.getGateG(); }), "Runtime Exception: SoPLA::getGateG: Unknown gate type");
  EXPECT_EQ(MessageOf([&] { lower.getGateP(); }), "Runtime Exception: SoPLA::getGateP: Unknown gate type");
}

}  // namespace
}  // namespace mirewick
