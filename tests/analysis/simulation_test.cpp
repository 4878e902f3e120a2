#include <gtest/gtest.h>

#include "analysis/analysis_fixtures.h"
#include "mirewick.h"
#include "network/network_fixtures.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

using test::BlifNetwork;
using test::MessageOf;
using test::NodeDriving;

using Values = std::vector<int32_t>;

Values SimulateText(Network& network, const std::string& vector, const Fault* fault = nullptr,
           bool allSignals = false) {
  return network.Simulate(Cube(vector), fault, allSignals);
}

// c17: N10 = NAND(N1, N3), N11 = NAND(N3, N6), N16 = NAND(N2, N11), N19 = NAND(N11, N7),
// N22 = NAND(N10, N16), N23 = NAND(N16, N19).
const char kC17[] =
    ".model c17\n.inputs N1 N2 N3 N6 N7\n.outputs N22 N23\n"
    ".names N1 N3 N10\n11 0\n.names N3 N6 N11\n11 0\n.names N2 N11 N16\n11 0\n"
    ".names N11 N7 N19\n11 0\n.names N10 N16 N22\n11 0\n.names N16 N19 N23\n11 0\n";

TEST(Simulation, StuckAtFaultsOnC17) {
  // Worked by hand for N1..N7 = 0 1 1 1 1: N10 = 1, N11 = 0, N16 = 1, N19 = 1, N22 = 0, N23 = 0.
  struct Case {
    Fault fault;
    Values outputs;
  };
  const Case cases[] = {
      // N11 = 1 everywhere: N16 = 0, N19 = 0, so N22 = 1, N23 = 1.
      {{"N11", "", true}, {1, 1}},
      // Only N19 sees N11 = 1: N19 = 0, N23 = 1; N16 and N22 keep their values.
      {{"N11", "N19", true}, {0, 1}},
      // Only N16 sees it: N16 = 0 turns both outputs to 1.
      {{"N11", "N16", true}, {1, 1}},
      // The primary input N3 = 0 everywhere: N10 = 1, N11 = 1, N16 = 0, N19 = 0.
      {{"N3", "", false}, {1, 1}},
      // N3 = 0 only in N10, which N1 = 0 already holds at 1.
      {{"N3", "N10", false}, {0, 0}},
      {{"N3", "N11", false}, {1, 1}},
      // A fault on an output replaces its value, whichever branch it names.
      {{"N22", "", true}, {1, 0}},
      {{"N22", "N23", true}, {1, 0}},
  };
  Network network = BlifNetwork(kC17);
  EXPECT_EQ(SimulateText(network, "01111"), (Values{0, 0}));
  for (const Case& c : cases) {
    EXPECT_EQ(SimulateText(network, "01111", &c.fault), c.outputs) << c.fault.signal << " " << c.fault.branch;
  }
  // All internal signals, ports first, then in node order; the fault shows only in the readers.
  EXPECT_EQ(network.GetInternalSignalNames(),
            (std::vector<std::string>{"N22", "N23", "N10", "N11", "N16", "N19"}));
  EXPECT_EQ(SimulateText(network, "01111", nullptr, true), (Values{0, 0, 1, 0, 1, 1}));
  EXPECT_EQ(network.GetMaxLevel(), 3u);
  EXPECT_EQ(SimulateText(network, "01111", &cases[0].fault, true), (Values{1, 1, 1, 0, 0, 0}));
  // A faulty input does not wait for its driver: the readers of N11 are levelled as sources' readers.
  EXPECT_EQ(network.GetMaxLevel(), 2u);
  EXPECT_EQ(NodeDriving(network, "N22")->GetValues(), Values{1});
}

