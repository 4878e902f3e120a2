// Gate-level netlist on the largest public circuit, epfl/hyp.blif: loading, levels, depth, delay
// and logical effort, each to be compared with one Network::LoadBlif of the same file (BM_Network).
// The "reversed" runs hand the same work over with the gate list (or the file's gates) in reverse
// order, where a sweep in list order would need one pass per level.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "mirewick.h"

namespace {

using mirewick::Blif;
using mirewick::SoPLA;

std::filesystem::path BenchmarkFile(const std::string& name) {
  const char* env = std::getenv("MIREWICK_BENCHMARKS");
  const std::filesystem::path dir = env != nullptr && *env != '\0'
                                        ? std::filesystem::path(env)
                                        : std::filesystem::path(MIREWICK_SOURCE_DIR) / ".." / "shared" / "benchmarks";
  return dir / name;
}

const std::string& HypFile() {
  static const std::string file = BenchmarkFile("epfl/hyp.blif").string();
  return file;
}

Blif Reversed(const Blif& netlist) {
  Blif reversed = Blif::FromHeader(netlist);
  for (auto gate = netlist.GetGates().rbegin(); gate != netlist.GetGates().rend(); ++gate) reversed.AddGate(*gate);
  return reversed;
}

// hyp with every gate delay 1.0, in file order or reversed.
const Blif& Hyp(bool reversed) {
  static const Blif forward = [] {
    Blif netlist;
    netlist.LoadBlif(HypFile());
    for (SoPLA& gate : netlist) gate.setDelay(1.0);
    return netlist;
  }();
  static const Blif backward = Reversed(forward);
  return reversed ? backward : forward;
}

// The same file with its gates in reverse order.
const std::string& ReversedHypFile() {
  static const std::string file = [] {
    const std::string path = (std::filesystem::temp_directory_path() / "mirewick_hyp_reversed.blif").string();
    Reversed(Hyp(false)).SaveBlif(path);
    return path;
  }();
  return file;
}

SoPLA Typed(const std::string& out, const std::string& type, const std::vector<std::string>& inputs) {
  SoPLA gate(static_cast<uint32_t>(inputs.size()));
  gate.RecognizeFunction(type, static_cast<uint32_t>(inputs.size()));
  for (uint32_t i = 0; i < inputs.size(); ++i) gate.setIName(i, inputs[i]);
  gate.setOutName(out);
  return gate;
}

// hyp's two-input gates (one product of two literals each) as NAND and NOT gates: a complemented
// literal through a shared inverter, an AND as an inverted NAND.
Blif NandNotHyp(bool reversed) {
  const Blif& hyp = Hyp(false);
  Blif rewritten = Blif::FromHeader(hyp);
  std::map<std::string, bool> inverted;
  for (const SoPLA& gate : hyp) {
    std::vector<std::string> literals;
    for (uint32_t i = 0; i < gate.getInputs(); ++i) {
      const std::string& name = gate.getInputNames()[i];
      if (gate.getCubes().front().isLit_0(i)) {
        if (!inverted[name]) rewritten.AddGate(Typed(name + "_n", "NOT", {name}));
        inverted[name] = true;
        literals.push_back(name + "_n");
      } else {
        literals.push_back(name);
      }
    }
    if (gate.getPhase()) {
      rewritten.AddGate(Typed(gate.getOutName() + "_t", "NAND", literals));
      rewritten.AddGate(Typed(gate.getOutName(), "NOT", {gate.getOutName() + "_t"}));
    } else {
      rewritten.AddGate(Typed(gate.getOutName(), "NAND", literals));
    }
  }
  return reversed ? Reversed(rewritten) : rewritten;
}

bool Available(benchmark::State& state) {
  if (std::filesystem::exists(HypFile())) return true;
  state.SkipWithError("epfl/hyp.blif not found");
  return false;
}

void BM_NetworkLoadBlif(benchmark::State& state) {
  if (!Available(state)) return;
  for (auto _ : state) {
    mirewick::Network network;
    network.LoadBlif(HypFile());
    benchmark::DoNotOptimize(network.GetNodeCount());
  }
}

void BM_LoadBlif(benchmark::State& state) {
  if (!Available(state)) return;
  const std::string& file = state.range(0) != 0 ? ReversedHypFile() : HypFile();
  for (auto _ : state) {
    Blif netlist;
    netlist.LoadBlif(file);
    benchmark::DoNotOptimize(netlist.GetGateCount());
  }
}

template <class Work>
void Run(benchmark::State& state, Work work) {
  if (!Available(state)) return;
  Blif netlist = Hyp(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(work(netlist));
}

// Also reports what the analyses' compiled view of the netlist holds, per gate.
void BM_GetLevels(benchmark::State& state) {
  Run(state, [&state](Blif& netlist) {
    const uint32_t levels = netlist.GetLevels(false);
    state.counters["view_bytes_per_gate"] =
        static_cast<double>(netlist.GetView().MemoryBytes()) / static_cast<double>(netlist.GetGateCount());
    return levels;
  });
}
void BM_GetDepth(benchmark::State& state) {
  Run(state, [](Blif& netlist) { return netlist.GetDepth(2, true); });
}
void BM_GetDelay(benchmark::State& state) {
  Run(state, [](Blif& netlist) { return netlist.GetDelay(false); });
}

void BM_AnnotateEffort(benchmark::State& state) {
  if (!Available(state)) return;
  Blif netlist = NandNotHyp(state.range(0) != 0);
  state.counters["gates"] = static_cast<double>(netlist.GetGateCount());
  for (auto _ : state) {
    netlist.AnnotateEffort();
    benchmark::DoNotOptimize(netlist.begin()->netArrival);
  }
}

BENCHMARK(BM_NetworkLoadBlif)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBlif)->ArgName("reversed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetLevels)->ArgName("reversed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetDepth)->ArgName("reversed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetDelay)->ArgName("reversed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnnotateEffort)->ArgName("reversed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
