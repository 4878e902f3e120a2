// The and-inverter graph: structural hashing, and networks compiled with the function that the
// library's own simulation gives them.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "cube/cube.h"
#include "engine/aig/network_aig.h"
#include "network/network.h"
#include "pla/pla.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

// The value of every variable under one assignment of the sources.
std::vector<bool> Evaluate(const Aig& graph, const std::vector<bool>& sources) {
  std::vector<bool> value(graph.GetNodeCount(), false);
  for (uint32_t i = 0; i < graph.GetInputCount(); ++i) value[graph.GetInputs()[i]] = sources[i];
  const auto lit = [&value](AigLit l) { return value[AigVar(l)] != AigIsComplemented(l); };
  for (uint32_t var = 1; var < graph.GetNodeCount(); ++var) {
    if (graph.IsAnd(var)) value[var] = lit(graph.GetFanin0(var)) && lit(graph.GetFanin1(var));
  }
  return value;
}

bool ValueOf(const std::vector<bool>& value, AigLit l) { return value[AigVar(l)] != AigIsComplemented(l); }

Network FromBlif(const std::string& text) {
  Network network;
  std::istringstream in(text);
  network.LoadBlif(in, "test.blif");
  return network;
}

TEST(Aig, HashesGatesAndFoldsTrivialOnes) {
  Aig graph;
  const AigLit a = graph.AddInput();
  const AigLit b = graph.AddInput();
  const AigLit ab = graph.And(a, b);
  EXPECT_EQ(graph.And(b, a), ab);
  EXPECT_EQ(graph.And(a, kAigTrue), a);
  EXPECT_EQ(graph.And(kAigFalse, b), kAigFalse);
  EXPECT_EQ(graph.And(a, a), a);
  EXPECT_EQ(graph.And(a, AigNot(a)), kAigFalse);
  EXPECT_NE(graph.And(a, AigNot(b)), ab);
  EXPECT_EQ(graph.GetAndCount(), 2u);
  // Enough gates to make the table grow: every one is still found afterwards.
  std::vector<AigLit> chain{ab};
  for (int k = 0; k < 5000; ++k) chain.push_back(graph.And(chain.back(), k % 2 ? a : AigNot(b)));
  Aig copy;
  const AigLit x = copy.AddInput();
  const AigLit y = copy.AddInput();
  const std::vector<AigLit> map = copy.Import(graph, {x, y});
  EXPECT_EQ(copy.GetAndCount(), graph.GetAndCount());
  EXPECT_EQ(copy.And(x, y), map[AigVar(ab)]);
  for (size_t k = 1; k < chain.size(); ++k) {
    const uint32_t var = AigVar(chain[k]);
    EXPECT_EQ(graph.And(graph.GetFanin0(var), graph.GetFanin1(var)), AigLitOf(var));
  }
}

// Every assignment of the primary inputs: the compiled outputs against Network::Simulate. An
// output the simulation leaves unknown lies in a don't-care row, which is not part of the function:
// the compiled output is 0 there.
void ExpectSameFunction(Network& network) {
  const AigCircuit circuit = BuildAig(network);
  ASSERT_EQ(circuit.outputs.size(), network.GetOutputCount());
  const uint32_t n = network.GetInputCount();
  for (uint32_t pattern = 0; pattern < (1u << n); ++pattern) {
    std::string text;
    std::vector<bool> sources;
    for (uint32_t i = 0; i < n; ++i) {
      text += ((pattern >> i) & 1) ? '1' : '0';
      sources.push_back((pattern >> i) & 1);
    }
    for (uint32_t k = 0; k < circuit.latches.size(); ++k) sources.push_back(false);
    const std::vector<bool> value = Evaluate(circuit.graph, sources);
    const std::vector<int32_t> expected = network.Simulate(Cube(text));
    for (uint32_t o = 0; o < expected.size(); ++o) {
      const int32_t want = expected[o] == 2 ? 0 : expected[o];
      EXPECT_EQ(ValueOf(value, circuit.outputs[o].lit), want == 1) << "output " << o << " pattern " << text;
    }
  }
}

TEST(BuildAig, CoversOfEveryKindKeepTheirFunction) {
  const std::vector<std::string> files = {
      // ON-set rows with don't-care inputs, and a buffer and inverter
      ".model m\n.inputs a b c\n.outputs f g h\n.names a b c f\n1-0 1\n011 1\n.names f g\n1 1\n"
      ".names f h\n0 1\n.end\n",
      // OFF-set rows
      ".model m\n.inputs a b c\n.outputs f\n.names a b c f\n11- 0\n--1 0\n.end\n",
      // constants: one, the empty cover (zero), and readers of both; an output that is an input
      ".model m\n.inputs a\n.outputs one zero f a\n.names one\n1\n.names zero\n.names a one zero f\n"
      "11- 1\n--1 1\n.end\n",
      // a node read before it is defined, and a chain through it
      ".model m\n.inputs a b\n.outputs f\n.names t b f\n10 1\n01 1\n.names a b t\n11 0\n.end\n",
  };
  for (const std::string& text : files) {
    SCOPED_TRACE(text);
    Network network = FromBlif(text);
    ExpectSameFunction(network);
  }
}

