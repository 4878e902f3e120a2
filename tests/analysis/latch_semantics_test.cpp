// Flip-flops through every writer: an inverted next state is computed, and an initial value read
// from a file is written back by the formats that carry one.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "mirewick.h"
#include "support/peer_tools.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

// Input n1; latch n2 loads NOT n1 (literal 3); the output is the latch. A name "n1_not" is
// already taken by an AND gate, so the writers' inverter must find another name.
const char kInvertedLatch[] =
    "aag 4 1 1 2 1\n"
    "2\n"
    "4 3\n"
    "4\n"
    "8\n"
    "8 2 4\n"
    "o1 n1_not\n";

Network AagNetwork(const std::string& text) {
  Network network;
  std::istringstream in(text);
  network.LoadAAG(in, "mem.aag");
  return network;
}

Network BlifNetwork(const std::string& text) {
  Network network;
  std::istringstream in(text);
  network.LoadBlif(in, "mem.blif");
  return network;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(LatchSemantics, EveryWriterComputesAnInvertedNextState) {
  Network network = AagNetwork(kInvertedLatch);
  std::ostringstream blif, mblif, bench, iscas, vhdl, dot;
  network.SaveBlif(blif);
  network.SaveMBlif(mblif);
  network.SaveBench(bench, BenchStyle::Tables);
  network.SaveBench(iscas, BenchStyle::Iscas);
  network.SetName("top");
  network.SaveVHDL(vhdl);
  network.SaveDOT(dot, false, false);
  const struct {
    const char* format;
    std::string text;
    const char* expected;
  } cases[] = {
      {"blif", blif.str(), ".names n1 n1_not_1\n0 1\n.latch n1_not_1 n2"},
      {"mblif", mblif.str(), ".inames n1\n.onames n1_not_1\n0 1\n.inames n1_not_1\n.onames n2\n"},
      {"bench", bench.str(), "n1_not_1 = inv(n1)\nn2 = DFF(n1_not_1)\n"},
      {"iscas", iscas.str(), "n1_not_1 = NOT(n1)\nn2 = DFF(n1_not_1)\n"},
      // An AIGER latch starts at 0.
      {"vhdl", vhdl.str(), "    n1_not_1 <= not n1;\n    DFF0: DFF_INIT generic map ('0') port map (n1_not_1, CLK, n2);\n"},
      {"dot", dot.str(), "   n0 -> pi0 [arrowtail = odot];\n"},
  };
  for (const auto& c : cases) EXPECT_TRUE(Contains(c.text, c.expected)) << c.format << ":\n" << c.text;
  EXPECT_TRUE(Contains(vhdl.str(), "signal n2,n1_not_1: std_logic;")) << vhdl.str();
}

TEST(LatchSemantics, WrittenBlifReadsBackAsTheSameMachine) {
  // The BLIF written for the inverted latch, read back: the latch now loads an inverter's output.
  std::ostringstream blif;
  AagNetwork(kInvertedLatch).SaveBlif(blif);
  const Network back = BlifNetwork(blif.str());
  const Node* latch = nullptr;
  const Node* inverter = nullptr;
  for (const Node& node : back.GetNodes()) {
    if (node.IsDFF()) latch = &node;
    if (node.GetPLA().getOName(0) == "n1_not_1") inverter = &node;
  }
  ASSERT_NE(latch, nullptr);
  ASSERT_NE(inverter, nullptr);
  EXPECT_EQ(latch->GetPLA().getIName(0), "n1_not_1");
  EXPECT_FALSE(latch->GetPLA().getType().r);
  EXPECT_EQ(latch->GetInitialValue(), InitialValue::Zero);
  EXPECT_EQ(inverter->GetPLA().getTerms().front().getIM(), "0");
}

TEST(LatchSemantics, BlifInitialValuesAreKeptAndWrittenBack) {
  const Network network = BlifNetwork(
      ".model m\n.inputs d clk\n.outputs a b c e f\n"
      ".latch d a\n"
      ".latch d b 1\n"
      ".latch d c re clk 0\n"
      ".latch d e re clk 2\n"
      ".latch d f re clk\n"
      ".end\n");
  const InitialValue expected[] = {InitialValue::Unspecified, InitialValue::One, InitialValue::Zero,
                                   InitialValue::DontCare, InitialValue::Unspecified};
  int k = 0;
  for (const Node& node : network.GetNodes()) EXPECT_EQ(node.GetInitialValue(), expected[k++]) << k;
  std::ostringstream out;
  network.SaveBlif(out);
  EXPECT_TRUE(Contains(out.str(),
                       ".latch d a\n.latch d b 1\n.latch d c 0\n.latch d e 2\n.latch d f\n"))
      << out.str();
  // A copy of the network keeps them.
  const Network copy = network;
  EXPECT_EQ(std::next(copy.GetNodes().begin())->GetInitialValue(), InitialValue::One);
}

}  // namespace
}  // namespace mirewick
