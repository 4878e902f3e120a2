// The bit-parallel engines on real circuits, each figure beside the one it is judged against:
// two-valued simulation of epfl/hyp.blif (node-patterns per second), three-valued simulation of
// the same patterns with X (at most 3 times the two-valued time), loading hyp beside compiling and
// simulating 1,000 vectors of it (`bench/cli_simulate.sh` times the command line), compiling and
// simulating a million random patterns of it (`bench/python_simulate.sh` times the same call from
// Python), fault simulation of every collapsed fault of
// c7552 against 10,000 random patterns on one thread, and of s38584 on 1 and 8 threads, each with
// a simulator built per grading and with one kept.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "engine/fault/fault_list.h"
#include "engine/fault/fault_simulator.h"
#include "engine/fault/site_fault.h"
#include "engine/sim/pattern_set.h"
#include "engine/sim/program.h"
#include "engine/sim/simulator.h"
#include "mirewick.h"

namespace {

using mirewick::Network;
namespace engine = mirewick::engine;

std::string Circuit(const std::string& relative) {
  const char* env = std::getenv("MIREWICK_BENCHMARKS");
  const std::filesystem::path dir = env != nullptr && *env != '\0'
                                        ? std::filesystem::path(env)
                                        : std::filesystem::path(MIREWICK_SOURCE_DIR) / ".." / "shared" / "benchmarks";
  return (dir / relative).string();
}

struct Compiled {
  Network network;
  engine::Program program;
};

// Loaded and compiled once per program run.
Compiled& Load(const std::string& relative) {
  static std::map<std::string, Compiled> circuits;
  auto found = circuits.find(relative);
  if (found == circuits.end()) {
    Compiled& entry = circuits[relative];
    const std::string file = Circuit(relative);
    if (relative.size() > 6 && relative.substr(relative.size() - 6) == ".bench") {
      entry.network.LoadBench(file);
    } else {
      entry.network.LoadBlif(file);
    }
    entry.program = engine::Compile(entry.network);
    found = circuits.find(relative);
  }
  return found->second;
}

// 4,096 patterns, a tenth of the values X when asked.
engine::PatternSet Patterns(uint32_t width, bool unknowns) {
  if (!unknowns) return engine::PatternSet::Random(width, 4096, 1);
  std::mt19937_64 random(2);
  engine::PatternSet set(width);
  std::string vector(width, '0');
  for (int p = 0; p < 4096; ++p) {
    for (char& c : vector) c = random() % 10 == 0 ? '-' : (random() & 1) != 0 ? '1' : '0';
    set.Append(vector);
  }
  return set;
}

void Simulate(benchmark::State& state, bool threeValued) {
  Compiled& hyp = Load("epfl/hyp.blif");
  const engine::PatternSet patterns = Patterns(hyp.program.inputCount, threeValued);
  engine::BlockSimulator simulator(hyp.program, threeValued);
  for (auto _ : state) {
    for (uint64_t word = 0; word < patterns.WordCount(); word += engine::kBlockWords) {
      simulator.Run(patterns, word);
      benchmark::DoNotOptimize(simulator.Data().data());
    }
  }
  const double nodePatterns = static_cast<double>(hyp.program.NodeCount()) * static_cast<double>(patterns.Count());
  state.counters["node_patterns_per_s"] =
      benchmark::Counter(nodePatterns, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SimulateTwoValued_hyp(benchmark::State& state) { Simulate(state, false); }
void BM_SimulateThreeValued_hyp(benchmark::State& state) { Simulate(state, true); }

void BM_LoadBlif_hyp(benchmark::State& state) {
  const std::string file = Circuit("epfl/hyp.blif");
  for (auto _ : state) {
    Network network;
    network.LoadBlif(file);
    benchmark::DoNotOptimize(network.GetNodeCount());
  }
}

// What `simulate --random 1000` does past loading: compile the loaded network and simulate 1,000
// random vectors three-valued; judged against BM_LoadBlif_hyp (at most one more load).
void BM_CompileAndSimulate1000_hyp(benchmark::State& state) {
  Compiled& hyp = Load("epfl/hyp.blif");
  for (auto _ : state) {
    const engine::Program program = engine::Compile(hyp.network);
    const engine::PatternSet patterns = engine::PatternSet::Random(program.inputCount, 1000, 1);
    engine::BlockSimulator simulator(program, true);
    for (uint64_t word = 0; word < patterns.WordCount(); word += engine::kBlockWords) {
      simulator.Run(patterns, word);
      benchmark::DoNotOptimize(simulator.Data().data());
    }
  }
}

// What `mirewick.simulate_words(hyp, words)` does with a million patterns: compile in full scan and
// simulate two-valued. The patterns are drawn before the clock starts, as the Python side's are.
void BM_CompileAndSimulateMillion_hyp(benchmark::State& state) {
  Compiled& hyp = Load("epfl/hyp.blif");
  const engine::PatternSet patterns = engine::PatternSet::Random(hyp.program.inputCount, 1000000, 1);
  engine::CompileOptions options;
  options.fullScan = true;
  for (auto _ : state) {
    const engine::Program program = engine::Compile(hyp.network, options);
    benchmark::DoNotOptimize(engine::SimulateTwoValued(program, patterns).values.data());
  }
}

// Range 0: the threads. Range 1: 0 builds a simulator for each grading, its workers and the memory
// of its fault-free values included, as a single `mirewick fsim` does; 1 keeps one from grading to
// grading, as a test flow grading set after set does.
void FaultSimulation(benchmark::State& state, const std::string& relative, uint64_t patternCount) {
  Compiled& circuit = Load(relative);
  const std::vector<engine::SiteFault> faults =
      engine::FaultResolver(circuit.network, circuit.program).Resolve(engine::CollapseFaults(circuit.network));
  const engine::PatternSet patterns = engine::PatternSet::Random(circuit.program.inputCount, patternCount, 1);
  const uint32_t threads = static_cast<uint32_t>(state.range(0));
  std::optional<engine::FaultSimulator> kept;
  if (state.range(1) != 0) kept.emplace(circuit.program, threads);
  double coverage = 0;
  for (auto _ : state) {
    coverage = (kept ? kept->Grade(faults, patterns) : engine::SimulateFaults(circuit.program, faults, patterns, threads))
                   .Coverage();
  }
  state.counters["faults"] = static_cast<double>(faults.size());
  state.counters["coverage"] = coverage;
}

void BM_FaultSimulation_c7552(benchmark::State& state) { FaultSimulation(state, "iscas/c7552.bench", 10000); }
// The same grading as c7552's, every collapsed fault (36,568) against 10,000 random patterns,
// which is how a test flow grades its random phase: most faults drop within the first blocks,
// about one in twenty is still undetected after all twenty blocks, so the figure weighs both the
// dense first rounds and the long tail; the fault-free simulation is timed with them, and the
// set-up unless the simulator is kept. The processor time is the whole process's, to set beside the wall time on a busy machine.
void BM_FaultSimulation_s38584(benchmark::State& state) {
  FaultSimulation(state, "iscas89-scan/s38584.bench", 10000);
}

BENCHMARK(BM_SimulateTwoValued_hyp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimulateThreeValued_hyp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBlif_hyp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileAndSimulate1000_hyp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileAndSimulateMillion_hyp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FaultSimulation_c7552)->ArgsProduct({{1}, {0, 1}})->ArgNames({"threads", "kept"})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FaultSimulation_s38584)
    ->ArgsProduct({{1, 8}, {0, 1}})
    ->ArgNames({"threads", "kept"})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
