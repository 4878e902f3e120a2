#include <gtest/gtest.h>

#include <random>

#include "analysis/analysis_fixtures.h"
#include "mirewick.h"
#include "network/network_fixtures.h"

namespace mirewick {
namespace {

using test::BlifNetwork;
using test::Cover;
using test::MessageOf;
using test::NodeDriving;

using Strings = std::vector<std::string>;

// "output:level" of every node, in list order.
Strings Levels(Network& network) {
  Strings levels;
  for (auto node = network.GetNodes().begin(); node != network.GetNodes().end(); ++node) {
    levels.push_back(node->GetPLA().getOName(0) + ":" + std::to_string(network.GetLevel(node)));
  }
  return levels;
}

TEST(Levels, SmallNetworks) {
  struct Case {
    const char* blif;
    Strings levels;
    uint32_t maxLevel;
  };
  const Case cases[] = {
      {"", {}, 0},
      // B is listed before A: it waits for A.
      {".inputs a\n.outputs y\n.names t y\n1 1\n.names a t\n0 1\n", {"y:2", "t:1"}, 2},
      // Constants are sources; so is a constant's unnamed input.
      {".inputs a\n.outputs y\n.names k\n1\n.names k a y\n11 1\n", {"k:1", "y:1"}, 1},
      // A flip-flop output is a source; the flip-flop itself is levelled by its input.
      {".inputs a\n.outputs y\n.names q a y\n11 1\n.names a d\n1 1\n.latch d q\n",
       {"y:1", "d:1", "q:2"}, 2},
      // Two nodes feeding each other stay at 0, and so does their reader.
      {".inputs a\n.outputs y\n.names p a q\n11 1\n.names q p\n1 1\n.names q a y\n11 1\n"
       ".names a z\n1 1\n",
       {"q:0", "p:0", "y:0", "z:1"}, 1},
      // The longest path counts.
      {".inputs a b\n.outputs y\n.names a b t\n11 1\n.names t u\n1 1\n.names u a t2\n11 1\n"
       ".names t t2 y\n11 1\n",
       {"t:1", "u:2", "t2:3", "y:4"}, 4},
  };
  for (const Case& c : cases) {
    Network network = BlifNetwork(c.blif);
    EXPECT_EQ(network.GetMaxLevel(), c.maxLevel) << c.blif;
    EXPECT_TRUE(network.AreLevelsValid());
    EXPECT_EQ(Levels(network), c.levels) << c.blif;
  }
  // A node without any input is a source too.
  Network bare;
  bare.AddNode(Node(PLA(0, 1)));
  EXPECT_EQ(bare.GetMaxLevel(), 1u);
}

TEST(Levels, ComputedOnceUntilAnEdit) {
  Network network = BlifNetwork(".inputs a\n.outputs y\n.names a y\n1 1\n");
  EXPECT_EQ(network.GetMaxLevel(), 1u);
  const NodePos y = network.GetNodes().begin();
  y->SetLevel(7);  // a second query must not level again
  EXPECT_EQ(network.GetLevel(y), 7u);
  network.AddNode(Node(Cover({"y"}, "z", {"1 1"})));
  EXPECT_FALSE(network.AreLevelsValid());
  EXPECT_EQ(network.GetMaxLevel(), 2u);
  EXPECT_EQ(network.GetLevel(y), 1u);
}

TEST(Levels, Failures) {
  // The driver of t is gone: its reader names a signal that does not exist.
  Network network = BlifNetwork(".inputs a\n.outputs y\n.names a t\n1 1\n.names t y\n1 1\n");
  network.GenerateSignals();
  network.DeleteNode(network.GetNodes().begin());
  EXPECT_EQ(MessageOf<RuntimeException>([&] { network.ComputeLevels(); }),
            "Runtime Exception: Network::ComputeLevels: Undefined signal");
  EXPECT_FALSE(network.AreLevelsValid());

  // An output that nothing drives, read by a node.
  Network undriven = BlifNetwork(".inputs a\n.outputs z y\n.names z a y\n11 1\n");
  EXPECT_EQ(MessageOf<RuntimeException>([&] { undriven.ComputeLevels(); }),
            "Runtime Exception: Network::ComputeLevels: Signal without driver: z");
}

// The levels as the repeated list sweeps define them, literally: the reference for the fast one.
std::vector<uint32_t> SweptLevels(Network& network) {
  network.GenerateSignals();
  for (Node& node : network.GetNodes()) node.SetLevel(0);
  for (bool changed = true; changed;) {
    changed = false;
    for (Node& node : network.GetNodes()) {
      if (node.GetLevel() != 0) continue;
      const PLA& pla = node.GetPLA();
      uint32_t highest = 0;
      bool ready = true;
      for (uint32_t i = 0; i < pla.getNumInputs() && ready; ++i) {
        const std::string& name = pla.getIName(i);
        if (network.IsPrimaryInput(name) || network.IsConstant(name) || network.IsLatchOutput(name)) {
          continue;
        }
        const Node& driver = *network.FindSignal(name).second->GetDriver().first;
        ready = driver.GetLevel() != 0;
        highest = std::max(highest, driver.GetLevel());
      }
      if (!ready) continue;
      node.SetLevel(highest + 1);
      changed = true;
    }
  }
  std::vector<uint32_t> levels;
  for (const Node& node : network.GetNodes()) levels.push_back(node.GetLevel());
  return levels;
}

// Random networks with loops, flip-flops and constants, listed in any order.
TEST(Levels, SameAsRepeatedSweeps) {
  std::mt19937 random(11);
  for (int round = 0; round < 200; ++round) {
    const int count = 1 + static_cast<int>(random() % 30);
    Network network(Strings{"i0", "i1"}, Strings{});
    for (int n = 0; n < count; ++n) {
      const std::string output = "n" + std::to_string(n);
      const int kind = static_cast<int>(random() % 10);
      if (kind == 0) {
        network.AddNode(Node(Cover({""}, output, {"- 1"})));  // constant
        continue;
      }
      Strings inputs;
      for (int k = 0; k <= static_cast<int>(random() % 3); ++k) {
        inputs.push_back(random() % 4 == 0 ? "i" + std::to_string(random() % 2)
                                           : "n" + std::to_string(random() % count));
      }
      PLA pla = Cover(inputs, output, {std::string(inputs.size(), '1') + " 1"});
      if (kind == 1) {
        pla = Cover({inputs[0]}, output);
        pla.setDFF(true);
      }
      network.AddNode(Node(pla));
    }
    SCOPED_TRACE(round);
    const std::vector<uint32_t> expected = SweptLevels(network);
    network.AddNode(Node(Cover({"i0"}, "extra", {"1 1"})));  // invalidates the levels
    network.DeleteNode(std::prev(network.GetNodes().end()));
    network.ComputeLevels();
    std::vector<uint32_t> levels;
    for (const Node& node : network.GetNodes()) levels.push_back(node.GetLevel());
    EXPECT_EQ(levels, expected);
    EXPECT_EQ(network.GetMaxLevel(), *std::max_element(expected.begin(), expected.end()));
  }
}

}  // namespace
}  // namespace mirewick
