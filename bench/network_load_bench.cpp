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
#include <map>
#include <string>
#include <utility>
#include <vector>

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

// The signal work that follows an edit must not grow with the network (no rebuild of the index):
// each iteration deletes a node (untimed), then puts it back and looks its output up (timed), or
// renames a signal (untimed: the rename visits every node) and then generates the signals and looks
// both names up (timed). Run on hyp and, with $MIREWICK_LARGE naming a folder with hyp8.blif (see
// bench/compare_abc.sh --large), on a network eight times larger.
mirewick::Network& LoadedOnce(const std::string& file) {
  static std::map<std::string, mirewick::Network> loaded;
  auto [entry, added] = loaded.try_emplace(file);
  if (added) Load(entry->second, file);
  return entry->second;
}

void BM_SignalsAfterDeleteNode(benchmark::State& state, const std::string& file) {
  mirewick::Network& network = LoadedOnce(file);
  auto node = network.GetNodes().begin();
  for (auto _ : state) {
    state.PauseTiming();
    if (node == network.GetNodes().end()) node = network.GetNodes().begin();
    const mirewick::PLA cover = node->GetPLA();
    node = network.DeleteNode(node);
    state.ResumeTiming();
    network.GenerateSignals();
    network.AddNode(mirewick::Node(cover));
    benchmark::DoNotOptimize(network.FindSignal(cover.getOName(0)));
  }
}

void BM_SignalsAfterRenameSignal(benchmark::State& state, const std::string& file) {
  mirewick::Network& network = LoadedOnce(file);
  auto node = network.GetNodes().begin();
  for (auto _ : state) {
    state.PauseTiming();
    if (++node == network.GetNodes().end()) node = network.GetNodes().begin();
    const std::string before = node->GetPLA().getOName(0);
    const std::string after = before + "'";
    network.RenameSignal(before, after);
    state.ResumeTiming();
    network.GenerateSignals();
    benchmark::DoNotOptimize(network.FindSignal(after));
    benchmark::DoNotOptimize(network.FindSignal(before));
  }
}

void RegisterEditBenchmarks() {
  std::vector<std::pair<std::string, std::string>> files = {
      {"hyp", BenchmarkFile("epfl/hyp.blif").string()}};
  const char* large = std::getenv("MIREWICK_LARGE");
  if (large != nullptr && *large != '\0') {
    files.emplace_back("hyp8", (std::filesystem::path(large) / "hyp8.blif").string());
  }
  for (const auto& [name, file] : files) {
    if (!std::filesystem::exists(file)) continue;
    // Fixed iteration counts: the untimed rename walks every node.
    benchmark::RegisterBenchmark(("BM_SignalsAfterDeleteNode/" + name).c_str(),
                                 BM_SignalsAfterDeleteNode, file)
        ->Iterations(20000);
    benchmark::RegisterBenchmark(("BM_SignalsAfterRenameSignal/" + name).c_str(),
                                 BM_SignalsAfterRenameSignal, file)
        ->Iterations(200);
  }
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
  RegisterEditBenchmarks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
