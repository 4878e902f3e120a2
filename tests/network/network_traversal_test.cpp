// Walking a network: drivers, fan-in nodes and constants, on small networks and public circuits.
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "mirewick.h"
#include "network/network_fixtures.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

using test::BlifNetwork;
using Strings = std::vector<std::string>;

Strings OutputsOf(const std::vector<NodePos>& nodes) {
  Strings names;
  for (NodePos node : nodes) names.push_back(node->GetPLA().getOName(0));
  return names;
}

TEST(NetworkTraversal, DriversFaninsAndConstants) {
  // y reads a twice and the constant k; z reads y and a; one and zero are BLIF constants.
  Network network = BlifNetwork(
      ".inputs a b\n.outputs z\n.names k\n1\n.names zero\n.names a a k y\n111 1\n"
      ".names y a b z\n1-- 1\n");
  const auto [found, driver] = network.FindDriver("y");
  ASSERT_TRUE(found);
  EXPECT_EQ(driver->GetPLA().getOName(0), "y");
  EXPECT_FALSE(network.FindDriver("a").first);       // a primary input
  EXPECT_FALSE(network.FindDriver("").first);        // the unnamed input of the constants
  EXPECT_FALSE(network.FindDriver("unknown").first);
  EXPECT_EQ(network.FindDriver("a").second, network.GetNodes().end());

  EXPECT_EQ(OutputsOf(network.GetFaninNodes(driver)), Strings{"k"});
  EXPECT_EQ(OutputsOf(network.GetFaninNodes(network.FindDriver("z").second)), Strings{"y"});

  Strings constants;
  for (Node& node : network.GetNodes()) {
    if (node.IsConstant()) constants.push_back(node.GetPLA().getOName(0));
    if (node.IsConstant()) {
      EXPECT_TRUE(network.GetFaninNodes(network.FindDriver(node.GetPLA().getOName(0)).second).empty());
    }
  }
  EXPECT_EQ(constants, (Strings{"k", "zero"}));
  // Naming the function does not change what it is.
  network.FindDriver("k").second->GetPLA().getName();
  EXPECT_TRUE(network.FindDriver("k").second->IsConstant());
  EXPECT_NO_THROW(network.Check());
}

// Every fan-in node of every node comes before it in the topological order, and each node is
// the driver of its outputs.
TEST(NetworkTraversal, PublicCircuitsWalkDriversFirst) {
  MIREWICK_REQUIRE_BENCHMARKS(dir, "epfl");
  for (const char* file : {"ctrl", "router", "int2float", "dec", "cavlc", "priority", "adder", "i2c"}) {
    SCOPED_TRACE(file);
    Network network;
    network.LoadBlif((dir / (std::string(file) + ".blif")).string());
    std::unordered_map<const Node*, std::size_t> place;
    for (NodePos node : network.GetTopologicalOrder()) place.emplace(&*node, place.size());
    ASSERT_EQ(place.size(), network.GetNodeCount());
    std::size_t edges = 0;
    for (auto node = network.GetNodes().begin(); node != network.GetNodes().end(); ++node) {
      const auto [found, driver] = network.FindDriver(node->GetPLA().getOName(0));
      ASSERT_TRUE(found);
      ASSERT_EQ(driver, node);
      for (NodePos fanin : network.GetFaninNodes(node)) {
        ASSERT_LT(place.at(&*fanin), place.at(&*node));
        ++edges;
      }
    }
    EXPECT_GT(edges, network.GetNodeCount() / 2);
    EXPECT_NO_THROW(network.Check());
  }
}

}  // namespace
}  // namespace mirewick
