#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <list>
#include <random>
#include <set>
#include <tuple>
#include <utility>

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
using test::Rows;

using Strings = std::vector<std::string>;

// y = a AND b, z = NOT y, plus the constant k = 1 and a latch q <- z.
const char* const kSmall =
    ".model small\n"
    ".inputs a b\n"
    ".outputs z q\n"
    ".names a b y\n11 1\n"
    ".names y z\n0 1\n"
    ".names k\n1\n"
    ".latch z q\n"
    ".end\n";

PLA NamedAnd() { return Cover({"a", "b"}, "y", {"11 1"}); }

TEST(Network, ConstructionForms) {
  const Network empty;
  EXPECT_EQ(empty.GetName(), "");
  EXPECT_EQ(empty.GetNodeCount(), 0u);
  EXPECT_FALSE(empty.AreLevelsValid());
  EXPECT_FALSE(empty.HasGeneratedSignals());

  const Network single(NamedAnd());
  EXPECT_EQ(single.GetInputNames(), (Strings{"a", "b"}));
  EXPECT_EQ(single.GetOutputNames(), Strings{"y"});
  ASSERT_EQ(single.GetNodeCount(), 1u);
  EXPECT_EQ(Rows(single.GetNodes().front().GetPLA()), Strings{"11 1"});

  Network ports({"a", "b"}, {"y"});
  ports.SetName("top");
  ports.AddNode(Node(NamedAnd()));
  const Network header = Network::FromHeader(ports);
  EXPECT_EQ(header.GetName(), "top");
  EXPECT_EQ(header.GetInputNames(), (Strings{"a", "b"}));
  EXPECT_EQ(header.GetOutputNames(), Strings{"y"});
  EXPECT_EQ(header.GetNodeCount(), 0u);
}

TEST(Network, NodeFromSingleOutputCover) {
  SoPLA cover(2, false);
  cover.AppendTerm("11");
  const Node node(cover);
  EXPECT_EQ(node.GetInputs(), 2u);
  EXPECT_EQ(node.GetOutputs(), 1u);
  EXPECT_EQ(Rows(node.GetPLA()), Strings{"11 0"});
  EXPECT_EQ(node.GetIndex(), 0u);
  EXPECT_EQ(node.GetLevel(), 0u);
  EXPECT_EQ(node.GetDelay(), -1.0);
  EXPECT_EQ(node.GetArrival(), -1.0);
  EXPECT_EQ(node.GetMark(), 0);
}

// Analyses write their per-node data at will; a copy of a node or network carries it along, and
// writing back the starting value takes effect like any other.
TEST(Network, NodeScratchData) {
  Node node(NamedAnd());
  EXPECT_TRUE(std::as_const(node).GetValues().empty());
  node.SetLevel(3);
  node.SetDelay(1.5);
  node.SetArrival(2.5);
  node.SetMark(-1);
  node.GetValues() = {1, 0};
  const Node copy = node;
  node.SetLevel(0);
  node.SetDelay(-1.0);
  node.SetMark(0);
  node.GetValues().clear();
  const auto fields = [](const Node& n) {
    return std::make_tuple(n.GetLevel(), n.GetDelay(), n.GetArrival(), n.GetMark(), n.GetValues());
  };
  EXPECT_EQ(fields(node), std::make_tuple(0u, -1.0, 2.5, 0, std::vector<int32_t>{}));
  EXPECT_EQ(fields(copy), std::make_tuple(3u, 1.5, 2.5, -1, std::vector<int32_t>{1, 0}));

  Network network;
  network.AddNode(copy);
  const Network twice = network;
  EXPECT_EQ(fields(twice.GetNodes().front()), fields(copy));
  network.SetMarks(0);
  EXPECT_EQ(network.GetNodes().front().GetMark(), 0);
}

