/*
 * Checks the edits that restructure a network's node list: merging two nodes, splitting
 * multi-output nodes and moving nodes in from another network. Tests first build the signals, node
 * index and topological order, then edit, then expect that derived data to be gone and to come
 * back matching the new list. Refused merges must leave both nodes and index alone. Expected node
 * lists are written in list order, because edited nodes go to the end and the tests rely on that
 * position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "mirewick.h"
#include "network/network_fixtures.h"
#include "network/network_variants.h"

namespace mirewick {
namespace {

using test::BlifNetwork;
using test::Cover;
using test::MessageOf;
using test::Picture;
using test::Ports;
using test::Rows;

using Strings = std::vector<std::string>;

// x = a AND b, y = NOT b AND e, z = x OR y.
const char* const kThree =
    ".inputs a b e\n.outputs z\n"
    ".names a b x\n11 1\n"
    ".names b e y\n01 1\n"
    ".names x y z\n1- 1\n-1 1\n.end\n";

// Builds every derived structure, so that a test can see them emptied.
void Derive(Network& network) {
  network.GenerateSignals();
  network.BuildNodeIndex();
  network.GetTopologicalOrder();
}

// Signals and the topological order hold node positions, so data kept across an edit could point
// at nodes no longer in the list. The check proves something only if Derive ran before the edit.
void ExpectDerivedDataEmpty(const Network& network) {
  EXPECT_FALSE(network.HasGeneratedSignals());
  EXPECT_FALSE(network.HasNodeIndex());
  EXPECT_FALSE(network.AreLevelsValid());
}

// Regenerated signals describe the nodes: every name has its driver and readers.
void ExpectSignalsRegenerate(Network& network) {
  EXPECT_TRUE(network.GetMissingSignals().empty());
  for (auto node = network.GetNodes().begin(); node != network.GetNodes().end(); ++node) {
    const PLA& pla = node->GetPLA();
    for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) {
      const Signal& signal = *network.FindSignal(pla.getOName(j)).second;
      EXPECT_FALSE(signal.HasNoDriver());
      // The driver is a node together with an output number: after x and y are merged, y is driven
      // by output 1 of the merged node.
      EXPECT_EQ(signal.GetDriver(), Signal::Driver(node, j));
    }
  }
  // Needs at least one node, since the count minus one would wrap around on an empty network.
  EXPECT_EQ(network.GetNodeByIndex(network.GetNodeCount() - 1), std::prev(network.GetNodes().end()));
  // The node order is rebuilt over the present nodes only.
  const std::vector<NodePos>& order = network.GetTopologicalOrder();
  EXPECT_EQ(order.size(), network.GetNodeCount());
  for (const NodePos& node : order) {
    // Compares addresses, not contents, so an equal-looking node outside the list does not count.
    EXPECT_NE(std::find_if(network.GetNodes().begin(), network.GetNodes().end(),
                           [&](const Node& present) { return &present == &*node; }),
              network.GetNodes().end());
  }
}

TEST(NetworkMerge, MergedNodeComputesBothOutputs) {
  Network network = BlifNetwork(kThree);
  Derive(network);
  // The inputs are joined without repeating the shared b: a b and b e give a b e. Row 01 over b e
  // therefore becomes -01.
  const NodePos merged = network.MergeNodes(network.GetNodes().begin(), std::next(network.GetNodes().begin()));
  ExpectDerivedDataEmpty(network);

  ASSERT_EQ(network.GetNodeCount(), 2u);
  EXPECT_EQ(merged, std::prev(network.GetNodes().end()));
  EXPECT_EQ(Ports(*merged), "a b e -> x y");
  // Each node's rows are don't-care on the other's extra inputs and undefined on its output.
  EXPECT_EQ(Rows(merged->GetPLA()), (Strings{"11- 1~", "-01 ~1"}));
  EXPECT_TRUE(merged->GetPLA().getType() == PLAType("f"));
  EXPECT_FALSE(merged->GetPLA().isDFF());
  EXPECT_EQ(Ports(network.GetNodes().front()), "x y -> z");
  ExpectSignalsRegenerate(network);
}

TEST(NetworkMerge, RefusedMergesChangeNothing) {
  Network network = BlifNetwork(
      ".inputs a b\n.outputs x y\n.names a b x\n11 1\n.names a b y\n11 0\n.end\n");
  Derive(network);
  const auto before = Picture(network);
  const NodePos first = network.GetNodes().begin();
  // Both nodes read a and b, but x lists its ON-set and y its OFF-set, and one cover has a single
  // type for all its rows.
  EXPECT_EQ(MessageOf([&] { network.MergeNodes(first, std::next(first)); }),
            "Runtime Exception: Network::MergeNodes: Merging incompatible nodes");
  EXPECT_EQ(MessageOf([&] { network.MergeNodes(first, first); }),
            "Runtime Exception: Network::MergeNodes: A node cannot be merged with itself");
  EXPECT_EQ(Picture(network), before);
  // The index built before the attempts is still there, so a refusal must come before any derived
  // data is dropped.
  EXPECT_TRUE(network.HasNodeIndex());
}

TEST(NetworkMerge, SplitReplacesMultiOutputNodesAtTheEnd) {
  Network network = BlifNetwork(kThree);
  const auto single = Picture(network);
  // With only single-output nodes there is nothing to split, and even the list order stays.
  network.SplitMultiOutputNodes();
  EXPECT_EQ(Picture(network), single);

  network.MergeNodes(network.GetNodes().begin(), std::next(network.GetNodes().begin()));
  // The merge has already emptied the derived data; without building it again, the check after the
  // split would pass whatever the split did.
  Derive(network);
  network.SplitMultiOutputNodes();
  ExpectDerivedDataEmpty(network);
  // The parts drop the inputs they do not depend on.
  Strings nodes;
  for (const Node& node : network.GetNodes()) nodes.push_back(Ports(node) + " : " + Rows(node.GetPLA())[0]);
  // After the merge the list is z, then the x y node. The split takes that node out and appends
  // its parts in output order, giving z, x, y.
  EXPECT_EQ(nodes, (Strings{"x y -> z : 1- 1", "a b -> x : 11 1", "b e -> y : 01 1"}));
  ExpectSignalsRegenerate(network);

  // OFF-set covers give OFF-set parts.
  Network offSet = BlifNetwork(".inputs a b\n.outputs x y\n.names a b x\n11 0\n.names a b y\n00 0\n.end\n");
  offSet.MergeNodes(offSet.GetNodes().begin(), std::next(offSet.GetNodes().begin()));
  offSet.SplitMultiOutputNodes();
  nodes.clear();
  for (const Node& node : offSet.GetNodes()) {
    nodes.push_back(Ports(node) + " : " + Rows(node.GetPLA())[0] + (node.GetPLA().getType() == PLAType("r") ? " r" : ""));
  }
  EXPECT_EQ(nodes, (Strings{"a b -> x : 11 0 r", "a b -> y : 00 0 r"}));
}

TEST(NetworkMerge, SplitFailureKeepsTheFailingNodeWhole) {
  // The second output has a don't-care row, so it has no single-output cover.
  PLA pla(2, 2);
  pla.setINames({"a", "b"});
  pla.setONames({"x", "y"});
  pla.setType("fd");
  pla.AppendTerm("11", "11");
  // Output x is 1 for both rows and could stand alone; only y, undecided for 00, stops the split.
  // The node must then keep both outputs, not lose x to a separate node.
  pla.AppendTerm("00", "1-");
  Network network({"a", "b"}, {"x", "y"});
  network.AddNode(Node(pla));
  EXPECT_EQ(MessageOf([&] { network.SplitMultiOutputNodes(); }),
            "Runtime Exception: PLA::ToSoPLA: incompletely specified function");
  ASSERT_EQ(network.GetNodeCount(), 1u);
  EXPECT_EQ(Ports(network.GetNodes().front()), "a b -> x y");

  // A cover listing only don't-cares has no single-output form either.
  pla.setType("d");
  Network dontCare({"a", "b"}, {"x", "y"});
  dontCare.AddNode(Node(pla));
  EXPECT_EQ(MessageOf([&] { dontCare.SplitMultiOutputNodes(); }),
            "Runtime Exception: PLA::ToSoPLA: SoPLA cannot be generated");
  EXPECT_EQ(dontCare.GetNodeCount(), 1u);
}

TEST(NetworkMerge, AppendNodesMovesEveryNode) {
  Network network = BlifNetwork(".inputs a b\n.outputs x\n.names a b x\n11 1\n.end\n");
  Network other = BlifNetwork(".inputs x\n.outputs y\n.names x y\n0 1\n.names y w\n1 1\n.end\n");
  Derive(network);
  Derive(other);
  // Only nodes move, and each network keeps its own port lists. The x that was an input of the
  // other network is now driven by the first node here, and y becomes an internal signal.
  network.AppendNodes(other);

  EXPECT_EQ(other.GetNodeCount(), 0u);
  EXPECT_FALSE(other.HasGeneratedSignals());
  EXPECT_FALSE(other.HasNodeIndex());
  EXPECT_EQ(other.GetInputNames(), Strings{"x"});
  ExpectDerivedDataEmpty(network);
  EXPECT_EQ(network.GetInputNames(), (Strings{"a", "b"}));
  EXPECT_EQ(network.GetOutputNames(), Strings{"x"});
  Strings nodes;
  for (const Node& node : network.GetNodes()) nodes.push_back(Ports(node));
  EXPECT_EQ(nodes, (Strings{"a b -> x", "x -> y", "y -> w"}));
  ExpectSignalsRegenerate(network);

  EXPECT_EQ(MessageOf([&] { network.AppendNodes(network); }),
            "Runtime Exception: Network::AppendNodes: A network cannot be appended to itself");
  EXPECT_EQ(network.GetNodeCount(), 3u);
}

}  // namespace
}  // namespace mirewick
