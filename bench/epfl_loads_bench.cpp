// What `mirewick stats` costs beyond the library: loads every EPFL circuit in process and takes
// the same measures the command prints, so that bench/cli_stats.sh can set the command's time
// beside the library's own.
//
//   epfl_loads_bench                 Google Benchmark timing of one sweep over the 20 circuits
//   epfl_loads_bench --sum FOLDER    best of three sweeps over FOLDER/*.blif, in seconds
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "mirewick.h"

namespace {

namespace fs = std::filesystem;

fs::path EpflFolder() {
  const char* env = std::getenv("MIREWICK_BENCHMARKS");
  const fs::path dir = env != nullptr && *env != '\0'
                           ? fs::path(env)
                           : fs::path(MIREWICK_SOURCE_DIR) / ".." / "shared" / "benchmarks";
  return dir / "epfl";
}

std::vector<std::string> BlifFiles(const fs::path& folder) {
  std::vector<std::string> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".blif") files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The library's side of one stats row: the load and the measures of the row.
uint64_t LoadAndMeasure(const std::string& file) {
  mirewick::Network network;
  network.LoadBlif(file);
  return network.GetInputCount() + network.GetOutputCount() + network.GetNodeCount() +
         network.GetLatchCount() + network.GetMaxLevel() + network.GetTermCount() +
         network.GetLiteralCount();
}

double SweepSeconds(const std::vector<std::string>& files) {
  const auto start = std::chrono::steady_clock::now();
  uint64_t sum = 0;
  for (const std::string& file : files) sum += LoadAndMeasure(file);
  benchmark::DoNotOptimize(sum);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_LoadEveryEpflCircuit(benchmark::State& state) {
  const std::vector<std::string> files = BlifFiles(EpflFolder());
  if (files.empty()) {
    state.SkipWithError("benchmark circuits not found");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(SweepSeconds(files));
  state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_LoadEveryEpflCircuit)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--sum") {
    const std::vector<std::string> files = BlifFiles(argv[2]);
    double best = 0.0;
    try {
      for (int run = 0; run < 3; ++run) {
        const double seconds = SweepSeconds(files);
        best = run == 0 ? seconds : std::min(best, seconds);
      }
    } catch (const mirewick::CException& failure) {
      std::cerr << failure.GetMessage() << '\n';
      return 1;
    }
    std::cout << best << '\n';
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
