// Conversions of a network: one clause cover, a gate-level netlist and back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "mirewick.h"
#include "network/network_fixtures.h"
#include "network/network_variants.h"

namespace mirewick {
namespace {

using test::BlifNetwork;
using test::MessageOf;
using test::Picture;
using test::Ports;
using test::Rows;
using test::TempPath;

using Strings = std::vector<std::string>;

// One gate in one line: "inputs -> output phase: cubes", e.g. "a b -> y +: 11".
std::string GateText(const SoPLA& gate) {
  std::string text;
  for (const std::string& name : gate.getInputNames()) text += name + " ";
  text += "-> " + gate.getOutName() + (gate.getPhase() ? " +:" : " -:");
  for (const Cube& cube : gate.getCubes()) text += " " + cube.getIM();
  if (gate.isDFF()) text += " dff";
  return text;
}

Strings Gates(const Blif& netlist) {
  Strings gates;
  for (const SoPLA& gate : netlist.GetGates()) gates.push_back(GateText(gate));
  return gates;
}

// An AND, a NAND as OFF-set, a node reading an input it does not depend on, constants 1 and 0,
// a latch and a library gate.
const char* const kMixed =
    ".model mixed\n.inputs a b c\n.outputs y n q\n"
    ".names a b y\n11 1\n"
    ".names a b n\n11 0\n"
    ".names a c r\n1- 1\n"
    ".names one\n1\n"
    ".names zero\n"
    ".latch y q\n"
    ".gate nand2 A=a B=b O=g\n.end\n";

TEST(NetworkConvert, OneGatePerNodeOutput) {
  Network network = BlifNetwork(kMixed);
  const auto before = Picture(network);
  const std::unique_ptr<Blif> netlist = network.ToBlif();
  EXPECT_EQ(Picture(network), before);
  EXPECT_EQ(netlist->GetName(), "mixed");
  EXPECT_EQ(netlist->GetInputs(), (Strings{"a", "b", "c"}));
  EXPECT_EQ(netlist->GetOutputs(), (Strings{"y", "n", "q"}));
  // Constants, the latch and the library gate have no cover type of their own: they are read by
  // their first row's value, as ON-set covers when they have none. The latch stays a flip-flop.
  EXPECT_EQ(Gates(*netlist), (Strings{"a b -> y +: 11", "a b -> n -: 11", "a -> r +: 1", "-> one +: -",
                                      "-> zero -: -", "y -> q +: dff", "a b -> g +:"}));
  EXPECT_EQ(netlist->GetGates().back().getFuncName(), "nand2");

  // With the rows chosen for every node: the OFF-set of an ON-set cover cannot be listed.
  const std::unique_ptr<Blif> onSets = BlifNetwork(".inputs a b\n.outputs y\n.names a b y\n11 1\n").ToBlif(true);
  EXPECT_EQ(onSets->GetName(), "");
  EXPECT_EQ(Gates(*onSets), Strings{"a b -> y +: 11"});
  EXPECT_EQ(MessageOf([&] { network.ToBlif(false); }), "Runtime Exception: PLA::ToSoPLA: SoPLA cannot be generated");

  // Several outputs give several gates; no nodes, no gates.
  network.MergeNodes(network.GetNodes().begin(), std::next(network.GetNodes().begin(), 2));
  EXPECT_EQ(Gates(*network.ToBlif()).size(), 7u);
  const std::unique_ptr<Blif> empty = Network({"a"}, {"y"}).ToBlif();
  EXPECT_EQ(empty->GetGateCount(), 0u);
  EXPECT_EQ(empty->GetInputs(), Strings{"a"});
}

TEST(NetworkConvert, NetworkFromNetlist) {
  Blif netlist({"a", "b"}, {"y"});
  netlist.SetName("top");
  SoPLA nand(2, false);
  nand.AppendTerm("11");
  nand.setIName(0, "a");
  nand.setIName(1, "b");
  nand.setOutName("t");
  netlist.AddGate(nand);
  SoPLA inverter(1);
  inverter.AppendTerm("0");
  inverter.setIName(0, "t");
  inverter.setOutName("y");
  netlist.AddGate(inverter);

  Network network(netlist);
  EXPECT_EQ(network.GetName(), "top");
  EXPECT_EQ(network.GetInputNames(), (Strings{"a", "b"}));
  EXPECT_EQ(network.GetOutputNames(), Strings{"y"});
  Strings nodes;
  for (const Node& node : network.GetNodes()) nodes.push_back(Ports(node) + " : " + Rows(node.GetPLA())[0]);
  EXPECT_EQ(nodes, (Strings{"a b -> t : 11 0", "t -> y : 0 1"}));
  EXPECT_EQ(network.GetNodeIndex(std::next(network.GetNodes().begin())), 1u);
  EXPECT_FALSE(network.HasGeneratedSignals());

  // Typed single-output nodes that read only what they depend on come back as they were.
  const Network original = BlifNetwork(".model m\n.inputs a b\n.outputs y\n.names a b t\n11 0\n.names t y\n0 1\n");
  EXPECT_EQ(Picture(Network(*original.ToBlif())), Picture(original));
}

TEST(NetworkConvert, ClausesOfTheWholeNetwork) {
  EXPECT_EQ(Network().ToCNF(), nullptr);

  // One node gives its own clauses; a second one adds its variables by name.
  Network network = BlifNetwork(".inputs a b\n.outputs y\n.names a b x\n11 1\n.names x y\n0 1\n.end\n");
  const std::unique_ptr<SoPLA> clauses = network.ToCNF();
  ASSERT_NE(clauses, nullptr);
  EXPECT_TRUE(clauses->isCNF());
  EXPECT_EQ(clauses->getInputNames(), (Strings{"a", "b", "x", "y"}));
  const std::unique_ptr<SoPLA> first = network.GetNodes().front().GetPLA().ToCNF();
  const std::unique_ptr<SoPLA> second = network.GetNodes().back().GetPLA().ToCNF();
  EXPECT_EQ(clauses->getCubeCount(), first->getCubeCount() + second->getCubeCount());
  // Consistent assignments satisfy every clause; an inconsistent one does not.
  const auto value = [&](const std::string& assignment) { return clauses->Simulate(Cube(assignment)); };
  EXPECT_EQ(value("1110"), 1);
  EXPECT_EQ(value("0101"), 1);
  EXPECT_EQ(value("1111"), 0);
  EXPECT_EQ(value("0100"), 0);

  // BLIF constants carry no type and are read by their row: y = a and 1, z = a or 0 (an OFF-set
  // cover). A latch shows its function nowhere and has no clauses.
  Network constants = BlifNetwork(
      ".inputs a\n.outputs y z\n.names one\n1\n.names zero\n0\n"
      ".names a one y\n11 1\n.names a zero z\n00 0\n.end\n");
  const std::unique_ptr<SoPLA> relation = constants.ToCNF();
  for (uint32_t x = 0; x < 32; ++x) {
    std::string bits(relation->getInputs(), '-');
    std::map<std::string, bool> given;
    int k = 0;
    for (const char* name : {"a", "one", "zero", "y", "z"}) {
      given[name] = (x >> k++) & 1;
      bits[relation->findInput(name)] = given[name] ? '1' : '0';
    }
    const bool consistent = given["one"] && !given["zero"] && given["y"] == given["a"] && given["z"] == given["a"];
    EXPECT_EQ(relation->Simulate(Cube(bits)), consistent ? 1 : 0) << bits;
  }
  EXPECT_EQ(MessageOf([] { (void)BlifNetwork(".inputs d\n.outputs q\n.latch d q\n.end\n").ToCNF(); }),
            "Runtime Exception: Complement: PLA type not supported");
}


// Writes a network as BLIF and asks berkeley-abc whether it is equivalent to the circuit file.
bool EquivalentTo(const Network& network, const std::filesystem::path& circuit) {
  const std::string path = TempPath("converted.blif");
  network.SaveBlif(path);
  const std::string output = test::AbcCec(circuit.string(), path);
  std::filesystem::remove(path);
  return test::CecSaysEquivalent(output);
}

// The circuits small enough for an equivalence check in every run; s27 has flip-flops, which its
// BENCH reading keeps as gates without a cover.
std::vector<std::filesystem::path> CheckedCircuits() {
  std::vector<std::filesystem::path> files;
  for (const std::filesystem::path& file : test::PublicCircuits(200 * 1000)) {
    if (file.filename() != "s27.bench") files.push_back(file);
  }
  return files;
}

TEST(NetworkConvertCircuits, NetlistRoundTripKeepsTheFunction) {
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  MIREWICK_REQUIRE_TOOL("berkeley-abc");
  for (const std::filesystem::path& file : CheckedCircuits()) {
    SCOPED_TRACE(file.filename().string());
    const Network network = test::LoadCircuit(file);
    EXPECT_TRUE(EquivalentTo(Network(*network.ToBlif()), file));
  }
}

TEST(NetworkConvertCircuits, SplittingMergedNodesKeepsTheFunction) {
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  MIREWICK_REQUIRE_TOOL("berkeley-abc");
  std::mt19937 random(6);
  for (const std::filesystem::path& file : CheckedCircuits()) {
    SCOPED_TRACE(file.filename().string());
    Network network = test::LoadCircuit(file);
    // Random pairs of nodes of one cover type; merged nodes may be merged again.
    for (int merges = 0; merges < 30; ++merges) {
      const auto pick = [&] { return std::next(network.GetNodes().begin(), random() % network.GetNodeCount()); };
      const NodePos a = pick();
      const NodePos b = pick();
      if (a == b || a->GetPLA().getType() != b->GetPLA().getType()) continue;
      network.MergeNodes(a, b);
    }
    network.SplitMultiOutputNodes();
    for (const Node& node : network.GetNodes()) ASSERT_EQ(node.GetOutputs(), 1u);
    EXPECT_TRUE(EquivalentTo(network, file));
  }
}

// minisat's answer on the clauses plus one unit clause per (variable name, value).
std::string SatAnswer(const SoPLA& clauses, const std::vector<std::pair<std::string, char>>& units) {
  std::ostringstream body;
  clauses.WriteCNF(body);
  std::string text = body.str();
  const std::size_t header = text.find("p cnf ");
  text.erase(header, text.find('\n', header) - header + 1);
  std::ostringstream out;
  out << "p cnf " << clauses.getInputs() << ' ' << clauses.getCubeCount() + units.size() << '\n' << text;
  for (const auto& [name, value] : units) {
    out << (value == '1' ? "" : "-") << clauses.findInput(name) + 1 << " 0\n";
  }
  const std::string in = TempPath("clauses.cnf");
  const std::string result = TempPath("clauses.out");
  { std::ofstream(in) << out.str(); }
  test::RunCommand("minisat " + in + " " + result);
  std::ifstream answer(result);
  std::string first;
  answer >> first;
  std::filesystem::remove(in);
  std::filesystem::remove(result);
  return first;
}

// The clauses with an input vector as unit clauses force every primary output to the value the
// network simulates: satisfiable with those values, unsatisfiable with any one of them flipped.
void ExpectClausesForceTheSimulatedOutputs(Network& network, const std::string& vector) {
  SCOPED_TRACE(vector);
  const std::unique_ptr<SoPLA> clauses = network.ToCNF();
  const std::vector<int32_t> simulated = network.Simulate(Cube(vector));
  std::vector<std::pair<std::string, char>> units;
  for (uint32_t i = 0; i < network.GetInputCount(); ++i) units.emplace_back(network.getIName(i), vector[i]);
  for (uint32_t o = 0; o < network.GetOutputCount(); ++o) {
    ASSERT_LT(simulated[o], 2) << network.getOName(o);
    units.emplace_back(network.getOName(o), simulated[o] == 1 ? '1' : '0');
  }
  EXPECT_EQ(SatAnswer(*clauses, units), "SAT");
  for (std::size_t k = network.GetInputCount(); k < units.size(); ++k) {
    std::vector<std::pair<std::string, char>> flipped = units;
    flipped[k].second = flipped[k].second == '1' ? '0' : '1';
    EXPECT_EQ(SatAnswer(*clauses, flipped), "UNSAT") << units[k].first;
  }
}

TEST(NetworkConvertCircuits, ClausesAgreeWithSimulationUnderASatSolver) {
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  MIREWICK_REQUIRE_TOOL("minisat");
  // BENCH gives NAND, NOR and NOT gates as OFF-set covers and the others as ON-set covers. c17
  // (NAND gates only) with every input vector, also once rewritten as ON-set covers; two larger
  // circuits with a few random vectors each.
  Network c17 = test::LoadCircuit(iscas / "c17.bench");
  Network decomplemented = c17;
  decomplemented.Decomplement();
  for (uint32_t v = 0; v < 32; ++v) {
    std::string vector;
    for (uint32_t i = 0; i < 5; ++i) vector += (v >> i) & 1 ? '1' : '0';
    ExpectClausesForceTheSimulatedOutputs(c17, vector);
    if (v % 8 == 0) ExpectClausesForceTheSimulatedOutputs(decomplemented, vector);
  }
  std::mt19937 random(17);
  for (const char* name : {"c432.bench", "c880.bench"}) {
    SCOPED_TRACE(name);
    Network network = test::LoadCircuit(iscas / name);
    for (int round = 0; round < 3; ++round) {
      std::string vector;
      for (uint32_t i = 0; i < network.GetInputCount(); ++i) vector += random() % 2 ? '1' : '0';
      ExpectClausesForceTheSimulatedOutputs(network, vector);
    }
  }
}

}  // namespace
}  // namespace mirewick
