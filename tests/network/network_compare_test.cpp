#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "mirewick.h"
#include "network/network_fixtures.h"
#include "network/network_variants.h"

namespace mirewick {
namespace {

using test::BlifNetwork;
using Strings = std::vector<std::string>;
using test::Cover;
using test::MessageOf;
using test::Picture;
using test::RenamedCopy;
using test::ReversedCopy;

// n1 = a AND b, n2 = a OR c, y = n1 XOR n2, z = NOT n2; k is a constant nobody reaches.
const char* const kCircuit =
    ".model c\n.inputs a b c\n.outputs y z\n"
    ".names a b n1\n11 1\n"
    ".names a c n2\n1- 1\n-1 1\n"
    ".names n1 n2 y\n10 1\n01 1\n"
    ".names n2 z\n0 1\n"
    ".names k\n1\n"
    ".end\n";

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// kCircuit with n1 and n2 trading names, and with both under fresh names.
const char* const kSwapped =
    ".model c\n.inputs a b c\n.outputs y z\n"
    ".names a b n2\n11 1\n.names a c n1\n1- 1\n-1 1\n"
    ".names n2 n1 y\n10 1\n01 1\n.names n1 z\n0 1\n.names k\n1\n.end\n";
const char* const kFresh =
    ".model c\n.inputs a b c\n.outputs y z\n"
    ".names a b p\n11 1\n.names a c q\n1- 1\n-1 1\n"
    ".names p q y\n10 1\n01 1\n.names q z\n0 1\n.names k\n1\n.end\n";

// The pairing as a literal walk over every unpaired node of the other network's copy, renaming with
// RenameSignal: the index must give exactly its answers. A node is queued once, a node of the
// other network without a single-output cover is passed over, and a node already driving the name
// is tried first.
bool LiteralPairing(Network& network, const Network& other, bool equalCovers) {
  if (network.GetNodeCount() != other.GetNodeCount() || network.GetInputCount() != other.GetInputCount() ||
      network.GetOutputCount() != other.GetOutputCount()) {
    return false;
  }
  for (const std::string& name : network.GetInputNames()) {
    if (other.GetInputIndex(name) == other.GetInputCount()) return false;
  }
  for (const std::string& name : network.GetOutputNames()) {
    if (other.GetOutputIndex(name) == other.GetOutputCount()) return false;
  }
  Network working(other);
  network.GenerateSignals();
  working.GenerateSignals();
  std::deque<NodePos> queue;
  for (auto node = network.GetNodes().begin(); node != network.GetNodes().end(); ++node) {
    bool ready = true;
    for (const std::string& name : node->GetPLA().getINames()) ready = ready && network.IsPrimaryInput(name);
    if (ready) queue.push_back(node);
  }
  network.SetMarks(0);
  working.SetMarks(0);
  for (const NodePos& node : queue) node->SetMark(2);
  while (!queue.empty()) {
    const NodePos node = queue.front();
    queue.pop_front();
    const std::unique_ptr<SoPLA> x = node->GetPLA().ToSoPLA(0);
    const std::string name = node->GetPLA().getOName(0);
    Node* partner = nullptr;
    std::vector<Node*> order;
    for (Node& candidate : working.GetNodes()) {
      if (candidate.GetPLA().getOName(0) == name) order.insert(order.begin(), &candidate);
      else order.push_back(&candidate);
    }
    for (Node* candidatePos : order) {
      Node& candidate = *candidatePos;
      if (candidate.GetMark() != 0) continue;
      std::unique_ptr<SoPLA> y;
      try {
        y = candidate.GetPLA().ToSoPLA(0);
      } catch (const RuntimeException&) {
        continue;
      }
      if (equalCovers ? *x == *y : x->namesIncluded(*y)) {
        partner = &candidate;
        break;
      }
    }
    if (partner == nullptr) return false;
    partner->SetMark(1);
    if (name != partner->GetPLA().getOName(0)) {
      if (network.IsPrimaryOutput(name) || working.FindSignal(name).first) return false;
      working.RenameSignal(partner->GetPLA().getOName(0), name);
    }
    node->SetMark(1);
    for (const Signal::Fanout& fanout : network.FindSignal(name).second->GetFanouts()) {
      const NodePos reader = fanout.first;
      if (reader->GetMark() != 0) continue;
      bool ready = true;
      for (const std::string& input : reader->GetPLA().getINames()) {
        const Signal& signal = *network.FindSignal(input).second;
        ready = ready && (signal.IsInput() || (!signal.HasNoDriver() && signal.GetDriver().first->GetMark() == 1));
      }
      if (ready) {
        reader->SetMark(2);
        queue.push_back(reader);
      }
    }
  }
  return true;
}

// A small random network with many alike nodes (few cover shapes over few signals), so that the
// first-match order decides which nodes pair and renames meet existing names.
Network RandomNetwork(std::mt19937& random) {
  const Strings shapes[] = {{"11 1"}, {"1- 1", "-1 1"}, {"10 1", "01 1"}, {"00 0"}, {"0 1"}, {"1 1"}};
  Network network({"a", "b", "c"}, {});
  Strings signals = {"a", "b", "c"};
  const int count = 4 + static_cast<int>(random() % 10);
  for (int k = 0; k < count; ++k) {
    const std::string name = "n" + std::to_string(k);
    if (random() % 8 == 0) {
      network.AddNode(Node(Cover({""}, name, {"- 1"})));  // a constant, as BLIF gives it
      network.GetNodes().back().GetPLA().setType(PLAType());
    } else {
      const Strings& rows = shapes[random() % 6];
      const std::size_t width = rows.front().find(' ');
      Strings inputs;
      for (std::size_t i = 0; i < width; ++i) inputs.push_back(signals[random() % signals.size()]);
      PLA pla = Cover(inputs, name, rows);
      pla.setType(rows.front().back() == '0' ? "r" : "f");
      network.AddNode(Node(pla));
    }
    signals.push_back(name);
  }
  for (std::size_t k = 3; k < signals.size(); ++k) {
    if (random() % 3 == 0) network.AddOutput(signals[k]);
  }
  return network;
}

// Another network that may or may not compare equal: shuffled, renamed, with a cover or a name
// changed.
Network RandomVariant(const Network& network, std::mt19937& random) {
  std::vector<Node> nodes(network.GetNodes().begin(), network.GetNodes().end());
  std::shuffle(nodes.begin(), nodes.end(), random);
  Network variant = Network::FromHeader(network);
  for (Node& node : nodes) variant.AddNode(node);
  switch (random() % 5) {
    case 0:
      return test::RenamedCopy(variant);
    case 1: {
      PLA& pla = std::next(variant.GetNodes().begin(), random() % nodes.size())->GetPLA();
      if (pla.getNumTerms() > 0) pla.getTerms().front().setLit(0, random() % 2 ? '1' : '0');
      return variant;
    }
    case 2: {
      const std::string from = "n" + std::to_string(random() % nodes.size());
      const std::string to = "n" + std::to_string(random() % nodes.size());
      variant.RenameSignal(from, "swap");
      variant.RenameSignal(to, from);
      variant.RenameSignal("swap", to);
      return variant;
    }
    default:
      return variant;
  }
}

TEST(NetworkCompare, SameAnswersAsTheLiteralWalk) {
  std::mt19937 random(11);
  int equal = 0;
  for (int round = 0; round < 800; ++round) {
    Network network = RandomNetwork(random);
    const Network other = RandomVariant(network, random);
    for (const bool equalCovers : {true, false}) {
      SCOPED_TRACE(round);
      Network literal = network;
      const bool expected = LiteralPairing(literal, other, equalCovers);
      EXPECT_EQ(equalCovers ? network == other : network.MatchConnectivity(other), expected);
      equal += expected;
    }
  }
  // Both answers occur often enough for the comparison to mean something.
  EXPECT_GT(equal, 150);
  EXPECT_LT(equal, 1450);
}

TEST(NetworkCompare, PairsNodesFromTheInputsForward) {
  struct Case {
    const char* what;
    std::string other;
    bool equal;
    bool connected;
  };
  const Case cases[] = {
      {"the same file", kCircuit, true, true},
      {"internal signals under fresh names", kFresh, true, true},
      {"nodes in another order", Replace(Replace(kCircuit, ".names n2 z\n0 1\n", ""), ".end", ".names n2 z\n0 1\n.end"),
       true, true},
      {"another row set", Replace(kCircuit, ".names a b n1\n11 1", ".names a b n1\n1- 1"), false, true},
      {"a node reading fewer signals", Replace(kCircuit, ".names a b n1\n11 1", ".names a n1\n1 1"), false,
       false},
      {"the unreached constant differs", Replace(kCircuit, ".names k\n1", ".names k\n0"), true, true},
      {"another input name", Replace(kCircuit, ".inputs a b c", ".inputs a b d"), false, false},
      {"one node fewer", Replace(kCircuit, ".names k\n1\n", ""), false, false},
      // The partner of the node driving output y drives w, and y cannot be renamed: it is a port.
      {"an output driven under another name", Replace(kCircuit, ".names n1 n2 y", ".names n1 n2 w"), false,
       false},
      // Pairing n1 (AND) with the other's AND, which drives n2, would rename n2 to n1 while the other
      // network still has a signal n1.
      {"two internal names swapped", kSwapped, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Network network = BlifNetwork(kCircuit);
    const Network other = BlifNetwork(c.other);
    const auto before = Picture(other);
    EXPECT_EQ(network == other, c.equal);
    EXPECT_EQ(network.MatchConnectivity(other), c.connected);
    EXPECT_EQ(Picture(other), before);
  }
}

TEST(NetworkCompare, VariantsOfTheSameNetwork) {
  Network network = BlifNetwork(kCircuit);
  const Network renamed = RenamedCopy(network);
  const Network reversed = ReversedCopy(renamed);
  EXPECT_TRUE(network == network);
  EXPECT_TRUE(network.MatchConnectivity(network));
  for (const Network* other : {&renamed, &reversed}) {
    const auto before = Picture(*other);
    EXPECT_TRUE(network == *other);
    EXPECT_TRUE(network.MatchConnectivity(*other));
    EXPECT_EQ(Picture(*other), before);
  }
  // The compared network's own signals are generated; its marks are scratch.
  EXPECT_TRUE(network.HasGeneratedSignals());

  Network empty;
  EXPECT_TRUE(empty == Network());
  EXPECT_FALSE(network == empty);
  EXPECT_FALSE(empty == network);
}

TEST(NetworkCompare, NodeReadingOneSignalTwiceIsPairedOnce) {
  // y reads n twice, so it appears twice among n's readers; pairing it a second time would look for
  // another partner and find none.
  Network network = BlifNetwork(".inputs a b\n.outputs y\n.names a b n\n11 1\n.names n n y\n11 1\n.end\n");
  EXPECT_TRUE(network == RenamedCopy(network));
  EXPECT_TRUE(network.MatchConnectivity(ReversedCopy(network)));
}

// Networks that a reader makes and that must equal their own copies and their conversions: a node
// reading one signal on two inputs, covers without rows, constants without inputs.
TEST(NetworkCompare, NodesOfEveryShapeEqualTheirCopies) {
  const auto load = [](const std::string& text, void (Network::*reader)(std::istream&, const std::string&)) {
    std::istringstream in(text);
    Network network;
    (network.*reader)(in, "mem");
    return network;
  };
  const auto blif = [&](const std::string& text) { return load(text, &Network::LoadBlif); };
  const struct {
    const char* what;
    Network network;
  } cases[] = {
      {"a node reading a twice", blif(".inputs a b\n.outputs y\n.names a a b y\n10- 1\n.end\n")},
      {"an AND of x and not x", load("aag 3 2 0 1 1\n2\n4\n6\n6 2 3\n", &Network::LoadAAG)},
      {"a cover with inputs and no rows", blif(".inputs a b\n.outputs y\n.names a b y\n.end\n")},
      {"an ESOP term without literals", load(".i 2\n.o 1\n.type esop\n11 1\n-- 1\n.e\n", &Network::LoadEsop)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Network network = c.network;
    EXPECT_TRUE(network == Network(c.network));
    EXPECT_TRUE(network == RenamedCopy(c.network));
    // Through BLIF: a constant without inputs reads back with one unnamed input.
    std::ostringstream text;
    network.SaveBlifHeader(text);
    network.SaveBlif(text);
    text << ".end\n";
    Network converted = blif(text.str());
    EXPECT_TRUE(network == converted);
    EXPECT_TRUE(converted == network);
  }
  // Constants still differ by value.
  Network constant = load(".i 2\n.o 1\n.type esop\n-- 1\n.e\n", &Network::LoadEsop);
  Network zero = constant;
  zero.GetNodes().front().GetPLA().getTerms().front().setOM("0");
  EXPECT_FALSE(constant == zero);
}

TEST(NetworkCompare, TwinNodesPairWithTheirNamesakes) {
  // n1 and n2 are twins (equal covers over the same inputs). In the reversed copy the first twin in
  // list order drives n2; pairing n1 with it would rename n2 to n1, which the copy already has.
  Network network = BlifNetwork(
      ".inputs a b c\n.outputs y z\n.names a b n1\n11 1\n.names a b n2\n11 1\n"
      ".names n1 c y\n11 1\n.names n2 c z\n1- 1\n-1 1\n.end\n");
  EXPECT_TRUE(network == ReversedCopy(network));
  EXPECT_TRUE(network.MatchConnectivity(ReversedCopy(network)));
}

TEST(NetworkCompare, OtherNetworksSignalsAreNotBuiltWhenPortsDiffer) {
  Network network = BlifNetwork(kCircuit);
  const Network other = BlifNetwork(Replace(kCircuit, ".inputs a b c", ".inputs a b d"));
  EXPECT_FALSE(network == other);
  EXPECT_FALSE(network.HasGeneratedSignals());
  EXPECT_FALSE(other.HasGeneratedSignals());
}

TEST(NetworkCompare, Failures) {
  // Names without a signal: the covers were edited behind the signals' back, before or after
  // the network was compiled. The pairing fails when it reaches such a name; the constant k, and m
  // that reads it, are never reached.
  const std::string circuit = Replace(kCircuit, ".names k\n1\n", ".names k\n1\n.names k m\n1 1\n");
  const struct {
    const char* what;
    std::string output;
    void (*edit)(PLA&);
    std::string message;
  } cases[] = {
      {"an input renamed", "n1", [](PLA& pla) { pla.setIName(0, "ghost"); },
       "Runtime Exception: Network::== : Something's wrong"},
      {"an output renamed", "n1", [](PLA& pla) { pla.setOName(0, "ghost"); },
       "Runtime Exception: Network::== : Something's wrong"},
      {"an unreached output renamed", "k", [](PLA& pla) { pla.setOName(0, "ghost"); }, test::kNoException},
  };
  for (const auto& c : cases) {
    for (const bool compiled : {false, true}) {
      SCOPED_TRACE(c.what);
      Network network = BlifNetwork(circuit);
      network.GenerateSignals();
      if (compiled) network.GetView();
      c.edit(network.FindDriver(c.output).second->GetPLA());
      EXPECT_EQ(MessageOf([&] { EXPECT_TRUE(network == BlifNetwork(circuit)); }), c.message);
    }
  }
}

TEST(NetworkCompare, NodesWithoutSingleOutputCoverAreNeverPartners) {
  // A constant read from BLIF has a row but no cover type. Wherever it stands in the other
  // network's list, it is passed over instead of failing the comparison.
  const std::string constantFirst = ".inputs a b\n.outputs y\n.names k\n1\n.names a b y\n11 1\n.end\n";
  Network network = BlifNetwork(".inputs a b\n.outputs y\n.names a b y\n11 1\n.names k\n1\n.end\n");
  EXPECT_TRUE(network == BlifNetwork(constantFirst));
  EXPECT_TRUE(network.MatchConnectivity(BlifNetwork(constantFirst)));

  // A reached node without one cannot be compared.
  PLA dontCare = Cover({"a", "b"}, "y", {"11 1"});
  dontCare.setType("d");
  Network own({"a", "b"}, {"y"});
  own.AddNode(Node(dontCare));
  EXPECT_EQ(MessageOf([&] { (void)(own == own); }),
            "Runtime Exception: PLA::ToSoPLA: SoPLA cannot be generated");
}


std::vector<int32_t> Marks(const Network& network) {
  std::vector<int32_t> marks;
  for (const Node& node : network.GetNodes()) marks.push_back(node.GetMark());
  return marks;
}

// On real circuits too the index answers as the literal walk does, for both tests, against the
// circuit itself, a renamed copy, a reversed copy and a renamed, reversed copy. The connectivity
// match often fails on renamed copies: a node is taken by the first unpaired node in list order
// that reads at least its inputs, which may be a reader of more signals than its true partner.
TEST(NetworkCompareCircuits, SameAnswersAsTheLiteralWalk) {
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  for (const char* name : {"c17.bench", "c432.bench", "c1908.bench"}) {
    SCOPED_TRACE(name);
    const Network network = test::LoadCircuit(iscas / name);
    const Network renamed = RenamedCopy(network);
    for (const Network& other : {network, renamed, ReversedCopy(network), ReversedCopy(renamed)}) {
      for (const bool equalCovers : {true, false}) {
        Network indexed = network;
        Network literal = network;
        EXPECT_EQ(equalCovers ? indexed == other : indexed.MatchConnectivity(other),
                  LiteralPairing(literal, other, equalCovers));
        // The marks tell how far the pairing got: paired, still queued or never reached.
        EXPECT_EQ(Marks(indexed), Marks(literal));
      }
    }
  }
  // As the first match gives it: the inverter N417 of N393 is taken by N416, an eight-input gate
  // that comes first in list order and reads N393 too; N416 then finds no partner left.
  Network c432 = test::LoadCircuit(iscas / "c432.bench");
  EXPECT_FALSE(c432.MatchConnectivity(RenamedCopy(c432)));
}

}  // namespace
}  // namespace mirewick
