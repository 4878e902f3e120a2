// The fault simulator against the reference simulation with a fault, pattern by pattern.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <random>
#include <sstream>

#include "engine/engine_fixtures.h"
#include "engine/fault/fault_list.h"
#include "engine/fault/fault_propagator.h"
#include "engine/fault/fault_simulator.h"
#include "engine/fault/site_fault.h"
#include "engine/sim/simulator.h"
#include "mirewick.h"
#include "network/network_fixtures.h"
#include "support/messages.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

using engine::PatternSet;

// The reference, one vector a call, runs some 70 times slower in the sanitizer build, which checks
// each fault on 16 patterns (and fewer faults, below) so that its run stays within minutes.
constexpr uint64_t kVerdicts = test::kSanitized ? 16 : 64;

// For each fault and each of the patterns: the engine detects it exactly when the reference's
// faulty outputs differ from its fault-free ones.
void ExpectVerdictsAgree(Network& network, const std::vector<Fault>& faults, const engine::Program& program) {
  const PatternSet patterns = test::RandomVectors(program.inputCount, kVerdicts, 0.0, 11);
  std::vector<std::vector<int32_t>> good;
  for (uint64_t p = 0; p < kVerdicts; ++p) good.push_back(test::ReferenceOutputs(network, patterns, p));
  engine::BlockSimulator simulator(program, false);
  simulator.Run(patterns, 0);
  engine::FaultPropagator propagator(program);
  const engine::FaultResolver resolver(network, program);
  uint64_t detected[engine::kBlockWords];
  for (const Fault& fault : faults) {
    propagator.Detect(resolver.Resolve(fault), simulator.Data().data(), simulator.Valid(), detected);
    for (uint64_t p = 0; p < kVerdicts; ++p) {
      const bool expected = test::ReferenceOutputs(network, patterns, p, &fault) != good[p];
      ASSERT_EQ((detected[0] >> p & 1) != 0, expected)
          << engine::FaultText(fault) << " on pattern " << p << " " << patterns.Vector(p);
    }
  }
}

// `count` faults of the list, drawn by a fixed seed.
std::vector<Fault> Sample(std::vector<Fault> faults, std::size_t count) {
  if (faults.size() <= count) return faults;
  std::mt19937_64 random(5);
  std::shuffle(faults.begin(), faults.end(), random);
  faults.resize(count);
  return faults;
}

// The reference simulates one vector per call, each a pass over the network (about 0.1 us a node):
// 500 faults of circuits up to 100 nodes, and beyond a sample that costs as much, so that each of
// the 47 circuits takes about half a second; the sanitizer build a fifth as many faults.
std::size_t SampleSize(const Network& network) {
  const std::size_t budget = (test::kSanitized ? 10 : 50) * std::size_t{1000};
  return std::max<std::size_t>(test::kSanitized ? 5 : 10, budget / std::max<std::size_t>(100, network.GetNodeCount()));
}

bool IsSmall(const std::string& name) { return name == "c17" || name == "c432" || name == "c880"; }

TEST(FaultSimulatorTest, EveryFaultOfSmallCircuitsAgreesWithTheReference) {
  MIREWICK_REQUIRE_BENCHMARKS(dir, "iscas");
  for (const char* name : {"c17", "c432", "c880"}) {
    SCOPED_TRACE(name);
    Network network = test::LoadCircuit(dir / (std::string(name) + ".bench"));
    const engine::Program program = engine::Compile(network);
    std::vector<Fault> faults = engine::ListFaults(network);
    if (test::kSanitized) faults = Sample(faults, 60);
    ExpectVerdictsAgree(network, faults, program);
  }
}

// One test per circuit, so that the runner spreads them over its jobs. iscas/s27 keeps its
// flip-flops; its cut form is in iscas89-scan.
std::vector<std::string> LargerCircuits() {
  std::vector<std::string> files;
  for (const char* folder : {"iscas", "iscas89-scan"}) {
    const std::filesystem::path dir = test::BenchmarkFolder(folder);
    if (dir.empty()) continue;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      const std::string name = entry.path().stem().string();
      if (IsSmall(name) || (name == "s27" && std::string(folder) == "iscas")) continue;
      if (test::kSanitized && entry.file_size() > 100000) continue;
      files.push_back(std::string(folder) + "/" + entry.path().filename().string());
    }
  }
  std::sort(files.begin(), files.end());
  if (files.empty()) files.push_back("");
  return files;
}

class FaultSampleTest : public testing::TestWithParam<std::string> {};

TEST_P(FaultSampleTest, AgreesWithTheReference) {
  MIREWICK_REQUIRE_BENCHMARKS(dir, "iscas");
  if (GetParam().empty()) GTEST_SKIP() << "no benchmark circuits";
  Network network = test::LoadCircuit(test::BenchmarksDir() / GetParam());
  const engine::Program program = engine::Compile(network);
  ExpectVerdictsAgree(network, Sample(engine::ListFaults(network), SampleSize(network)), program);
}

