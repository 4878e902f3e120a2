// Costs of the network analyses on epfl/hyp.blif (214,335 nodes, depth 24,801), beside the cost of
// loading the same file: levelling, one fault-free simulation (and simulations of random vectors,
// one per call), the compiled view and its size, and a delay estimate, each on the
// file's node list and on the same nodes listed in reverse (drivers after their readers), and
// the BLIF writer's throughput. The analyses start from generated signals, as after any first use.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "mirewick.h"

namespace {

using mirewick::Network;
using mirewick::Node;

std::string HypFile() {
  const char* env = std::getenv("MIREWICK_BENCHMARKS");
  const std::filesystem::path dir = env != nullptr && *env != '\0'
                                        ? std::filesystem::path(env)
                                        : std::filesystem::path(MIREWICK_SOURCE_DIR) / ".." /
                                              "shared" / "benchmarks";
  return (dir / "epfl" / "hyp.blif").string();
}

// The network as loaded, or with its node list reversed.
Network& Hyp(bool reversed) {
  static Network forward;
  static Network backward;
  if (forward.GetNodeCount() == 0) {
    forward.LoadBlif(HypFile());
    backward = Network::FromHeader(forward);
    for (auto node = forward.GetNodes().rbegin(); node != forward.GetNodes().rend(); ++node) {
      backward.AddNode(*node);
    }
    forward.GenerateSignals();
    backward.GenerateSignals();
  }
  return reversed ? backward : forward;
}

void BM_LoadBlif(benchmark::State& state) {
  const std::string file = HypFile();
  for (auto _ : state) {
    Network network;
    network.LoadBlif(file);
    benchmark::DoNotOptimize(network.GetNodeCount());
  }
}

// Levels are kept until an edit; adding and deleting one node makes the next call level again.
void BM_ComputeLevels(benchmark::State& state) {
  Network& network = Hyp(state.range(0) != 0);
  mirewick::PLA spare(0, 1);
  spare.setOName(0, "bench_spare");
  for (auto _ : state) {
    state.PauseTiming();
    network.DeleteNode(network.AddNode(Node(spare)));
    state.ResumeTiming();
    network.ComputeLevels();
  }
  state.counters["depth"] = network.GetMaxLevel();
}

void BM_Simulate(benchmark::State& state) {
  Network& network = Hyp(state.range(0) != 0);
  std::mt19937 random(1);
  std::string vector;
  for (uint32_t i = 0; i < network.GetInputCount(); ++i) vector += static_cast<char>('0' + random() % 2);
  const mirewick::Cube input(vector);
  for (auto _ : state) benchmark::DoNotOptimize(network.Simulate(input));
}

// Simulate with a new random vector on every call: what a caller simulating many vectors pays
// per vector.
void BM_SimulateRandomVectors(benchmark::State& state) {
  Network& network = Hyp(false);
  std::mt19937 random(2);
  std::string vector(network.GetInputCount(), '0');
  for (auto _ : state) {
    for (char& c : vector) c = static_cast<char>('0' + random() % 2);
    benchmark::DoNotOptimize(network.Simulate(mirewick::Cube(vector)));
  }
}

// Compiling the view after an edit dropped it, and its size beside the network's node count.
void BM_BuildView(benchmark::State& state) {
  Network& network = Hyp(false);
  mirewick::PLA spare(0, 1);
  spare.setOName(0, "bench_spare");
  for (auto _ : state) {
    state.PauseTiming();
    network.DeleteNode(network.AddNode(Node(spare)));
    state.ResumeTiming();
    benchmark::DoNotOptimize(network.GetView().NodeCount());
  }
  state.counters["bytes_per_node"] =
      static_cast<double>(network.GetView().MemoryBytes()) / network.GetView().NodeCount();
}

void BM_GetDelay(benchmark::State& state) {
  Network& network = Hyp(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(network.GetDelay(1));
}

void BM_SaveBlif(benchmark::State& state) {
  Network& network = Hyp(false);
  const std::string path = (std::filesystem::temp_directory_path() / "mirewick_bench_hyp.blif").string();
  for (auto _ : state) network.SaveBlif(path);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::filesystem::file_size(path)));
  std::filesystem::remove(path);
}

BENCHMARK(BM_LoadBlif)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputeLevels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Simulate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimulateRandomVectors)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetDelay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBlif)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