TEST(Simulation, UnknownValuesAndLevels) {
  Network network = BlifNetwork(
      ".inputs a b\n.outputs y z w\n"
      ".names t b y\n11 1\n"  // listed before its driver
      ".names a t\n1 1\n"
      ".names a b z\n1- 1\n-1 1\n"
      ".names k w\n1 1\n"
      ".names k\n1\n");
  struct Case {
    const char* vector;
    Values outputs;
  };
  const Case cases[] = {
      {"11", {1, 1, 1}}, {"01", {0, 1, 1}}, {"10", {0, 1, 1}},
      // A don't-care input makes X of every row that tests it, even beside a 0; another row
      // that covers the vector still decides 1.
      {"-1", {2, 1, 1}}, {"-0", {2, 2, 1}},
      // A wider vector's extra positions belong to no input and are not read.
      {"110", {1, 1, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(SimulateText(network, c.vector), c.outputs) << c.vector;
  EXPECT_TRUE(network.AreLevelsValid());
  EXPECT_EQ(network.GetLevel(NodeDriving(network, "y")), 2u);
  // Constants are read without waiting: w is level 1 like its constant driver.
  EXPECT_EQ(network.GetLevel(NodeDriving(network, "w")), 1u);
}

TEST(Simulation, ConstantOutputsAndPassThroughInputs) {
  Network network = BlifNetwork(
      ".inputs a\n.outputs one zero a\n.names one\n1\n.names zero\n.end\n");
  EXPECT_EQ(SimulateText(network, "0"), (Values{1, 0, 0}));
  EXPECT_EQ(SimulateText(network, "1"), (Values{1, 0, 1}));
}

TEST(Simulation, LoopsAndFlipFlops) {
  // Nodes on a loop are never evaluated; the simulation still ends.
  Network loop = BlifNetwork(
      ".inputs a\n.outputs y z\n.names p a y\n11 1\n.names y p\n1 1\n.names a z\n0 1\n");
  EXPECT_EQ(SimulateText(loop, "1"), (Values{3, 0}));
  EXPECT_EQ(loop.GetLevel(NodeDriving(loop, "y")), 0u);

  // A flip-flop waits for its input (no source, unlike levelling) and has no rows: its value
  // decides nothing, and a reader cannot take it.
  Network latch = BlifNetwork(".inputs a\n.outputs y\n.names q y\n1 1\n.latch a q\n");
  EXPECT_EQ(MessageOf<RuntimeException>([&] { SimulateText(latch, "1"); }),
            "Runtime Exception: Cube::setLit: Wrong IM value");
  EXPECT_EQ(latch.GetLevel(NodeDriving(latch, "q")), 1u);
  Network sequential = BlifNetwork(".inputs a\n.outputs y\n.names q a y\n11 1\n.latch y q\n");
  EXPECT_EQ(SimulateText(sequential, "1"), Values{3});
}

TEST(Simulation, Failures) {
  Network network = BlifNetwork(kC17);
  network.ComputeLevels();
  // The vector lacks the position of N7 when N19 reads it.
  EXPECT_EQ(MessageOf<RuntimeException>([&] { SimulateText(network, "0111"); }),
            "Runtime Exception: Cube::getLit: Index out of range");
  // The nodes after the failure read level 0: the levels of the earlier call are gone with them,
  // and the next question levels again.
  EXPECT_FALSE(network.AreLevelsValid());
  EXPECT_EQ(network.GetMaxLevel(), 3u);
  const Fault unknown{"N99", "", true};
  EXPECT_EQ(MessageOf<RuntimeException>([&] { SimulateText(network, "01111", &unknown); }),
            "Runtime Exception: Network::Simulate: Unknown fault signal: N99");
  const Fault notReading{"N11", "N22", true};
  EXPECT_EQ(MessageOf<RuntimeException>([&] { SimulateText(network, "01111", &notReading); }),
            "Runtime Exception: Network::Simulate: Fault branch N22 does not read N11");
  // Over all signals an output's fault shows only in its readers, so a branch that does not read it
  // would change nothing.
  const Fault outputNotReading{"N22", "N23", true};
  EXPECT_EQ(MessageOf<RuntimeException>([&] { SimulateText(network, "01111", &outputNotReading, true); }),
            "Runtime Exception: Network::Simulate: Fault branch N23 does not read N22");

  network.GenerateSignals();
  network.DeleteNode(NodeDriving(network, "N11"));
  EXPECT_EQ(MessageOf<RuntimeException>([&] { SimulateText(network, "01111"); }),
            "Runtime Exception: Network::Simulate: Undefined signal");

  // A primary output that nothing drives, read by a node or asked for as an output.
  Network readsUndriven = BlifNetwork(".inputs a\n.outputs z y\n.names z a y\n11 1\n");
  EXPECT_EQ(MessageOf<RuntimeException>([&] { SimulateText(readsUndriven, "1"); }),
            "Runtime Exception: Network::Simulate: Signal without driver: z");
  Network undrivenOutput = BlifNetwork(".inputs a\n.outputs z y\n.names a y\n1 1\n");
  EXPECT_EQ(MessageOf<RuntimeException>([&] { SimulateText(undrivenOutput, "1"); }),
            "Runtime Exception: Network::Simulate: Signal without driver: z");

  // Rows that put one input into both the ON- and the OFF-set.
  PLA both(1, 1);
  both.setINames({"a"});
  both.setOName(0, "y");
  both.setType("fr");
  both.AppendTerm("-", "1");
  both.AppendTerm("1", "0");
  Network conflicting(both);
  EXPECT_EQ(SimulateText(conflicting, "0"), Values{1});
  EXPECT_EQ(MessageOf<RuntimeException>([&] { SimulateText(conflicting, "1"); }),
            "Runtime Exception: PLA::Simulate: ON- and OFF-sets intersect");
}

}  // namespace
}  // namespace mirewick