TEST(Network, PortNameAccess) {
  Network network;
  EXPECT_EQ(network.getIName(5), "");
  EXPECT_EQ(network.getOName(5), "");
  network.setIName(2, "c");
  EXPECT_EQ(network.GetInputNames(), (Strings{"", "", "c"}));
  network.setOName(0, "y");
  EXPECT_EQ(network.GetOutputNames(), Strings{"y"});

  // A list that has names never grows.
  const std::pair<std::function<void()>, std::string> failures[] = {
      {[&] { network.getIName(3); }, "Network::getIName: Wrong variable index"},
      {[&] { network.getOName(1); }, "Network::getOName: Wrong variable index"},
      {[&] { network.setIName(5, "x"); }, "Network::setIName: Wrong variable index"},
      {[&] { network.setOName(1, "x"); }, "Network::setOName: Wrong variable index"},
  };
  for (const auto& [action, message] : failures) {
    EXPECT_EQ(MessageOf(action), "Runtime Exception: " + message);
  }
  EXPECT_EQ(network.GetInputCount(), 3u);
  EXPECT_EQ(network.GetOutputCount(), 1u);

  network.AddInput("c");
  EXPECT_EQ(network.GetInputIndex("c"), 2u);
  EXPECT_EQ(network.GetInputIndex("nope"), 4u);
  EXPECT_EQ(network.GetOutputIndex("y"), 0u);
  EXPECT_EQ(network.GetOutputIndex("nope"), 1u);
}

TEST(Network, NodeIndex) {
  Network network;
  EXPECT_EQ(MessageOf([&] { network.GetNodeByIndex(0); }),
            "Runtime Exception: Network::GetNodeByIndex: Wrong index");

  network = BlifNetwork(kSmall);
  EXPECT_FALSE(network.HasNodeIndex());
  const NodePos third = std::next(network.GetNodes().begin(), 2);
  EXPECT_EQ(network.GetNodeIndex(third), 2u);
  EXPECT_TRUE(network.HasNodeIndex());
  EXPECT_EQ(network.GetNodeByIndex(2), third);

  // An existing index is extended by AddNode, so the new node is found at once.
  const NodePos added = network.AddNode(Node(NamedAnd()));
  EXPECT_EQ(added->GetIndex(), 4u);
  EXPECT_EQ(network.GetNodeByIndex(4), added);
  EXPECT_EQ(MessageOf([&] { network.GetNodeByIndex(5); }),
            "Runtime Exception: Network::GetNodeByIndex: Wrong index");
}

TEST(Network, Measures) {
  Network network = BlifNetwork(kSmall);
  EXPECT_EQ(network.GetLatchCount(), 1u);
  EXPECT_EQ(network.GetTermCount(), 3u);       // the latch has no rows
  EXPECT_EQ(network.GetLiteralCount(), 3u);    // "11", "0", "-"
  EXPECT_EQ(network.GetGateInputCount(), 2u);  // only the AND needs a gate
  network.SetMarks(7);
  for (const Node& node : network.GetNodes()) EXPECT_EQ(node.GetMark(), 7);
}

TEST(SignalHash, HashAndChains) {
  EXPECT_EQ(SignalHash::Hash(""), 0u);
  EXPECT_EQ(SignalHash::Hash("a"), 9700u);
  EXPECT_EQ(SignalHash::Hash("k"), 10700u);
  EXPECT_EQ(SignalHash::Hash("ab"), 97u * 100 + 98u * 101);
  // Bytes count as signed: 0xFF is -1, and the sum wraps in 32 bits.
  EXPECT_EQ(SignalHash::Hash("\xff"), static_cast<uint32_t>(-100));

  SignalHash index;
  EXPECT_EQ(index.GetBucketCount(), 1000u);
  EXPECT_EQ(index.Chain("\xff"), 4294967196u % 1000);
  EXPECT_EQ(index.Chain("a"), 700u);
  EXPECT_EQ(index.Chain("k"), 700u);
  EXPECT_FALSE(index.Find("a").first);

  std::list<Signal> signals(3);
  auto first = signals.begin();
  index.Insert("a", first);
  index.Insert("k", std::next(first));
  index.Insert("a", std::next(first, 2));  // a second entry is never found before the first
  EXPECT_EQ(index.GetCount(), 3u);
  EXPECT_EQ(index.Find("a").second, first);
  EXPECT_EQ(index.Find("k").second, std::next(first));
  EXPECT_TRUE(index.Erase("a"));
  EXPECT_EQ(index.Find("a").second, std::next(first, 2));
  EXPECT_FALSE(index.Erase("b"));
  EXPECT_EQ(index.GetCount(), 2u);
  index.Clear();
  EXPECT_EQ(index.GetCount(), 0u);
  EXPECT_FALSE(index.Find("k").first);
}

