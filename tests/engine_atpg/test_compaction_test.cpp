// Static compaction keeps every detection: each fault the given patterns detect is detected by
// some compacted cube whatever its open positions read.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/atpg/test_compaction.h"
#include "engine/atpg/test_generator.h"
#include "engine/fault/fault_list.h"
#include "engine/fault/fault_simulator.h"
#include "engine/fault/site_fault.h"
#include "engine/sim/program.h"
#include "mirewick.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

using engine::FaultSimulationResult;
using engine::PatternSet;

// Grades pattern sets by fault simulation before and after engine::CompactTests and compares what
// they detect. Prepare compiles a network in its full-scan view and resolves the listed faults
// against that program, and the two stay together because the sites belong to it. Detected gives
// one flag per fault in the order of circuit.faults, which lets two gradings be compared directly.
// Small circuits are checked under every completion of each cube, larger ones under three ways of
// filling the open positions.
struct Circuit {
  engine::Program program;
  std::vector<engine::SiteFault> faults;
};

// The program has to exist before the faults can be resolved, so the list starts empty and is
// filled afterwards. Flip-flops must already be marked in the network when it comes here.
Circuit Prepare(Network& network) {
  engine::CompileOptions compile;
  compile.fullScan = true;
  Circuit circuit{engine::Compile(network, compile), {}};
  circuit.faults = engine::FaultResolver(network, circuit.program).Resolve(engine::ListFaults(network));
  return circuit;
}

// The width is given separately, so even an empty list yields a set of the circuit's width.
PatternSet Assemble(uint32_t width, const std::vector<std::string>& vectors) {
  PatternSet set(width);
  for (const std::string& vector : vectors) set.Append(vector);
  return set;
}

std::vector<std::string> Vectors(const PatternSet& set) {
  std::vector<std::string> vectors;
  for (uint64_t p = 0; p < set.Count(); ++p) vectors.push_back(set.Vector(p));
  return vectors;
}

// Vectors must be as wide as the program's inputCount, which is not taken from the network.
// Callers replace each '-' of a cube with 0 or 1 before grading it.
std::vector<bool> Detected(const Circuit& circuit, const std::vector<std::string>& vectors) {
  const FaultSimulationResult graded =
      engine::SimulateFaults(circuit.program, circuit.faults, Assemble(circuit.program.inputCount, vectors));
  std::vector<bool> detected;
  for (const uint64_t first : graded.firstPattern) detected.push_back(first != FaultSimulationResult::kUndetected);
  return detected;
}

// Every completion of one cube at a time: a fault counts when one cube detects it under all of them.
void ExpectEveryCompletionDetects(Network& network) {
  const Circuit circuit = Prepare(network);
  const uint32_t width = circuit.program.inputCount;
  // Both the starting set and the completions of a cube grow as powers of two; ten inputs already
  // mean 1024 vectors.
  ASSERT_LE(width, 10u);
  std::vector<std::string> all;
  for (uint64_t v = 0; v < (uint64_t{1} << width); ++v) {
    std::string vector(width, '0');
    for (uint32_t i = 0; i < width; ++i) vector[i] = (v >> i & 1) ? '1' : '0';
    all.push_back(vector);
  }
  // The start is the whole input space, so every fault that has a test at all is detected before
  // compaction.
  const std::vector<std::string> cubes = engine::CompactTests(circuit.program, circuit.faults, all, 1, 1);
  EXPECT_LT(cubes.size(), all.size());
  std::vector<bool> guaranteed(circuit.faults.size(), false);
  for (const std::string& cube : cubes) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < cube.size(); ++i) {
      if (cube[i] == '-') open.push_back(i);
    }
    std::vector<std::string> completions;
    // Bit k of v fills the k-th open position: for 1-0- the open positions are 1 and 3, and v = 2
    // gives 1001. A cube without open positions still passes once, as itself.
    for (uint64_t v = 0; v < (uint64_t{1} << open.size()); ++v) {
      std::string vector = cube;
      for (std::size_t k = 0; k < open.size(); ++k) vector[open[k]] = (v >> k & 1) ? '1' : '0';
      completions.push_back(vector);
    }
    // Starting from true is sound only because a cube has at least one completion; each completion
    // can then only clear flags.
    std::vector<bool> always(circuit.faults.size(), true);
    for (const std::string& vector : completions) {
      // Graded one at a time, since a joint grading would only tell that some completion detects
      // the fault, not that each one does.
      const std::vector<bool> detected = Detected(circuit, {vector});
      for (std::size_t f = 0; f < always.size(); ++f) always[f] = always[f] && detected[f];
    }
    // One cube must guarantee the fault alone. Two cubes that each catch it under half of their
    // completions do not count.
    for (std::size_t f = 0; f < always.size(); ++f) guaranteed[f] = guaranteed[f] || always[f];
  }
  EXPECT_EQ(guaranteed, Detected(circuit, all));
}