INSTANTIATE_TEST_SUITE_P(Circuits, FaultSampleTest, testing::ValuesIn(LargerCircuits()),
                         [](const testing::TestParamInfo<std::string>& circuit) {
                           std::string name = circuit.param.empty() ? "none" : circuit.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// With dropping, each fault's first detecting pattern is the first pattern whose verdict detects
// it, over several blocks and whatever the number of threads.
TEST(FaultSimulatorTest, FirstDetectingPatternsDoNotDependOnThreads) {
  MIREWICK_REQUIRE_BENCHMARKS(dir, "iscas");
  Network network = test::LoadCircuit(dir / "c880.bench");
  const engine::Program program = engine::Compile(network);
  const std::vector<Fault> faults = engine::CollapseFaults(network);
  const std::vector<engine::SiteFault> sites = engine::FaultResolver(network, program).Resolve(faults);
  const PatternSet patterns = PatternSet::Random(program.inputCount, 1500, 3);
  const engine::FaultSimulationResult one = engine::SimulateFaults(program, sites, patterns, 1);
  const engine::FaultSimulationResult three = engine::SimulateFaults(program, sites, patterns, 3);
  EXPECT_EQ(one.firstPattern, three.firstPattern);
  // More workers than blocks: some wait for blocks that others simulate.
  EXPECT_EQ(one.firstPattern, engine::SimulateFaults(program, sites, patterns, 8).firstPattern);
  EXPECT_GT(one.detected, faults.size() * 9 / 10);
  // A simulator kept from call to call grades each set afresh: blocks, workers and propagators
  // that served a longer set and another fault list show nothing of them.
  engine::FaultSimulator kept(program, 3);
  const std::vector<engine::SiteFault> half(sites.begin(), sites.begin() + static_cast<std::ptrdiff_t>(sites.size() / 2));
  const PatternSet fewer = PatternSet::Random(program.inputCount, 700, 4);
  EXPECT_EQ(kept.Grade(sites, patterns).firstPattern, one.firstPattern);
  EXPECT_EQ(kept.Grade(half, fewer).firstPattern, engine::SimulateFaults(program, half, fewer, 1).firstPattern);
  EXPECT_EQ(kept.Grade(sites, patterns).firstPattern, one.firstPattern);

  // The first detection, pattern by pattern with the reference, for a sample.
  for (const std::size_t f : {std::size_t{0}, faults.size() / 3, faults.size() - 1}) {
    uint64_t expected = engine::FaultSimulationResult::kUndetected;
    for (uint64_t p = 0; p < patterns.Count() && expected == engine::FaultSimulationResult::kUndetected; ++p) {
      if (test::ReferenceOutputs(network, patterns, p, &faults[f]) != test::ReferenceOutputs(network, patterns, p)) {
        expected = p;
      }
    }
    EXPECT_EQ(one.firstPattern[f], expected) << engine::FaultText(faults[f]);
  }
}

// A fault inside a fan-out-free region is traced to the region's root and shares the root's
// propagation: its first detecting pattern is the one its own propagation finds block after
// block. Every stem and branch fault, on primary outputs and flip-flop inputs too, over blocks in
// which most faults drop early and some never.
TEST(FaultSimulatorTest, TracedRegionsFindWhatEachFaultsOwnPropagationFinds) {
  MIREWICK_REQUIRE_BENCHMARKS(dir, "iscas");
  for (const char* file : {"iscas/c880.bench", "iscas89-scan/s1423.bench"}) {
    SCOPED_TRACE(file);
    Network network = test::LoadCircuit(test::BenchmarksDir() / file);
    const engine::Program program = engine::Compile(network);
    const std::vector<engine::SiteFault> sites =
        engine::FaultResolver(network, program).Resolve(engine::ListFaults(network));
    const PatternSet patterns = PatternSet::Random(program.inputCount, 2000, 7);
    std::vector<uint64_t> expected(sites.size(), engine::FaultSimulationResult::kUndetected);
    engine::BlockSimulator simulator(program, false);
    engine::FaultPropagator propagator(program);
    uint64_t detected[engine::kBlockWords];
    for (uint64_t word = 0; word < patterns.WordCount(); word += engine::kBlockWords) {
      simulator.Run(patterns, word);
      for (std::size_t f = 0; f < sites.size(); ++f) {
        if (expected[f] != engine::FaultSimulationResult::kUndetected) continue;
        propagator.Detect(sites[f], simulator.Data().data(), simulator.Valid(), detected);
        for (uint32_t w = 0; w < engine::kBlockWords && expected[f] == engine::FaultSimulationResult::kUndetected; ++w) {
          if (detected[w] != 0) expected[f] = (word + w) * 64 + static_cast<uint64_t>(__builtin_ctzll(detected[w]));
        }
      }
    }
    const engine::FaultSimulationResult result = engine::SimulateFaults(program, sites, patterns, 2);
    EXPECT_EQ(result.firstPattern, expected);
    EXPECT_LT(result.detected, sites.size());
  }
}

TEST(FaultSimulatorTest, FaultsTheNetworkDoesNotHaveAreRefused) {
  std::istringstream in(".model m\n.inputs a b\n.outputs y z\n.names a b y\n11 1\n.names a y z\n1- 1\n-1 1\n.end\n");
  Network network;
  network.LoadBlif(in, "m.blif");
  const engine::Program program = engine::Compile(network);
  const engine::FaultResolver resolver(network, program);
  EXPECT_EQ(test::MessageOf([&] { resolver.Resolve(Fault{"q", "", false}); }),
            "Runtime Exception: Fault simulation: Unknown fault signal: q");
  EXPECT_EQ(test::MessageOf([&] { resolver.Resolve(Fault{"b", "z", false}); }),
            "Runtime Exception: Fault simulation: Fault branch z does not read b");
  // An output's value is replaced whatever branch the fault names.
  EXPECT_EQ(resolver.Resolve(Fault{"y", "q", true}).reader, engine::SiteFault::kNoReader);
}

}  // namespace
}  // namespace mirewick
