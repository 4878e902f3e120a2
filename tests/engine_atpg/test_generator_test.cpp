// The test generator's verdicts against the reference simulation of one vector at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/atpg/test_generator.h"
#include "engine/fault/fault_list.h"
#include "engine/fault/site_fault.h"
#include "engine/sim/program.h"
#include "mirewick.h"
#include "small_circuits.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

using engine::AtpgOptions;
using engine::AtpgResult;
using engine::TestStatus;

// Runs engine::GenerateTests on collapsed faults and lets the reference simulation judge the
// outcome. Generate compiles the full-scan view, resolves the faults and returns them beside the
// result, because status[f] and pattern[f] speak of a fault only by its place in that list.
// pattern[f] is in turn an index into the generated pattern set. ExpectConfirmedByReference
// follows this chain from fault to vector and simulates the vector with and without the fault.
struct Generated {
  std::vector<Fault> faults;
  AtpgResult result;
};

// The list stored in run.faults is the very one that gets resolved, which keeps index f the same
// in the faults and in the result; sorting or filtering one of them alone would pair verdicts with
// wrong faults.
Generated Generate(Network& network, const AtpgOptions& options = {}) {
  engine::CompileOptions compile;
  compile.fullScan = true;
  const engine::Program program = engine::Compile(network, compile);
  Generated run;
  run.faults = engine::CollapseFaults(network);
  run.result = engine::GenerateTests(program, engine::FaultResolver(network, program).Resolve(run.faults), options);
  return run;
}

// A difference at a single output is enough, as the two whole responses are compared.
bool Detects(Network& network, const std::string& vector, const Fault& fault) {
  return network.Simulate(Cube(vector)) != network.Simulate(Cube(vector), &fault);
}

// Every detected fault's pattern detects it in the reference simulation; with `exhaustive`,
// no input vector detects a fault called redundant.
void ExpectConfirmedByReference(Network& network, const Generated& run, bool exhaustive) {
  const AtpgResult& result = run.result;
  // The three counts must add up to the list, so no fault is dropped or counted twice unnoticed.
  ASSERT_EQ(result.detected + result.redundant + result.aborted, run.faults.size());
  const uint32_t width = network.GetInputCount();
  for (std::size_t f = 0; f < run.faults.size(); ++f) {
    const Fault& fault = run.faults[f];
    const std::string name = engine::FaultText(fault);
    if (result.status[f] == TestStatus::kDetected) {
      // This guards the lookup below: the index must lie inside the set before a vector is fetched
      // with it.
      ASSERT_LT(result.pattern[f], result.patterns.Count()) << name;
      EXPECT_TRUE(Detects(network, result.patterns.Vector(result.pattern[f]), fault)) << name;
    } else if (exhaustive) {
      // In exhaustive mode an aborted fault fails here, since only a redundancy proof excuses a
      // missing test.
      EXPECT_EQ(result.status[f], TestStatus::kRedundant) << name;
      // The sweep takes 2^width vectors for each undetected fault: 32 for five inputs, but out of
      // reach for a circuit like c432 with its 36.
      for (uint64_t v = 0; v < (uint64_t{1} << width); ++v) {
        std::string vector(width, '0');
        for (uint32_t i = 0; i < width; ++i) vector[i] = (v >> i & 1) ? '1' : '0';
        ASSERT_FALSE(Detects(network, vector, fault)) << name << " called redundant, detected by " << vector;
      }
    }
  }
}

TEST(TestGeneratorTest, C17IsFullyTestedByPatternsTheReferenceConfirms) {
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  Network network;
  network.LoadBench((iscas / "c17.bench").string());
  const Generated run = Generate(network);
  // C17 has 22 faults after collapsing and none is redundant, so this number means the complete
  // list.
  EXPECT_EQ(run.result.detected, 22u);
  ExpectConfirmedByReference(network, run, true);
}