TEST(BuildAig, MultiOutputNodesLeaveDontCareRowsOut) {
  // Outputs of one node: an ON-set, one whose only rows are don't-cares, and one with both.
  PLA pla(3, 3);
  pla.setType("fd");
  pla.setINames({"a", "b", "c"});
  pla.setONames({"x", "y", "z"});
  pla.AppendTerm("11-", "1-0");
  pla.AppendTerm("0-1", "-01");
  pla.AppendTerm("--0", "0-1");
  Network network(pla);
  ExpectSameFunction(network);
  const AigCircuit circuit = BuildAig(network);
  EXPECT_EQ(circuit.outputs[1].lit, kAigFalse);

  PLA off(2, 2);
  off.setType("r");
  off.setINames({"a", "b"});
  off.setONames({"x", "y"});
  off.AppendTerm("1-", "01");
  off.AppendTerm("01", "10");
  Network offNetwork(off);
  ExpectSameFunction(offNetwork);
}

TEST(BuildAig, FlipFlopsBecomeSourcesAndNextStates) {
  Network network = FromBlif(
      ".model m\n.inputs a\n.outputs f\n.latch n q\n.latch q r 0\n.names a r n\n11 1\n.names q f\n0 1\n.end\n");
  const AigCircuit circuit = BuildAig(network);
  ASSERT_EQ(circuit.inputs.size(), 1u);
  ASSERT_EQ(circuit.latches.size(), 2u);
  EXPECT_EQ(circuit.latches[0].name, "q");
  EXPECT_EQ(circuit.latches[1].name, "r");
  EXPECT_EQ(circuit.graph.GetInputs().size(), 3u);
  EXPECT_EQ(circuit.latches[1].next, circuit.latches[0].current);
  EXPECT_EQ(circuit.outputs[0].lit, AigNot(circuit.latches[0].current));
  const AigLit a = circuit.inputs[0].lit;
  EXPECT_EQ(circuit.latches[0].next, Aig(circuit.graph).And(a, circuit.latches[1].current));

  // An AIGER latch whose next state is an inverted literal stores the complement.
  Network aiger;
  std::istringstream in("aag 2 1 1 1 0\n2\n4 3\n4\n");
  aiger.LoadAAG(in, "test.aag");
  const AigCircuit inverted = BuildAig(aiger);
  ASSERT_EQ(inverted.latches.size(), 1u);
  EXPECT_EQ(inverted.latches[0].next, AigNot(inverted.inputs[0].lit));
}

TEST(BuildAig, RefusesNetworksWithoutAFunctionNamingTheSignal) {
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {".model m\n.inputs a\n.outputs f\n.names a g f\n11 1\n.names f g\n1 1\n.end\n",
       "BuildAig: combinational loop through "},
      {".model m\n.inputs a\n.outputs f\n.names a f\n1 1\n.names a f\n0 1\n.end\n",
       "BuildAig: signal driven twice: f"},
      {".model m\n.inputs a\n.outputs f\n.names a x f\n11 1\n.end\n", "BuildAig: signal without a driver: x"},
      {".model m\n.inputs a\n.outputs f g\n.names a f\n1 1\n.end\n",
       "BuildAig: primary output without a driver: g"},
      {".model m\n.inputs a b\n.outputs f\n.gate and2 A=a B=b O=f\n.end\n", "BuildAig: node without a function: f"},
  };
  for (const auto& c : cases) {
    Network network = FromBlif(c.text);
    try {
      BuildAig(network);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const RuntimeException& e) {
      EXPECT_NE(e.GetMessage().find(c.message), std::string::npos) << e.GetMessage();
    }
  }
}

// Real circuits: the compiled outputs against Network::Simulate on random vectors.
TEST(BuildAig, PublicCircuitsKeepTheirFunction) {
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  MIREWICK_REQUIRE_BENCHMARKS(epfl, "epfl");
  const std::vector<std::string> files = {(iscas / "c432.bench").string(), (iscas / "c1908.bench").string(),
                                          (iscas / "c6288.bench").string(), (epfl / "int2float.blif").string(),
                                          (epfl / "router.blif").string()};
  std::mt19937 random(7);
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    Network network;
    if (file.find(".bench") != std::string::npos) network.LoadBench(file); else network.LoadBlif(file);
    const AigCircuit circuit = BuildAig(network);
    for (int round = 0; round < 8; ++round) {
      std::string text;
      std::vector<bool> sources;
      for (uint32_t i = 0; i < network.GetInputCount(); ++i) {
        sources.push_back(random() & 1);
        text += sources.back() ? '1' : '0';
      }
      const std::vector<bool> value = Evaluate(circuit.graph, sources);
      const std::vector<int32_t> expected = network.Simulate(Cube(text));
      for (uint32_t o = 0; o < expected.size(); ++o) {
        ASSERT_EQ(ValueOf(value, circuit.outputs[o].lit), expected[o] == 1) << "output " << o;
      }
    }
  }
}

}  // namespace
}  // namespace mirewick