Network FromBlif(const std::string& text) {
  std::istringstream in(text);
  Network network;
  network.LoadBlif(in, "test.blif");
  return network;
}

TEST(TestCompactionTest, EveryCompletionOfTheCubesKeepsEachDetection) {
  // In the second circuit a = c = 0 gives o = 0, and a stuck at 1 turns it to 1. With c = 1 the
  // stuck a pulls k to 0 and o stays 0, so a cube 0- would lose the detection that 00 has.
  const std::vector<const char*> texts = {
      // A consensus term, a reconvergence that masks q completely, and an output that a node reads.
      ".model r\n.inputs a b c p q\n.outputs y z t1\n"
      ".names a b t1\n11 1\n.names a c t2\n01 1\n.names b c t3\n11 1\n"
      ".names t1 t2 t3 y\n1-- 1\n-1- 1\n--1 1\n"
      ".names p q u\n11 1\n.names p q v\n10 1\n.names u v z\n1- 1\n-1 1\n.end\n",
      // Under a = c = 0, a stuck at 1 shows at o while k, which a also feeds, shows no
      // difference: c must stay specified all the same.
      ".model k\n.inputs a c\n.outputs o\n.names a c k\n11 0\n.names a k o\n11 1\n.end\n",
  };
  for (const char* text : texts) {
    Network network = FromBlif(text);
    ExpectEveryCompletionDetects(network);
  }
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  for (const char* name : {"c17.bench", "s27.bench"}) {
    Network network;
    network.LoadBench((iscas / name).string());
    // The marking has to come before the network is compiled, which happens inside the check
    // below. A circuit without such nodes, like c17, passes through unchanged.
    for (Node& node : network.GetNodes()) {
      if (node.GetPLA().getName() == "DFF") node.GetPLA().setDFF(true);
    }
    ExpectEveryCompletionDetects(network);
  }
}

TEST(TestCompactionTest, DegenerateSetsKeepWhatTheyDetect) {
  struct Case {
    const char* text;
    std::vector<std::string> patterns;
    // The exact number of cubes expected, so a cube kept without need fails as surely as one that
    // is missing.
    std::size_t cubes;
  };
  const std::vector<Case> cases = {
      // Nothing reads the inputs: no pattern detects any fault.
      {".model e\n.inputs a b\n.outputs\n.end\n", {"01", "10"}, 0},
      // No inputs: the one empty pattern detects the constant output stuck at 0.
      {".model k\n.outputs y\n.names y\n1\n.end\n", {""}, 1},
  };
  for (const Case& c : cases) {
    Network network = FromBlif(c.text);
    const Circuit circuit = Prepare(network);
    EXPECT_EQ(engine::CompactTests(circuit.program, circuit.faults, c.patterns, 2, 1).size(), c.cubes) << c.text;
  }
}

TEST(TestCompactionTest, GeneratedSetsShrinkAndKeepTheirCoverageUnderEveryFill) {
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  MIREWICK_REQUIRE_BENCHMARKS(scan, "iscas89-scan");
  std::vector<std::filesystem::path> files = {iscas / "c432.bench"};
  if (!test::kSanitized) files.insert(files.end(), {iscas / "c1908.bench", scan / "s1423.bench"});
  for (const std::filesystem::path& file : files) {
    const std::string name = file.filename().string();
    Network network;
    network.LoadBench(file.string());
    const Circuit circuit = Prepare(network);
    engine::AtpgOptions options;
    // Compaction inside the generator is switched off, so that CompactTests gets an unshortened
    // set and the strict size check below has something to measure.
    options.compaction = engine::Compaction::kNone;
    const std::vector<std::string> generated =
        Vectors(engine::GenerateTests(circuit.program, circuit.faults, options).patterns);
    const std::vector<bool> before = Detected(circuit, generated);
    const std::vector<std::string> cubes = engine::CompactTests(circuit.program, circuit.faults, generated, 2, 7);
    EXPECT_LT(cubes.size(), generated.size()) << name;
    // A fixed seed makes the random fill the same on every run.
    std::mt19937_64 random(3);
    for (const char fill : {'0', '1', 'r'}) {
      std::vector<std::string> filled = cubes;
      for (std::string& vector : filled) {
        for (char& c : vector) {
          // The letter r is no fill value but asks for a fresh random bit at each open position.
          if (c == '-') c = fill != 'r' ? fill : (random() & 1) ? '1' : '0';
        }
      }
      // Equality works both ways: a fault that a fill detects in addition fails the check just
      // like a lost one.
      EXPECT_EQ(Detected(circuit, filled), before) << name << " filled with " << fill;
    }
  }
}

}  // namespace
}  // namespace mirewick