// The index against the plain chains it stands for: random inserts (repeated names included),
// finds and erases of `nameCount` names give the same answers as walking lists in chain order.
void ExpectAgreesWithPlainChains(const std::string& prefix, int nameCount, unsigned seed) {
  std::list<Signal> signals(50);
  std::vector<SignalPos> positions;
  for (auto it = signals.begin(); it != signals.end(); ++it) positions.push_back(it);
  SignalHash index;
  std::vector<std::list<std::pair<std::string, SignalPos>>> chains(index.GetBucketCount());
  std::mt19937 random(seed);
  for (int step = 0; step < 20000; ++step) {
    const std::string name = prefix + std::to_string(random() % nameCount);
    auto& chain = chains[index.Chain(name)];
    const auto first = std::find_if(chain.begin(), chain.end(),
                                    [&name](const auto& entry) { return entry.first == name; });
    switch (random() % 3) {
      case 0: {
        const SignalPos position = positions[random() % positions.size()];
        index.Insert(name, position);
        chain.emplace_back(name, position);
        break;
      }
      case 1:
        ASSERT_EQ(index.Erase(name), first != chain.end()) << name;
        if (first != chain.end()) chain.erase(first);
        break;
      default: {
        const auto [found, position] = index.Find(name);
        ASSERT_EQ(found, first != chain.end()) << name;
        if (found) {
          EXPECT_EQ(position, first->second) << name;
        }
      }
    }
  }
  std::size_t entries = 0;
  for (const auto& chain : chains) entries += chain.size();
  EXPECT_EQ(index.GetCount(), entries);

  // A copy answers alike, and so does a visit of every entry in order.
  const SignalHash copy = index;
  SignalHash revisited;
  index.ForEach([&revisited](const std::string& name, SignalPos position) {
    revisited.Insert(name, position);
  });
  for (int n = 0; n < nameCount; ++n) {
    const std::string name = prefix + std::to_string(n);
    EXPECT_EQ(copy.Find(name), index.Find(name)) << name;
    EXPECT_EQ(revisited.Find(name), index.Find(name)) << name;
  }
}

TEST(SignalHash, AgreesWithPlainChains) {
  ExpectAgreesWithPlainChains("n", 300, 13);
  // Few names keep the table small and nearly full, so that probe runs often pass its end.
  for (unsigned seed = 1; seed <= 20; ++seed) {
    ExpectAgreesWithPlainChains("s" + std::to_string(seed) + "n", 40, seed);
  }
}

// Names that all have one hash value: raising two bytes by k and lowering the byte between them by
// 2k keeps the sum, as the weights grow by one per position. A BLIF file of such names put them all
// into one chain; loading it and generating its signals must still cost a constant per lookup.
TEST(SignalHash, NamesSharingOneChainStayCheapToFind) {
  const uint32_t count = 20000;
  const std::string base(15, 'n');
  Strings names;
  for (uint32_t code = 0; names.size() < count; ++code) {
    std::string name = base;
    for (uint32_t triple = 0, rest = code; triple < 5; ++triple, rest /= 9) {
      const int k = static_cast<int>(rest % 9) - 4;
      name[3 * triple] = static_cast<char>(name[3 * triple] + k);
      name[3 * triple + 1] = static_cast<char>(name[3 * triple + 1] - 2 * k);
      name[3 * triple + 2] = static_cast<char>(name[3 * triple + 2] + k);
    }
    ASSERT_EQ(SignalHash::Hash(name), SignalHash::Hash(base)) << name;
    names.push_back(name);
  }
  // A chain of buffers through all of them.
  std::string blif = ".inputs " + names[0] + "\n.outputs " + names.back() + "\n";
  for (uint32_t i = 1; i < count; ++i) blif += ".names " + names[i - 1] + " " + names[i] + "\n1 1\n";
  Network network = BlifNetwork(blif);
  network.GenerateSignals();

  const auto probes = [&network, &names] {
    uint64_t total = 0;
    for (const std::string& name : names) total += network.GetSignalIndex().GetProbeLength(name);
    return total;
  };
  ASSERT_EQ(network.GetSignals().size(), count);
  EXPECT_LE(probes(), 3u * count);  // walking the one chain would take count * count / 2
  for (uint32_t i = 1; i < count; i += 997) {
    const auto [found, signal] = network.FindSignal(names[i]);
    ASSERT_TRUE(found);
    EXPECT_EQ(signal->GetName(), names[i]);
    EXPECT_EQ(Ports(*signal->GetDriver().first), names[i - 1] + " -> " + names[i]);
  }

  // Deleting every other node keeps the rest found, as cheaply.
  for (auto node = network.GetNodes().begin(); node != network.GetNodes().end();) {
    node = network.DeleteNode(node);
    if (node != network.GetNodes().end()) ++node;
  }
  EXPECT_EQ(network.GetSignals().size(), count / 2);
  EXPECT_LE(probes(), 3u * count);
  EXPECT_TRUE(network.FindSignal(names[2]).first);
  EXPECT_FALSE(network.FindSignal(names[1]).first);
}