TEST(TestGeneratorTest, KnownRedundanciesAreProvenAndEverythingElseDetected) {
  Network network = test::FromBlif(test::kKnownRedundancies);
  // Whatever a mode does to the patterns, pattern[f] must still point to a detecting vector in the
  // final set, which the reference check reads back.
  for (const engine::Compaction compaction :
       {engine::Compaction::kNone, engine::Compaction::kStatic, engine::Compaction::kFull}) {
    AtpgOptions options;
    options.compaction = compaction;
    const Generated run = Generate(network, options);
    EXPECT_GT(run.result.redundant, 0u);
    EXPECT_EQ(run.result.aborted, 0u);
    ExpectConfirmedByReference(network, run, true);
  }
}

TEST(TestGeneratorTest, SequentialCircuitsAreTestedInTheirFullScanView) {
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  Network network;
  network.LoadBench((iscas / "s27.bench").string());
  // Only marked nodes count as latches, so this must precede Generate, which compiles the network.
  for (Node& node : network.GetNodes()) {
    if (node.GetPLA().getName() == "DFF") node.GetPLA().setDFF(true);
  }
  const Generated run = Generate(network);
  EXPECT_EQ(run.result.aborted, 0u);
  EXPECT_EQ(run.result.detected + run.result.redundant, run.faults.size());
  // A pattern holds a value for each input and each latch: 4 + 3 = 7 positions for s27.
  EXPECT_EQ(run.result.patterns.Width(), network.GetInputCount() + network.GetLatchCount());
}

TEST(TestGeneratorTest, ResultsDoNotDependOnTheThreadCount) {
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  Network network;
  network.LoadBench((iscas / (test::kSanitized ? "c432.bench" : "c1908.bench")).string());
  const Generated one = Generate(network);
  AtpgOptions options;
  options.threads = 4;
  const Generated four = Generate(network, options);
  EXPECT_EQ(one.result.status, four.result.status);
  EXPECT_EQ(one.result.pattern, four.result.pattern);
  // Equal counts are asserted first, because the loop uses the indexes of one set to read the
  // other.
  ASSERT_EQ(one.result.patterns.Count(), four.result.patterns.Count());
  for (uint64_t p = 0; p < one.result.patterns.Count(); ++p) {
    EXPECT_EQ(one.result.patterns.Vector(p), four.result.patterns.Vector(p));
  }
  EXPECT_EQ(one.result.aborted, 0u);
}

TEST(TestGeneratorTest, IscasCircuitsEndWithoutAbortsAndConfirmedTests) {
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  // Known redundant collapsed faults of the circuits.
  const std::vector<std::pair<const char*, uint64_t>> circuits = {{"c432", 4}, {"c499", 8}, {"c880", 0}};
  for (const auto& [name, redundant] : circuits) {
    Network network;
    network.LoadBench((iscas / (std::string(name) + ".bench")).string());
    const Generated run = Generate(network);
    EXPECT_EQ(run.result.aborted, 0u) << name;
    // These circuits are too wide for the exhaustive sweep, so the redundant faults are checked by
    // their number alone.
    EXPECT_EQ(run.result.redundant, redundant) << name;
    ExpectConfirmedByReference(network, run, false);
  }
}

TEST(TestGeneratorTest, AConflictLimitAbortsInsteadOfGuessing) {
  MIREWICK_REQUIRE_BENCHMARKS(iscas, "iscas");
  Network network;
  network.LoadBench((iscas / "c432.bench").string());
  AtpgOptions options;
  options.conflictLimit = 1;
  const Generated run = Generate(network, options);
  for (std::size_t f = 0; f < run.faults.size(); ++f) {
    if (run.result.status[f] != TestStatus::kDetected) {
      // Redundant and aborted faults alike must carry the marker instead of an index.
      EXPECT_EQ(run.result.pattern[f], AtpgResult::kNoPattern);
    }
  }
  EXPECT_EQ(run.result.detected + run.result.redundant + run.result.aborted, run.faults.size());
  // The exhaustive mode would reject aborted faults, which are allowed under this limit; the
  // detected ones still need a test that holds.
  ExpectConfirmedByReference(network, run, false);
}

}  // namespace
}  // namespace mirewick
