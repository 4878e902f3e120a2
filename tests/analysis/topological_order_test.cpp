/*
 * Checks that a network orders its nodes with drivers ahead of readers, and where loops and
 * flip-flops go. Small BLIF texts pin the exact sequence by output name, while shuffled random
 * networks are checked only for drivers preceding readers. The edit test changes one network step
 * by step, so its expectations build on the earlier edits.
 */
#include <gtest/gtest.h>

#include <random>

#include "analysis/analysis_fixtures.h"
#include "mirewick.h"
#include "network/network_fixtures.h"

namespace mirewick {
namespace {

using test::BlifNetwork;
using test::Cover;
using test::DriversComeFirst;
using test::OutputNames;

using Strings = std::vector<std::string>;

TEST(TopologicalOrder, DriversBeforeReadersWhateverTheListOrder) {
  Network network = BlifNetwork(
      ".inputs a b\n.outputs y\n"
      ".names u v y\n11 1\n"
      ".names t u\n1 1\n"
      ".names a t\n0 1\n"
      ".names t b v\n1- 1\n");
  // y is first in the list but waits for u and v, which both wait for t.
  EXPECT_EQ(OutputNames(network.GetTopologicalOrder()), (Strings{"t", "u", "v", "y"}));
  EXPECT_TRUE(DriversComeFirst(network, network.GetTopologicalOrder()));
  EXPECT_TRUE(Network().GetTopologicalOrder().empty());
}

TEST(TopologicalOrder, LoopsComeLastAndFlipFlopsCut) {
  Network network = BlifNetwork(
      ".inputs a\n.outputs y z\n"
      ".names p a q\n11 1\n"   // q and p feed each other
      ".names r y\n1 1\n"      // fed from the loop
      ".names q p\n1 1\n"
      ".names q r\n0 1\n"
      ".names s z\n1 1\n"      // reads a flip-flop that comes later in the list
      ".names a k\n1 1\n"
      ".latch k s\n");
  // z need not wait for s, a flip-flop output, yet s still follows its own input k. q and p wait
  // for each other and y and r depend on them, so these four come last, in list order.
  EXPECT_EQ(OutputNames(network.GetTopologicalOrder()), (Strings{"z", "k", "s", "q", "y", "p", "r"}));
}

TEST(TopologicalOrder, EditsRebuildIt) {
  Network network = BlifNetwork(".inputs a\n.outputs y\n.names t y\n1 1\n.names a t\n1 1\n");
  EXPECT_EQ(OutputNames(network.GetTopologicalOrder()), (Strings{"t", "y"}));

  const NodePos u = network.AddNode(Node(Cover({"a"}, "u", {"1 1"})));
  EXPECT_EQ(OutputNames(network.GetTopologicalOrder()), (Strings{"t", "u", "y"}));
  // y now reads u, which is last in the list; t reads y.
  network.ReconnectInput(network.GetNodes().begin(), 0, "u");
  network.ReconnectInput(std::next(network.GetNodes().begin()), 0, "y");
  EXPECT_EQ(OutputNames(network.GetTopologicalOrder()), (Strings{"u", "y", "t"}));
  network.DeleteNode(u);
  // Nothing drives y's input u any more, so y waits for no node.
  EXPECT_EQ(OutputNames(network.GetTopologicalOrder()), (Strings{"y", "t"}));

  // A copy orders its own nodes.
  Network copy = network;
  for (NodePos node : copy.GetTopologicalOrder()) {
    // Equal addresses show that the order refers to the copy's nodes, not to those of the source.
    EXPECT_EQ(&*copy.GetNodeByIndex(node->GetIndex()), &*node);
  }
  std::istringstream in(".names a b\n1 1\n");
  network.LoadBlif(in, "again.blif");
  EXPECT_EQ(OutputNames(network.GetTopologicalOrder()), Strings{"b"});
}

// Random acyclic networks listed in a shuffled order.
TEST(TopologicalOrder, RandomNetworks) {
  std::mt19937 random(7);
  for (int round = 0; round < 50; ++round) {
    const int count = 1 + static_cast<int>(random() % 40);
    std::vector<PLA> covers;
    for (int n = 0; n < count; ++n) {
      Strings inputs{"i" + std::to_string(random() % 3)};
      // Drawing only from smaller numbers rules out loops; the same driver may be drawn twice.
      for (int k = 0; k < 3 && n > 0; ++k) inputs.push_back("n" + std::to_string(random() % n));
      covers.push_back(Cover(inputs, "n" + std::to_string(n), {std::string(inputs.size(), '1') + " 1"}));
    }
    std::shuffle(covers.begin(), covers.end(), random);
    Network network;
    for (const PLA& pla : covers) network.AddNode(Node(pla));
    EXPECT_TRUE(DriversComeFirst(network, network.GetTopologicalOrder()));
  }
}

}  // namespace
}  // namespace mirewick
