// Hierarchical BLIF: instances of the models that follow the first one, flattened.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cube/cube.h"
#include "network/library_gates.h"
#include "network/network.h"
#include "network/network_fixtures.h"
#include "support/messages.h"

namespace mirewick {
namespace {

using Strings = std::vector<std::string>;

// Keeps the order of the nodes, so the expectations below also fix the order in which flattening
// emits them.
Strings NodePorts(const Network& network) {
  Strings ports;
  for (const Node& node : network.GetNodes()) ports.push_back(test::Ports(node));
  return ports;
}

// A half adder used twice in a full adder, the second instance named by .cname, with the lines
// yosys and berkeley-abc add around cells.
constexpr const char* kFullAdder =
    ".model fa\n.inputs a b c\n.outputs s co\n"
    ".subckt ha x=a y=b s=t c=c1\n.cname first\n.attr src \"fa.v:3\"\n"
    ".subckt ha x=t y=c s=s c=c2\n"
    ".names c1 c2 co\n1- 1\n-1 1\n"
    ".end\n"
    "\n.model ha\n.inputs x y\n.outputs s c\n"
    ".names x y s\n10 1\n01 1\n.param WIDTH 1\n"
    ".subckt and2 p=x q=y r=c\n"
    ".end\n"
    ".model and2\n.inputs p q\n.outputs r\n.names p q n\n11 1\n.conn n r\n.end\n";

TEST(BlifHierarchy, InstancesAreFlattenedWithHierarchicalNames) {
  Network network = test::BlifNetwork(kFullAdder);
  network.Check();
  EXPECT_EQ(network.GetName(), "fa");
  // The top model's own cover comes first, then the instances in file order. Ports take the net of
  // the caller, through both levels: r of and2 is c of ha, which is c1 in the first instance.
  // Inner signals get the instance path as prefix. The second ha is ha_1 although the first one
  // has a name of its own, and and2 starts again at 0 inside each ha.
  EXPECT_EQ(NodePorts(network), (Strings{"c1 c2 -> co", "a b -> t", "a b -> first.and2_0.n", "first.and2_0.n -> c1",
                                         "t c -> s", "t c -> ha_1.and2_0.n", "ha_1.and2_0.n -> c2"}));
  // Runs through all eight input patterns, with bit 0 of j as a. For j = 3 the pattern is "110",
  // so the sum is 0 and the carry is 1.
  for (uint32_t j = 0; j < 8; ++j) {
    const bool a = j & 1, b = j & 2, c = j & 4;
    std::string bits = {a ? '1' : '0', b ? '1' : '0', c ? '1' : '0'};
    EXPECT_EQ(network.Simulate(Cube(bits)), (std::vector<int32_t>{a ^ b ^ c, (a + b + c) >= 2})) << bits;
  }
  // An unconnected port of an instance is a signal of the instance's own.
  Network open = test::BlifNetwork(
      ".model top\n.inputs a\n.outputs y\n.subckt inv i=a\n.end\n.model inv\n.inputs i\n.outputs o\n"
      ".names i o\n0 1\n.end\n");
  // Port o is left open, so the inverter drives inv_0.o and not the top's y.
  EXPECT_EQ(NodePorts(open), Strings{"a -> inv_0.o"});
}

// The $_DFFE_PP_ cell needs no .model in the file, unlike an ordinary .subckt name, and is noted
// in the same list as a .gate line.
TEST(BlifHierarchy, YosysCellsAsInstancesAreNotedGates) {
  std::vector<GateUse> gates;
  Network network;
  std::istringstream in(
      ".model top\n.inputs c d e\n.outputs q\n.subckt $_DFFE_PP_ C=c D=d E=e Q=q\n.subckt cell x=d\n.end\n"
      ".model cell\n.inputs x\n.outputs y\n.gate $_NOT_ A=x Y=y\n.end\n");
  network.LoadBlif(in, "top.blif", &gates);
  ASSERT_EQ(gates.size(), 2u);
  EXPECT_EQ(gates[0].line, 4u);
  // The pins keep the formal names in the order written, while the node carries the nets connected
  // to them.
  EXPECT_EQ(gates[0].pins, (Strings{"C", "D", "E", "Q"}));
  EXPECT_EQ(test::Ports(*gates[0].node), "c d e -> q");
  // A gate of an instantiated model keeps its own line.
  EXPECT_EQ(gates[1].line, 10u);
  EXPECT_EQ(test::Ports(*gates[1].node), "d -> cell_0.y");
}

TEST(BlifHierarchy, BadHierarchiesAreErrorsAtTheSubcktLine) {
  const std::string inverter = ".model inv\n.inputs i\n.outputs o\n.names i o\n0 1\n.end\n";
  struct Case {
    std::string text;
    std::string message;
    uint64_t line;
  };
  std::string deep = ".model m0\n.inputs a\n.outputs y\n.subckt m1 a=a y=y\n.end\n";
  for (int k = 1; k < 70; ++k) {
    deep += ".model m" + std::to_string(k) + "\n.inputs a\n.outputs y\n.subckt m" + std::to_string(k + 1) +
            " a=a y=y\n.end\n";
  }
  deep += ".model m70\n.inputs a\n.outputs y\n.names a y\n1 1\n.end\n";
  // Each model instantiates the next one twice: 2^40 nodes from a few lines.
  std::string doubling = ".model d0\n.inputs a\n.outputs y\n.subckt d1 a=a\n.subckt d1 a=a\n.end\n";
  // From d1 on, a model has one node plus two instances of the next. The nesting of 40 stays below
  // the depth limit of 64, so it is the node limit that must stop the expansion.
  for (int k = 1; k < 40; ++k) {
    doubling += ".model d" + std::to_string(k) + "\n.inputs a\n.outputs y\n.names a y\n1 1\n.subckt d" +
                std::to_string(k + 1) + " a=a\n.subckt d" + std::to_string(k + 1) + " a=a\n.end\n";
  }
  doubling += ".model d40\n.inputs a\n.outputs y\n.names a y\n1 1\n.end\n";
  const Case cases[] = {
      {".model top\n.inputs a\n.outputs y\n.subckt nand2 A=a B=a Y=y\n.end\n" + inverter,
       "Network::LoadBlif: .subckt of model 'nand2', which is not in the file", 4},
      {".model top\n.inputs a\n.outputs y\n.subckt inv i=a z=y\n.end\n" + inverter,
       "Network::LoadBlif: model 'inv' has no port 'z'", 4},
      {".model top\n.inputs a\n.outputs y\n.subckt inv i=a i=y\n.end\n" + inverter,
       "Network::LoadBlif: .subckt of model 'inv' connects port 'i' twice", 4},
      {".model top\n.inputs a\n.outputs y\n.subckt loop a=a y=y\n.end\n"
       ".model loop\n.inputs a\n.outputs y\n.names a b\n1 1\n.subckt loop a=b y=y\n.end\n",
       "Network::LoadBlif: model 'loop' instantiates itself", 11},
      {".model top\n.inputs a\n.outputs y\n.subckt p a=a y=y\n.end\n"
       ".model p\n.inputs a\n.outputs y\n.subckt q a=a y=y\n.end\n"
       ".model q\n.inputs a\n.outputs y\n.subckt p a=a y=y\n.end\n",
       "Network::LoadBlif: model 'p' instantiates itself", 14},
      {deep, "Network::LoadBlif: .subckt nesting deeper than 64 levels", 4 + 5 * 64},
      {doubling, "Network::LoadBlif: flattening gives more than 4194304 nodes", 4},
      {".model top\n.inputs a\n.outputs y\n.subckt inv i=a o=y\n.end\n" + inverter + inverter,
       "Network::LoadBlif: model 'inv' is defined twice", 12},
  };
  // The expected line is where the hierarchy goes wrong: for the cycle through p and q it is the
  // .subckt in q that returns to p, and for the repeated model it is the second .model line, 5 + 6
  // + 1 = 12.
  for (const Case& c : cases) {
    const test::ParseFailure failure = test::ParseFailureOf([&] { test::BlifNetwork(c.text); });
    EXPECT_EQ(failure.message, "I/O Exception: " + c.message);
    EXPECT_EQ(failure.fileName, test::kSourceName);
    EXPECT_EQ(failure.line, c.line) << c.message;
  }
  // Malformed lines get the general message instead: a .subckt without a model, a connection
  // without '=', and a .conn with one or three names where it takes two.
  for (const char* bad : {".subckt\n", ".subckt inv i\n", ".conn a\n", ".conn a b c\n"}) {
    EXPECT_EQ(test::MessageOf([&] { test::BlifNetwork(std::string(".model t\n.inputs a\n.outputs y\n") + bad); }),
              "I/O Exception: Network::LoadBlif: Bad or damaged Blif file: " + test::kSourceName)
        << bad;
  }
}

}  // namespace
}  // namespace mirewick
