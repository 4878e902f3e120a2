#include <gtest/gtest.h>

#include "analysis/analysis_fixtures.h"
#include "mirewick.h"
#include "network/network_fixtures.h"

namespace mirewick {
namespace {

using test::BlifNetwork;
using test::MessageOf;
using test::NodeDriving;
using test::Ports;

using Strings = std::vector<std::string>;

Strings Describe(const Network& network) {
  Strings lines{"in:"};
  for (const std::string& name : network.GetInputNames()) lines.front() += " " + name;
  lines.push_back("out:");
  for (const std::string& name : network.GetOutputNames()) lines.back() += " " + name;
  for (const Node& node : network.GetNodes()) lines.push_back(Ports(node));
  return lines;
}

SignalPos SignalOf(Network& network, const std::string& name) { return network.FindSignal(name).second; }

TEST(Components, CountsAndNumbers) {
  struct Case {
    const char* blif;
    uint32_t count;
    std::vector<uint32_t> numbers;
  };
  const Case cases[] = {
      {"", 0, {}},
      // Two circuits over disjoint inputs, numbered in the order of their first inputs.
      {".inputs a b c\n.names c y\n1 1\n.names a b t\n11 1\n.names t z\n0 1\n", 2, {2, 1, 1}},
      // Two gates that share only an input.
      {".inputs a b c\n.names a b y\n11 1\n.names a c z\n11 1\n", 1, {1, 1}},
      // Constants, however many, share one number; so does the logic only they feed.
      {".names k\n1\n.names j\n0\n.names k j y\n11 1\n.names m\n1\n", 1, {1, 1, 1, 1}},
      {".inputs a\n.names k\n1\n.names a y\n1 1\n.names k z\n1 1\n", 2, {2, 1, 2}},
  };
  for (const Case& c : cases) {
    Network network = BlifNetwork(c.blif);
    EXPECT_EQ(network.GetComponents(), c.count) << c.blif;
    EXPECT_EQ(network.GetComponentNumbers(), c.numbers) << c.blif;
  }
}

TEST(Components, Failures) {
  Network network = BlifNetwork(".inputs a\n.outputs y\n.names a t\n1 1\n.names t y\n1 1\n");
  network.GenerateSignals();
  network.DeleteNode(network.GetNodes().begin());
  EXPECT_EQ(MessageOf<RuntimeException>([&] { network.GetComponents(); }),
            "Runtime Exception: Network::GetComponents: Something's wrong - node input not found");
  network.AddInput("ghost");
  network.DeleteSignal("ghost");
  EXPECT_EQ(MessageOf<RuntimeException>([&] { network.GetComponents(); }),
            "Runtime Exception: Network::GetComponents: Something's wrong - input not found");
}

// s feeds D (output y, a primary output) and E (output z, also a primary output), and E reads y.
const char kCones[] =
    ".inputs a b c d\n.outputs y z w\n"
    ".names a b s\n11 1\n"
    ".names s y\n0 1\n"          // D
    ".names s y c z\n111 1\n"    // E
    ".names c d w\n11 1\n"       // beside the cones
    ".names d v\n1 1\n.names v s u\n11 1\n.names u q\n1 1\n";  // s also reaches u, which reaches no output

TEST(Cones, ExtractConesCopiesReachedOutputsWithTheirFanIn) {
  Network network = BlifNetwork(kCones);
  network.SetName("top");
  const std::unique_ptr<Network> cones = network.ExtractCones(SignalOf(network, "s"));
  EXPECT_EQ(cones->GetName(), "top");
  // D and E once each, then the fan-in; y is read inside and is no output. The ports follow the
  // new network's signal order (outputs before inputs, node by node).
  EXPECT_EQ(Describe(*cones), (Strings{"in: c a b", "out: z", "s -> y", "s y c -> z", "a b -> s"}));

  // Through the branch E only: D is still copied, as part of z's fan-in.
  const std::unique_ptr<Network> branch =
      network.ExtractCones(SignalOf(network, "s"), &*NodeDriving(network, "z"));
  EXPECT_EQ(Describe(*branch), (Strings{"in: c a b", "out: z", "s y c -> z", "a b -> s", "s -> y"}));

  // The signal is itself an output: its driver comes first.
  const std::unique_ptr<Network> own = network.ExtractCones(SignalOf(network, "y"));
  EXPECT_EQ(Describe(*own), (Strings{"in: c a b", "out: z", "s -> y", "s y c -> z", "a b -> s"}));
  EXPECT_EQ(network.GetNodeCount(), 7u);  // the source keeps its nodes
}

TEST(Cones, ExtractFanoutCone) {
  Network network = BlifNetwork(kCones);
  EXPECT_EQ(Describe(*network.ExtractFanoutCone(SignalOf(network, "s"))),
            (Strings{"in: s c v", "out: z q", "s -> y", "s y c -> z", "v s -> u", "u -> q"}));
  EXPECT_EQ(Describe(*network.ExtractFanoutCone(SignalOf(network, "s"), &*NodeDriving(network, "u"))),
            (Strings{"in: v s", "out: q", "v s -> u", "u -> q"}));
}

TEST(Cones, ExtractTFI) {
  Network network = BlifNetwork(kCones);
  EXPECT_EQ(Describe(*network.ExtractTFI(SignalOf(network, "z"))),
            (Strings{"in: c a b", "out: z", "s y c -> z", "a b -> s", "s -> y"}));
  EXPECT_EQ(Describe(*network.ExtractTFI(SignalOf(network, "s"))), (Strings{"in: a b", "out: s", "a b -> s"}));
}

TEST(Cones, RefusedStarts) {
  Network network = BlifNetwork(kCones);
  // A primary input has no driver to start the fan-in from; an undriven output neither.
  EXPECT_EQ(MessageOf<RuntimeException>([&] { network.ExtractTFI(SignalOf(network, "a")); }),
            "Runtime Exception: Network::ExtractTFI: Signal without driver: a");
  Network undriven = BlifNetwork(".inputs a\n.outputs z y\n.names a y\n1 1\n");
  EXPECT_EQ(MessageOf<RuntimeException>([&] { undriven.ExtractCones(SignalOf(undriven, "z")); }),
            "Runtime Exception: Network::ExtractCones: Signal without driver: z");
  // A primary input that is no output: its cones start from its readers.
  EXPECT_EQ(network.ExtractCones(SignalOf(network, "d"))->GetOutputNames(), (Strings{"w"}));

  Network other = BlifNetwork(kCones);
  EXPECT_EQ(MessageOf<RuntimeException>([&] { network.ExtractCones(SignalOf(other, "s")); }),
            "Runtime Exception: Network::ExtractCones: Signal is not in this network");
  EXPECT_EQ(MessageOf<RuntimeException>([&] { network.ExtractTFI(network.GetSignals().end()); }),
            "Runtime Exception: Network::ExtractTFI: Signal is not in this network");
  EXPECT_EQ(MessageOf<RuntimeException>(
                [&] { network.ExtractFanoutCone(SignalOf(network, "s"), &*NodeDriving(network, "w")); }),
            "Runtime Exception: Network::ExtractCones: The branch does not read s");

  // The signal of y went with its driver; E still reads it.
  network.DeleteNode(NodeDriving(network, "y"));
  EXPECT_EQ(MessageOf<RuntimeException>([&] { network.ExtractTFI(SignalOf(network, "z")); }),
            "Runtime Exception: Network::ExtractTFI: Signal not found");
  EXPECT_EQ(MessageOf<RuntimeException>([&] { network.ExtractCones(SignalOf(network, "s")); }),
            "Runtime Exception: Network::ExtractCones: Signal not found");
}

}  // namespace
}  // namespace mirewick
