#include <gtest/gtest.h>

#include "mirewick.h"
#include "network/network_fixtures.h"

namespace mirewick {
namespace {

using test::BlifNetwork;
using test::Cover;
using test::Fanouts;
using test::MessageOf;
using test::Names;
using test::Ports;

using Strings = std::vector<std::string>;

// y = f(a, b); z = g(y, a); w = h(y) with w read by nobody and not an output; c is never read.
const char* const kChain =
    ".inputs a b c\n"
    ".outputs z\n"
    ".names a b y\n11 1\n"
    ".names y a z\n1- 1\n"
    ".names y w\n0 1\n";

// FindSignal gives the end position for an unknown name, which must not be dereferenced, so a miss
// throws and fails the test. The lookup also builds the signals when none exist; call it only
// after checking HasGeneratedSignals. The reference is to the network's own signal and lasts only
// until that signal is removed.
const Signal& SignalOf(Network& network, const std::string& name) {
  const auto [found, signal] = network.FindSignal(name);
  if (!found) throw std::runtime_error("no signal " + name);
  return *signal;
}

// Goes by the first output name stored in the nodes, not by the signals, so it still finds a node
// whose output signal was deleted. With two nodes of one output name, the earlier one is returned.
NodePos NodeDriving(Network& network, const std::string& name) {
  for (auto node = network.GetNodes().begin(); node != network.GetNodes().end(); ++node) {
    if (node->GetPLA().getOName(0) == name) return node;
  }
  throw std::runtime_error("no node " + name);
}

TEST(Signals, GenerateListsPortsFirstThenNamesInNodeOrder) {
  Network network = BlifNetwork(kChain);
  network.GenerateSignals();
  // The inputs a, b, c come first, then the output z. The nodes then add only names not yet
  // present: y from the first and w from the third.
  EXPECT_EQ(Names(network.GetSignals()), (Strings{"a", "b", "c", "z", "y", "w"}));
  network.GenerateSignals();  // a second call changes nothing
  EXPECT_EQ(network.GetSignals().size(), 6u);
  EXPECT_EQ(network.GetSignalIndex().GetCount(), 6u);

  const Signal& a = SignalOf(network, "a");
  EXPECT_TRUE(a.IsInput());
  EXPECT_TRUE(a.HasNoDriver());
  // A fanout is written as the reading node's output name and the input position: a is input 0 of
  // y and input 1 of z.
  EXPECT_EQ(Fanouts(a), (Strings{"y:0", "z:1"}));
  const Signal& y = SignalOf(network, "y");
  EXPECT_EQ(y.GetDriver().first, NodeDriving(network, "y"));
  EXPECT_EQ(y.GetDriver().second, 0u);
  EXPECT_EQ(Fanouts(y), (Strings{"z:0", "w:0"}));
  EXPECT_TRUE(SignalOf(network, "z").IsOutput());
  EXPECT_FALSE(SignalOf(network, "y").IsOutput());
  EXPECT_TRUE(network.GetMissingSignals().empty());
}

// Renaming a signal to a name that has one keeps both signals under that name, the older found
// first. Once the older one is deleted, the renamed one is what a lookup of the name finds: it is
// neither the deleted signal nor a new one.
TEST(Signals, RenamedSignalIsFoundOnceTheOlderOfItsNameIsDeleted) {
  Network network = BlifNetwork(kChain);
  network.GenerateSignals();
  const SignalPos renamed = network.FindSignal("c").second;
  network.RenameSignal("c", "w");
  ASSERT_TRUE(network.DeleteSignal("w"));
  const std::size_t signals = network.GetSignals().size();
  EXPECT_EQ(network.FindOrAddSignal("w"), renamed);
  EXPECT_EQ(network.FindSignal("w").second, renamed);
  EXPECT_EQ(network.GetSignals().size(), signals);
}

TEST(Signals, OneDriverPerName) {
  // A primary input that a node drives is accepted.
  Network driven = BlifNetwork(".inputs a\n.names b a\n1 1\n");
  driven.GenerateSignals();
  EXPECT_TRUE(SignalOf(driven, "a").IsInput());
  EXPECT_FALSE(SignalOf(driven, "a").HasNodeDriver());
  EXPECT_FALSE(SignalOf(driven, "a").HasNoDriver());

  const char twiceText[] = ".names a y\n1 1\n.names a z\n1 1\n.names b y\n1 1\n";
  const std::string culprit = "signal y, driven by node 1 and node 3 (in file order)";
  Network twice = BlifNetwork(twiceText);
  EXPECT_EQ(MessageOf([&] { twice.GenerateSignals(); }),
            "Runtime Exception: Network::GenerateSignals: Multiple net drivers");
  EXPECT_EQ(test::CulpritOf([&] { BlifNetwork(twiceText).GenerateSignals(); }), culprit);
  // Comparing with it pairs the nodes of a copy, which fails as generating its signals would.
  Network three = BlifNetwork(".names a y\n1 1\n.names a z\n1 1\n.names b w\n1 1\n");
  EXPECT_EQ(test::CulpritOf([&] { (void)(three == twice); }), culprit);
  // The first driver stays recorded.
  EXPECT_EQ(twice.GetSignalIndex().Find("y").second->GetDriver().first, twice.GetNodes().begin());
}

TEST(Signals, DeleteNodeRemovesItsSignalsAndFanouts) {
  Network network = BlifNetwork(kChain);
  network.GenerateSignals();
  network.BuildNodeIndex();
  const NodePos next = network.DeleteNode(NodeDriving(network, "y"));
  EXPECT_EQ(next, NodeDriving(network, "z"));
  // Removing the first node shifts the place of those behind it, so the index is dropped;
  // GetNodeByIndex(0) below builds it again and finds z.
  EXPECT_FALSE(network.HasNodeIndex());
  EXPECT_FALSE(network.AreLevelsValid());
  EXPECT_FALSE(network.FindSignal("y").first);  // removed although z and w read it
  EXPECT_EQ(Fanouts(SignalOf(network, "a")), Strings{"z:1"});
  EXPECT_TRUE(Fanouts(SignalOf(network, "b")).empty());
  // One entry per reading input, not per name: z and w each read y once, which gives y twice.
  EXPECT_EQ(network.GetMissingSignals(), (Strings{"y", "y"}));
  EXPECT_EQ(network.GetNodeByIndex(0), next);
  EXPECT_NO_THROW(network.Check());

  // The node's output signal went missing before: the signals disagree with the nodes.
  Network damaged = BlifNetwork(kChain);
  // No signals were generated, so the first call has to build them. The second finds y gone, and
  // as the other signals remain, nothing is rebuilt.
  EXPECT_TRUE(damaged.DeleteSignal("y"));
  EXPECT_FALSE(damaged.DeleteSignal("y"));
  EXPECT_EQ(MessageOf([&] { damaged.DeleteNode(NodeDriving(damaged, "y")); }),
            "Runtime Exception: Network::DeleteNode: Inconsistency between signals");
  // The failed call leaves the node in the list.
  EXPECT_EQ(damaged.GetNodeCount(), 3u);
}

TEST(Signals, DeleteNodeThatReadsItsOwnOutput) {
  // Deleting the output signal empties the list; the input lookup must not rebuild it from the
  // node that is going away.
  Network network = BlifNetwork(".names y y\n1 1\n");
  network.GenerateSignals();
  network.DeleteNode(network.GetNodes().begin());
  // y was the only signal, and an empty list counts as not generated.
  EXPECT_FALSE(network.HasGeneratedSignals());
  EXPECT_TRUE(network.GetSignals().empty());
  EXPECT_NO_THROW(network.Check());
}

TEST(Signals, DeleteNodeWithoutSignals) {
  Network network = BlifNetwork(kChain);
  network.DeleteNode(network.GetNodes().begin());
  EXPECT_EQ(network.GetNodeCount(), 2u);
  // Deleting a node does not generate signals as a side effect.
  EXPECT_FALSE(network.HasGeneratedSignals());
}

TEST(Signals, DeletePorts) {
  Network network = BlifNetwork(kChain);
  network.GenerateSignals();
  // Three inputs take the indexes 0 to 2, so 3 is the first one out of range.
  EXPECT_EQ(MessageOf([&] { network.DeleteInput(3); }),
            "Runtime Exception: Network::DeleteInput: index out of range");
  EXPECT_EQ(MessageOf([&] { network.DeleteOutput(1); }),
            "Runtime Exception: Network::DeleteOutput: index out of range");
  network.DeleteInput(1);
  network.DeleteOutput(0);
  EXPECT_EQ(network.GetInputNames(), (Strings{"a", "c"}));
  EXPECT_TRUE(network.GetOutputNames().empty());
  // The signals are not touched.
  EXPECT_TRUE(SignalOf(network, "b").IsInput());
  EXPECT_TRUE(SignalOf(network, "z").IsOutput());
  EXPECT_NO_THROW(network.Check());
}

TEST(Signals, DeleteVoidPorts) {
  Network network = BlifNetwork(
      ".inputs a b c\n.outputs z u y\n.names a b y\n11 1\n.names y a z\n1- 1\n");
  // Inputs are judged by their readers and outputs by their drivers, so y stays an output although
  // z reads it.
  network.DeleteVoidPorts();
  EXPECT_EQ(network.GetInputNames(), (Strings{"a", "b"}));  // nobody reads c
  EXPECT_EQ(network.GetOutputNames(), (Strings{"z", "y"}));  // nobody drives u
  EXPECT_TRUE(network.FindSignal("c").first);              // the signals stay
  EXPECT_NO_THROW(network.Check());

  // An input whose signal is gone fails; inputs before it are already handled.
  Network missing = BlifNetwork(".inputs c b\n.names b y\n1 1\n");
  missing.GenerateSignals();
  missing.DeleteSignal("b");
  EXPECT_EQ(MessageOf([&] { missing.DeleteVoidPorts(); }),
            "Runtime Exception: Network::DeleteVoidPorts: Input signal not found");
  // c, which nobody reads, was dropped before b failed, so the failure does not undo earlier
  // removals.
  EXPECT_EQ(missing.GetInputNames(), Strings{"b"});
}

TEST(Signals, RebuildPortsFromConnectivity) {
  Network network = BlifNetwork(".inputs a\n.outputs a\n.names a b y\n11 1\n.names k\n1\n");
  // The old lists do not count: a was also an output, but y reads it and no node drives it, so it
  // comes back as an input only.
  network.RebuildPorts();
  // Undriven names become inputs (the unnamed input of the constant too), unread ones outputs.
  EXPECT_EQ(network.GetInputNames(), (Strings{"a", "b", ""}));
  EXPECT_EQ(network.GetOutputNames(), (Strings{"y", "k"}));
  EXPECT_TRUE(SignalOf(network, "").IsInput());
  EXPECT_FALSE(SignalOf(network, "a").IsOutput());
  EXPECT_NO_THROW(network.Check());
}

TEST(Signals, RenameSignal) {
  for (const bool generated : {false, true}) {
    Network network = BlifNetwork(kChain);
    if (generated) network.GenerateSignals();
    network.RenameSignal("a", "x");
    EXPECT_EQ(network.GetInputNames(), (Strings{"x", "b", "c"}));
    EXPECT_EQ(Ports(*NodeDriving(network, "y")), "x b -> y");
    EXPECT_EQ(Ports(*NodeDriving(network, "z")), "y x -> z");
    // This has to come before the FindSignal calls, which would generate the signals and hide
    // whether RenameSignal had done so.
    EXPECT_EQ(network.HasGeneratedSignals(), generated);
    EXPECT_TRUE(network.FindSignal("x").first);
    EXPECT_FALSE(network.FindSignal("a").first);
    EXPECT_EQ(Fanouts(SignalOf(network, "x")), (Strings{"y:0", "z:1"}));
    EXPECT_NO_THROW(network.Check());
  }
  // Output names and the output list follow as well.
  Network network = BlifNetwork(kChain);
  network.GenerateSignals();
  network.RenameSignal("z", "out");
  EXPECT_EQ(network.GetOutputNames(), Strings{"out"});
  // The renamed signal keeps its driver and is found under the new name.
  EXPECT_EQ(SignalOf(network, "out").GetDriver().first, NodeDriving(network, "out"));
  EXPECT_NO_THROW(network.Check());
}

TEST(Signals, ReconnectInput) {
  Network network = BlifNetwork(kChain);
  network.GenerateSignals();
  const NodePos z = NodeDriving(network, "z");
  network.ReconnectInput(z, 1, "c");
  EXPECT_EQ(Ports(*z), "y c -> z");
  EXPECT_EQ(Fanouts(SignalOf(network, "a")), Strings{"y:0"});
  EXPECT_EQ(Fanouts(SignalOf(network, "c")), Strings{"z:1"});
  network.ReconnectInput(z, 1, "fresh");  // a new name gets a new signal
  EXPECT_EQ(Fanouts(SignalOf(network, "fresh")), Strings{"z:1"});
  // The signal of c stays in the network without readers.
  EXPECT_TRUE(Fanouts(SignalOf(network, "c")).empty());
  EXPECT_NO_THROW(network.Check());
  // z has two inputs, so position 2 is one too far; the message comes from the PLA, which refuses
  // the name.
  EXPECT_EQ(MessageOf([&] { network.ReconnectInput(z, 2, "a"); }),
            "Runtime Exception: PLA::setIName: Incorrect index");
}

TEST(Signals, ReconnectOutput) {
  Network network = BlifNetwork(kChain);
  network.GenerateSignals();
  const NodePos w = NodeDriving(network, "w");
  network.ReconnectOutput(w, 0, "v");
  EXPECT_EQ(SignalOf(network, "v").GetDriver().first, w);
  EXPECT_TRUE(SignalOf(network, "w").HasNoDriver());
  EXPECT_NO_THROW(network.Check());

  EXPECT_EQ(MessageOf([&] { network.ReconnectOutput(w, 0, "y"); }),
            "Runtime Exception: Network::ReconnectOutput: Multiple net drivers");
  EXPECT_EQ(test::CulpritOf([&] { network.ReconnectOutput(w, 0, "y"); }),
            "signal y, driven by node 1 and node 3 (in file order)");
  // The former signal is gone: the new one is driven, then the failure is reported.
  network.DeleteSignal("y");
  EXPECT_EQ(MessageOf([&] { network.ReconnectOutput(NodeDriving(network, "y"), 0, "u"); }),
            "Runtime Exception: Network::ReconnectOutput: Unknown signal source");
  EXPECT_FALSE(SignalOf(network, "u").HasNoDriver());
}

}  // namespace
}  // namespace mirewick