TEST(Network, SignalsFoundByNameShareAChain) {
  Network network({"a", "k"}, {});
  const auto [foundA, a] = network.FindSignal("a");
  const auto [foundK, k] = network.FindSignal("k");
  ASSERT_TRUE(foundA && foundK);
  EXPECT_NE(a, k);
  EXPECT_EQ(a->GetName(), "a");
  EXPECT_EQ(k->GetName(), "k");
  EXPECT_EQ(a->GetNetwork(), &network);
  const auto [foundNone, none] = network.FindSignal("b");
  EXPECT_FALSE(foundNone);
  EXPECT_EQ(none, network.GetSignals().end());
}

TEST(Network, NameQueriesInBothModes) {
  Network network = BlifNetwork(kSmall);
  // Answers of IsPrimaryInput, IsPrimaryOutput, IsConstant, IsLatchOutput and HasSignal as
  // five '0'/'1' characters, without and with generated signals.
  struct Case {
    const char* name;
    const char* without;
    const char* with;
  };
  const Case cases[] = {
      {"a", "10001", "10001"},
      {"z", "01001", "01001"},
      {"y", "00001", "00001"},
      {"k", "00101", "00101"},
      // Without signals the driving node answers; with them a primary output is no latch output.
      {"q", "01011", "01001"},
      // The unnamed input of the constant: without signals no node drives it.
      {"", "00001", "00101"},
      {"nope", "00000", "00000"},
  };
  const auto answers = [&network](const std::string& name) {
    std::string text;
    for (const bool answer :
         {network.IsPrimaryInput(name), network.IsPrimaryOutput(name), network.IsConstant(name),
          network.IsLatchOutput(name), network.HasSignal(name)}) {
      text += answer ? '1' : '0';
    }
    return text;
  };
  for (const Case& c : cases) EXPECT_EQ(answers(c.name), c.without) << '"' << c.name << '"';
  EXPECT_FALSE(network.HasGeneratedSignals());  // the queries generate nothing
  network.GenerateSignals();
  for (const Case& c : cases) EXPECT_EQ(answers(c.name), c.with) << '"' << c.name << '"';

  Network latch = BlifNetwork(".names a b\n1 1\n.latch b q\n.names q z\n1 1\n");
  latch.GenerateSignals();
  EXPECT_TRUE(latch.IsLatchOutput("q"));
}

TEST(Network, PortsWithoutListsFollowTheNodes) {
  // No port lists: a name is an input when no node drives it, an output when no node reads it.
  Network network = BlifNetwork(".names a b y\n11 1\n.names y z\n1 1\n");
  EXPECT_TRUE(network.IsPrimaryInput("a"));
  EXPECT_FALSE(network.IsPrimaryInput("y"));
  EXPECT_TRUE(network.IsPrimaryOutput("z"));
  EXPECT_FALSE(network.IsPrimaryOutput("y"));
  // Generating marks nothing as a port, so the answers change.
  network.GenerateSignals();
  EXPECT_FALSE(network.IsPrimaryInput("a"));
  EXPECT_FALSE(network.IsPrimaryOutput("z"));
}

TEST(Network, SignalPredicates) {
  Network network = BlifNetwork(kSmall);
  const auto signal = [&](const std::string& name) -> const Signal& {
    return *network.FindSignal(name).second;
  };
  EXPECT_TRUE(signal("").IsConstant());
  EXPECT_TRUE(signal("").HasNoDriver());
  EXPECT_TRUE(signal("k").IsConstant());
  EXPECT_TRUE(signal("k").HasNodeDriver());
  EXPECT_FALSE(signal("y").IsConstant());
  EXPECT_FALSE(signal("a").HasNodeDriver());
  EXPECT_FALSE(signal("a").IsConstant());  // a primary input is never constant
  EXPECT_FALSE(signal("q").IsLatchOutput());  // a primary output is not an internal latch output
  EXPECT_FALSE(signal("").IsLatchOutput());   // undriven
}

