// Real circuits: each against its own round trip, against the peer tool's rewriting of it, and
// against copies with one node's function changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cube/cube.h"
#include "engine/cec/equivalence.h"
#include "network/network.h"
#include "support/peer_tools.h"
#include "support/test_support.h"

namespace mirewick::test {
namespace {

// Circuits gives both tests their benchmark files, and Load picks the reader by extension. The
// first test expects equivalence after a save and reload and, where berkeley-abc is available,
// after its rewriting. The second changes one node and checks either answer by other means: a
// reported difference by simulating both networks, a reported equivalence by asking the other
// tool.
Network Load(const std::filesystem::path& file) {
  Network network;
  if (file.extension() == ".bench") network.LoadBench(file.string()); else network.LoadBlif(file.string());
  return network;
}

// An empty folder path adds no files, so the EPFL circuits join only where their folder is found;
// the tests themselves require just the iscas set.
std::vector<std::filesystem::path> Circuits() {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path iscas = BenchmarkFolder("iscas");
  if (!iscas.empty()) {
    for (const char* name : {"c17", "c432", "c499", "c880", "c1355", "c1908", "c2670", "c3540", "c5315", "c6288", "c7552"}) {
      files.push_back(iscas / (std::string(name) + ".bench"));
    }
  }
  const std::filesystem::path epfl = BenchmarkFolder("epfl");
  if (!epfl.empty()) {
    const std::vector<std::string> small = {"ctrl", "int2float", "router", "dec", "cavlc", "priority", "i2c", "adder", "bar", "max"};
    // The sanitizer build takes only the first three names, so the order of the list decides what
    // it runs.
    for (size_t k = 0; k < (kSanitized ? 3 : small.size()); ++k) files.push_back(epfl / (small[k] + ".blif"));
  }
  return files;
}

TEST(PublicCircuits, EquivalentToTheirRoundTripAndToTheirDc2) {
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  const bool abc = HasTool("berkeley-abc");
  for (const std::filesystem::path& file : Circuits()) {
    SCOPED_TRACE(file.string());
    const Network original = Load(file);
    const std::string copy = TempPath(file.stem().string() + "_copy.blif");
    Network(original).SaveBlif(copy);
    EXPECT_EQ(CheckEquivalence(original, Load(copy)).verdict, CecVerdict::kEquivalent);
    if (abc) {
      // This writes over the round trip's file, so that comparison has to come first.
      RunCommand("berkeley-abc -c \"read " + file.string() + "; strash; dc2; write_blif " + copy + "\"");
      EXPECT_EQ(CheckEquivalence(original, Load(copy)).verdict, CecVerdict::kEquivalent);
    }
    std::filesystem::remove(copy);
  }
}

// The node in the middle of the list with one literal of its first row complemented (or, for a
// row without literals, its cover's type swapped).
Network Mutant(const Network& original) {
  Network mutant(original);
  auto node = mutant.GetNodes().begin();
  std::advance(node, mutant.GetNodeCount() / 2);
  while (node->IsDFF() || node->IsConstant()) ++node;
  PLA& pla = node->GetPLA();
  auto row = pla.getTerms().begin();
  // Only the first literal found is flipped: a row 1-0 becomes 0-0, and its third input stays as
  // it was.
  for (uint32_t i = 0; i < pla.getNumInputs(); ++i) {
    if (row->isLit_0(i)) {
      pla.setLit_1(row, i);
      return mutant;
    }
    if (row->isLit_1(i)) {
      pla.setLit_0(row, i);
      return mutant;
    }
  }
  // With no literal to flip, rows that described the ON-set now describe the OFF-set, or the other
  // way round.
  pla.setType(pla.getType().f ? "r" : "f");
  return mutant;
}

TEST(PublicCircuits, MutantsDifferWhereTheirSimulationSaysSo) {
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  const bool abc = HasTool("berkeley-abc");
  for (const std::filesystem::path& file : Circuits()) {
    SCOPED_TRACE(file.string());
    Network original = Load(file);
    Network mutant = Mutant(original);
    const CecResult result = CheckEquivalence(original, mutant);
    if (result.verdict == CecVerdict::kEquivalent) {
      // The change may be masked by the rest of the circuit; then the peer must agree.
      if (!abc) continue;
      const std::string a = TempPath("mutant_a.blif");
      const std::string b = TempPath("mutant_b.blif");
      original.SaveBlif(a);
      mutant.SaveBlif(b);
      EXPECT_TRUE(CecSaysEquivalent(AbcCec(a, b)));
      std::filesystem::remove(a);
      std::filesystem::remove(b);
      continue;
    }
    ASSERT_EQ(result.verdict, CecVerdict::kNotEquivalent);
    std::string vector;
    // Values are joined in the order the counterexample lists them, so that order has to be the
    // circuit's input order for the simulation below to test the right point.
    for (const auto& [name, value] : result.counterexample) vector += value ? '1' : '0';
    // One index serves both networks because the mutant is a copy with the same outputs.
    const uint32_t o = original.GetOutputIndex(result.output);
    EXPECT_NE(original.Simulate(Cube(vector))[o], mutant.Simulate(Cube(vector))[o]);
  }
}

}  // namespace
}  // namespace mirewick::test
