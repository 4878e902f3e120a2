// Network comparison and decomplement on the large public circuits, against the cost of loading
// the circuit: operator== of hyp against a copy with every internal signal renamed and the nodes in
// reverse order, and Decomplement of div. Times are CPU times of the process (the machine is
// shared); compare ratios taken in one run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "mirewick.h"

namespace {

using mirewick::Network;

std::string BenchmarkFile(const std::string& name) {
  const char* env = std::getenv("MIREWICK_BENCHMARKS");
  const std::filesystem::path dir = env != nullptr && *env != '\0'
                                        ? std::filesystem::path(env)
                                        : std::filesystem::path(MIREWICK_SOURCE_DIR) / ".." / "shared" / "benchmarks";
  return (dir / name).string();
}

// Every name that is not a port renamed, and the nodes last first.
Network RenamedReversedCopy(const Network& network) {
  const std::vector<std::string> inputs = network.GetInputNames();
  const std::vector<std::string> outputs = network.GetOutputNames();
  std::unordered_set<std::string> ports(inputs.begin(), inputs.end());
  ports.insert(outputs.begin(), outputs.end());
  const auto rename = [&](const std::string& name) {
    return ports.count(name) != 0 || name.empty() ? name : "renamed_" + name;
  };
  Network copy = Network::FromHeader(network);
  for (auto node = network.GetNodes().rbegin(); node != network.GetNodes().rend(); ++node) {
    mirewick::PLA pla = node->GetPLA();
    for (uint32_t i = 0; i < pla.getNumInputs(); ++i) pla.setIName(i, rename(pla.getIName(i)));
    for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) pla.setOName(j, rename(pla.getOName(j)));
    copy.AddNode(mirewick::Node(pla));
  }
  return copy;
}

bool Exists(benchmark::State& state, const std::string& file) {
  if (std::filesystem::exists(file)) return true;
  state.SkipWithError("benchmark circuit not found");
  return false;
}

void BM_Load(benchmark::State& state, const char* name) {
  const std::string file = BenchmarkFile(name);
  if (!Exists(state, file)) return;
  for (auto _ : state) {
    Network network;
    network.LoadBlif(file);
    benchmark::DoNotOptimize(network.GetNodeCount());
  }
}

// Each round compares a fresh copy without signals, so generating them is part of the cost.
// Making and destroying that copy is not.
void BM_CompareWithRenamedReversedCopy(benchmark::State& state, const char* name) {
  const std::string file = BenchmarkFile(name);
  if (!Exists(state, file)) return;
  Network source;
  source.LoadBlif(file);
  const Network other = RenamedReversedCopy(source);
  for (auto _ : state) {
    state.PauseTiming();
    auto network = std::make_unique<Network>(source);
    state.ResumeTiming();
    const bool equal = *network == other;
    state.PauseTiming();
    network.reset();
    state.ResumeTiming();
    if (!equal) state.SkipWithError("the copy compared unequal");
  }
}

void BM_Decomplement(benchmark::State& state, const char* name) {
  const std::string file = BenchmarkFile(name);
  if (!Exists(state, file)) return;
  Network source;
  source.LoadBlif(file);
  for (auto _ : state) {
    state.PauseTiming();
    Network network = source;
    state.ResumeTiming();
    network.Decomplement();
  }
}

BENCHMARK_CAPTURE(BM_Load, hyp, "epfl/hyp.blif")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_CompareWithRenamedReversedCopy, hyp, "epfl/hyp.blif")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_Load, div, "epfl/div.blif")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_Decomplement, div, "epfl/div.blif")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