TEST(Network, AddNodeKeepsGeneratedSignalsCurrent) {
  Network network = BlifNetwork(kSmall);
  network.GenerateSignals();
  network.BuildNodeIndex();
  const NodePos added = network.AddNode(Node(Cover({"z"}, "w")));
  const auto [found, w] = network.FindSignal("w");
  ASSERT_TRUE(found);
  EXPECT_EQ(w->GetDriver().first, added);
  EXPECT_EQ(Fanouts(*network.FindSignal("z").second), (Strings{"q:0", "w:0"}));

  // A second driver of y fails, but the node stays appended and indexed.
  EXPECT_EQ(MessageOf([&] { network.AddNode(Node(NamedAnd())); }),
            "Runtime Exception: Network::GenerateSignals: Multiple net drivers");
  EXPECT_EQ(network.GetNodeCount(), 6u);
  EXPECT_EQ(Ports(*network.GetNodeByIndex(5)), "a b -> y");
  EXPECT_FALSE(network.AreLevelsValid());
}

TEST(Network, AddPortsWithGeneratedSignals) {
  Network network = BlifNetwork(kSmall);
  network.AddInput("y");  // before signals: only the list changes
  EXPECT_TRUE(network.IsPrimaryInput("y"));
  network.GenerateSignals();
  network.AddOutput("y");
  network.AddInput("fresh");
  EXPECT_TRUE(network.FindSignal("y").second->IsOutput());
  EXPECT_TRUE(network.FindSignal("y").second->IsInput());
  EXPECT_TRUE(network.FindSignal("fresh").second->IsInput());
  EXPECT_EQ(Names(network.GetSignals()).back(), "fresh");
}

// Checks that every position the network holds refers to its own lists.
void ExpectOwnPositions(Network& network) {
  std::set<const Node*> nodes;
  for (const Node& node : network.GetNodes()) nodes.insert(&node);
  for (const Signal& signal : network.GetSignals()) {
    EXPECT_EQ(signal.GetNetwork(), &network);
    if (!signal.HasNoDriver()) {
      EXPECT_TRUE(nodes.count(&*signal.GetDriver().first));
    }
    for (const Signal::Fanout& fanout : signal.GetFanouts()) {
      EXPECT_TRUE(nodes.count(&*fanout.first));
    }
    EXPECT_EQ(&*network.FindSignal(signal.GetName()).second, &signal);
  }
  for (uint32_t i = 0; i < network.GetNodeCount(); ++i) {
    EXPECT_TRUE(nodes.count(&*network.GetNodeByIndex(i)));
  }
}

TEST(Network, CopiesAndMovesReferToTheirOwnElements) {
  Network source = BlifNetwork(kSmall);
  source.GenerateSignals();
  source.BuildNodeIndex();
  source.DeleteInput(0);  // the signal of a keeps its input flag: the copy must keep that state

  Network copy(source);
  ExpectOwnPositions(copy);
  EXPECT_EQ(Names(copy.GetSignals()), Names(source.GetSignals()));
  EXPECT_TRUE(copy.FindSignal("a").second->IsInput());
  EXPECT_EQ(Fanouts(*copy.FindSignal("y").second), Strings{"z:0"});
  EXPECT_TRUE(copy.HasNodeIndex());

  // Editing the copy leaves the source alone.
  copy.DeleteNode(copy.GetNodes().begin());
  EXPECT_EQ(source.GetNodeCount(), 4u);
  EXPECT_TRUE(source.FindSignal("y").first);

  Network assigned;
  assigned = source;
  ExpectOwnPositions(assigned);
  EXPECT_EQ(assigned.GetName(), "small");

  Network moved(std::move(assigned));
  ExpectOwnPositions(moved);
  Network moveAssigned;
  moveAssigned = std::move(moved);
  ExpectOwnPositions(moveAssigned);
  EXPECT_EQ(moveAssigned.GetNodeCount(), 4u);
}

}  // namespace
}  // namespace mirewick
