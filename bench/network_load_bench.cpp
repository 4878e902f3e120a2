// Load speed of the network readers on the public benchmark circuits: LoadBlif (or LoadBench)
// followed by GenerateSignals, which is what every analysis does first.
//
//   network_load_bench                      Google Benchmark timings
//   network_load_bench --load FILE.blif     one load and signal generation, for process-level
//                                           measurements (bench/compare_abc.sh)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "mirewick.h"

namespace {

std::filesystem::path BenchmarkFile(const std::string& name) {
  const char* env = std::getenv("MIREWICK_BENCHMARKS");
  const std::filesystem::path dir = env != nullptr && *env != '\0'
                                        ? std::filesystem::path(env)
                                        : std::filesystem::path(MIREWICK_SOURCE_DIR) / ".." /
                                              "shared" / "benchmarks";
  return dir / name;
}

void Load(mirewick::Network& network, const std::string& file) {
  if (mirewick::GetFileExtension(file) == "bench") {
    network.LoadBench(file);
  } else {
    network.LoadBlif(file);
  }
  network.GenerateSignals();
}

void BM_Load(benchmark::State& state, const char* name) {
  const std::filesystem::path file = BenchmarkFile(name);
  if (!std::filesystem::exists(file)) {
    state.SkipWithError("benchmark circuit not found");
    return;
  }
  size_t nodes = 0;
  for (auto _ : state) {
    mirewick::Network network;
    Load(network, file.string());
    nodes = network.GetNodeCount();
    benchmark::DoNotOptimize(network.GetSignals().size());
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["nodes/s"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK_CAPTURE(BM_Load, hyp, "epfl/hyp.blif")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, div, "epfl/div.blif")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, mem_ctrl, "epfl/mem_ctrl.blif")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, c7552, "iscas/c7552.bench")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--load") {
    try {
      mirewick::Network network;
      Load(network, argv[2]);
      std::cout << network.GetNodeCount() << " nodes, " << network.GetSignals().size()
                << " signals\n";
    } catch (const mirewick::CException& failure) {
      std::cerr << failure.GetMessage() << '\n';
      return 1;
    }
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
