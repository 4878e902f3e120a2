#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "mirewick.h"
#include "network/network_fixtures.h"

namespace mirewick {
namespace {

using test::BlifNetwork;
using test::Cover;

using Strings = std::vector<std::string>;
using V = NetworkView;

// The first output name of the node with this id, or "-" for a marker.
std::string Driver(const NetworkView& view, uint32_t entry) {
  if (!V::IsNet(entry)) return entry == V::kNoSignal ? "none" : entry == V::kUndriven ? "undriven" : "other";
  if (view.IsInputNet(entry)) return "pi" + std::to_string(entry);
  const Node& node = view.NodeAt(view.DriverOf(entry));
  return node.GetPLA().getOName(view.OutputIndexOf(entry));
}

Strings Fanin(const NetworkView& view, uint32_t node) {
  Strings names;
  for (const uint32_t* in = view.FaninBegin(node); in != view.FaninEnd(node); ++in) names.push_back(Driver(view, *in));
  return names;
}

TEST(NetworkView, NetsFaninsFanoutsAndPorts) {
  Network network = BlifNetwork(
      ".inputs a b\n.outputs y z b w\n"
      ".names a b t\n11 1\n"
      ".names k\n1\n"        // a constant: one unnamed input
      ".names t k y\n11 1\n"
      ".names t a z\n1- 1\n");
  PLA pair(2, 2);
  pair.setINames({"z", "y"});
  pair.setOName(0, "p");
  pair.setOName(1, "q");
  pair.AppendTerm("11", "11");
  network.AddNode(Node(pair));
  const NetworkView& view = network.GetView();

  ASSERT_EQ(view.NodeCount(), 5u);
  EXPECT_EQ(view.InputCount(), 2u);
  EXPECT_EQ(view.NetCount(), 2u + 4 + 2);
  EXPECT_EQ(view.OutputNet(0), 2u);
  EXPECT_EQ(view.OutputNet(4), 6u);
  EXPECT_EQ(view.OutputNet(5), 8u);
  EXPECT_EQ(view.OutputIndexOf(7), 1u);
  EXPECT_EQ(Fanin(view, 0), (Strings{"pi0", "pi1"}));
  EXPECT_EQ(Fanin(view, 1), Strings{"undriven"});
  EXPECT_EQ(Fanin(view, 2), (Strings{"t", "k"}));
  EXPECT_EQ(Fanin(view, 4), (Strings{"z", "y"}));
  // t is read by y (input 0) and z (input 0), in the signal's order.
  std::vector<std::pair<uint32_t, uint32_t>> readers;
  for (auto r = view.FanoutBegin(2); r != view.FanoutEnd(2); ++r) readers.emplace_back(r->node, r->input);
  EXPECT_EQ(readers, (std::vector<std::pair<uint32_t, uint32_t>>{{2, 0}, {3, 0}}));
  EXPECT_EQ(view.FanoutEnd(0) - view.FanoutBegin(0), 2);  // a: t and z
  // y and z are outputs, b passes straight through, w is driven by nothing.
  EXPECT_EQ(view.OutputNets(), (std::vector<uint32_t>{4, 5, 1, V::kUndrivenOutput}));
  EXPECT_TRUE(view.IsOutputSignal(4));
  EXPECT_FALSE(view.IsOutputSignal(2));
  EXPECT_FALSE(view.HasCombinationalLoop());
  EXPECT_EQ(&view.NodeAt(3), &*network.GetNodeByIndex(3));
  EXPECT_EQ(view.NodeAt(3).GetIndex(), 3u);

  // Deleting z's node leaves p's first input reading nothing.
  network.DeleteNode(network.GetNodeByIndex(3));
  EXPECT_EQ(Fanin(network.GetView(), 3), (Strings{"none", "y"}));
}

TEST(NetworkView, OrderCutsFlipFlopsAndFlagsLoops) {
  Network network = BlifNetwork(
      ".inputs a\n.outputs y z\n"
      ".names s z\n1 1\n"  // reads a flip-flop that comes later
      ".latch k s\n"
      ".names a k\n1 1\n"
      ".names p y\n1 1\n"
      ".names y p\n1 1\n");  // y and p feed each other
  const NetworkView& view = network.GetView();
  EXPECT_EQ(view.Order(), (std::vector<uint32_t>{0, 2, 1, 3, 4}));
  EXPECT_TRUE(view.IsLatch(1));
  EXPECT_FALSE(view.IsLatch(0));
  EXPECT_TRUE(view.HasCombinationalLoop());
  network.DeleteNode(network.GetNodeByIndex(4));
  EXPECT_FALSE(network.GetView().HasCombinationalLoop());
}

// Everything the analyses answer, exceptions included, as text: what must not depend on whether
// a view was built before the last edit.
std::string Report(Network& network) {
  std::ostringstream out;
  const auto attempt = [&out](const char* what, const std::function<void()>& run) {
    out << what << ": ";
    try {
      run();
    } catch (const CException& e) {
      out << "throws " << e.GetMessage();
    }
    out << "\n";
  };
  std::mt19937 random(3);
  for (int round = 0; round < 6; ++round) {
    std::string vector;
    for (uint32_t i = 0; i < network.GetInputCount(); ++i) vector += "01-"[random() % 3];
    const Cube input(vector);
    attempt("simulate", [&] {
      for (int32_t v : network.Simulate(input)) out << v;
    });
    // What the nodes keep, also when the simulation failed part-way.
    for (const Node& node : network.GetNodes()) {
      for (int32_t v : node.GetValues()) out << v;
      out << "@" << node.GetLevel() << " ";
    }
    attempt("signals", [&] {
      const std::vector<int32_t> values = network.Simulate(input, nullptr, true);
      const Strings names = network.GetInternalSignalNames();
      std::map<std::string, int32_t> byName;
      for (std::size_t k = 0; k < names.size() && k < values.size(); ++k) byName[names[k]] = values[k];
      for (const auto& [name, value] : byName) out << name << "=" << value << " ";
      for (const Node& node : network.GetNodes()) out << node.GetLevel();
    });
  }
  attempt("delay", [&] {
    out << network.GetDelay(1) << " ";
    for (const Node& node : network.GetNodes()) out << node.GetArrival() << " ";
  });
  attempt("order", [&] {
    for (NodePos node : network.GetTopologicalOrder()) out << node->GetIndex() << " ";
  });
  attempt("components", [&] { out << network.GetComponents(); });
  return out.str();
}

const char* const kCircuit =
    ".model m\n.inputs a b c d\n.outputs y z w v r\n"
    ".names a b t\n11 1\n"
    ".names t c y\n1- 1\n-1 1\n"
    ".names t u z\n10 1\n"
    ".names u\n1\n"
    ".names y d q\n01 1\n"
    ".latch q r\n"
    ".names y c w\n11 1\n"
    ".names d v\n0 1\n";

// One way to change the network through its interface.
struct Edit {
  const char* name;
  std::function<void(Network&)> apply;
  // The edit keeps the signals in step with the names, so a fresh load agrees with the network.
  bool fresh = true;
};

NodePos NodeOf(Network& network, const std::string& output) { return network.FindDriver(output).second; }

// A cover as the BLIF reader makes it, type included.
PLA Read(const std::string& names) { return BlifNetwork(names).GetNodes().front().GetPLA(); }

TEST(NetworkView, NoEditLeavesAnAnalysisReadingTheOldView) {
  const std::vector<Edit> edits = {
      {"AddNode", [](Network& n) { n.AddNode(Node(Read(".names a y e\n11 1\n"))); n.AddOutput("e"); }},
      {"DeleteNode", [](Network& n) { n.DeleteNode(NodeOf(n, "t")); }},
      {"DeleteInput", [](Network& n) { n.DeleteInput(1); }, false},
      {"DeleteOutput", [](Network& n) { n.DeleteOutput(0); }, false},
      {"DeleteVoidPorts", [](Network& n) { n.AddInput("spare"); n.DeleteVoidPorts(); }},
      // The unnamed input of the constant becomes a primary input, which no file can name.
      {"RebuildPorts", [](Network& n) { n.RebuildPorts(); }, false},
      {"RenameSignal", [](Network& n) { n.RenameSignal("b", "bb"); }},
      {"ReconnectInput", [](Network& n) { n.ReconnectInput(NodeOf(n, "z"), 0, "d"); }},
      {"ReconnectOutput", [](Network& n) { n.ReconnectOutput(NodeOf(n, "v"), 0, "v2"); }},
      {"MergeNodes", [](Network& n) { n.MergeNodes(NodeOf(n, "y"), NodeOf(n, "z")); }},
      {"SplitMultiOutputNodes",
       [](Network& n) {
         n.MergeNodes(NodeOf(n, "y"), NodeOf(n, "v"));
         n.GetView();
         n.SplitMultiOutputNodes();
       }},
      {"AppendNodes",
       [](Network& n) {
         Network other = BlifNetwork(".inputs a\n.outputs g\n.names a g\n0 1\n");
         n.AppendNodes(other);
       }},
      {"Decomplement", [](Network& n) { n.Decomplement(); }},
      {"SetPLA", [](Network& n) { NodeOf(n, "t")->SetPLA(Read(".names a b t\n00 1\n")); }},
      {"rows edited", [](Network& n) { NodeOf(n, "t")->GetPLA() = Read(".names a b t\n-- 1\n"); }},
      // A flip-flop flag is structure, like the ports: the order depends on it.
      {"flip-flop flag",
       [](Network& n) {
         NodeOf(n, "r")->GetPLA().setDFF(false);
         n.ClearSignals();
       },
       false},
      {"ports renamed, signals cleared",
       [](Network& n) {
         NodeOf(n, "z")->GetPLA().setIName(0, "c");
         n.ClearSignals();
       }},
      {"fan-out edited by hand",
       [](Network& n) {
         NodePos z = NodeOf(n, "z");
         z->GetPLA().setIName(0, "c");
         std::vector<Signal::Fanout>& readers = n.FindSignal("t").second->GetFanouts();
         readers.erase(std::find(readers.begin(), readers.end(), Signal::Fanout(z, 0)));
         n.FindSignal("c").second->GetFanouts().emplace_back(z, 0);
       }},
      {"setIName", [](Network& n) { n.setIName(0, "x"); }, false},
      {"setOName", [](Network& n) { n.setOName(1, "t"); }, false},
      {"AddInput", [](Network& n) { n.AddInput("u"); }},
      {"DeleteSignal", [](Network& n) { n.DeleteSignal("u"); }},
      {"FindOrAddSignal",
       [](Network& n) {
         n.DeleteNode(NodeOf(n, "t"));
         n.GetView();
         n.FindOrAddSignal("t");
       },
       false},
      {"LoadBlif",
       [](Network& n) {
         std::istringstream in(".inputs a\n.outputs y\n.names a y\n0 1\n");
         n.LoadBlif(in, "other.blif");
       }},
      {"copy assignment", [](Network& n) { n = BlifNetwork(".inputs a b\n.outputs y\n.names a b y\n11 1\n"); }},
      {"Clear", [](Network& n) { n.Clear(); }},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    Network network = BlifNetwork(kCircuit);
    Report(network);
    edit.apply(network);
    // A copy has the same nodes, ports and signals and compiles its own view.
    Network copy(network);
    const std::string after = Report(network);
    EXPECT_EQ(after, Report(copy));
    // Where the signals describe the names, a fresh load of the edited network agrees too.
    const auto& nodes = network.GetNodes();
    const bool single = std::all_of(nodes.begin(), nodes.end(), [](const Node& node) { return node.GetOutputs() == 1; });
    if (!edit.fresh || !single || !network.GetMissingSignals().empty()) continue;
    EXPECT_NO_THROW(network.Check());
    std::ostringstream text;
    network.SaveBlifHeader(text);
    network.SaveBlif(text);
    text << ".end\n";
    Network fresh = BlifNetwork(text.str());
    ASSERT_EQ(fresh.GetNodeCount(), network.GetNodeCount()) << text.str();
    EXPECT_EQ(after, Report(fresh)) << text.str();
  }
}

TEST(NetworkView, MovedNetworksKeepTheirViews) {
  Network network = BlifNetwork(kCircuit);
  const std::string before = Report(network);
  network.GetView();
  Network moved(std::move(network));
  EXPECT_EQ(&moved.GetView().NodeAt(0), &moved.GetNodes().front());
  EXPECT_EQ(Report(moved), before);
}

}  // namespace
}  // namespace mirewick
