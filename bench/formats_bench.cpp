// Costs of the exchange formats on EPFL hyp (214,335 nodes): LoadAAG of aiger/hyp.aag against
// LoadBlif of epfl/hyp.blif (the same circuit), LoadAIG of the binary form of that graph (written
// by SaveAiger into a temporary file) against the same LoadAAG, and the output rate of SaveDOT
// (without and with both options), SaveVHDL and the binary AIGER writer (from the compiled graph,
// and from the network with the graph built) into a memory stream that discards what it holds.
// The AIGER writer's rate counts the bytes of the ASCII text of the same graph, the measure of
// what it conveys. Times are CPU times of the process (the machine is shared). At the end the
// program prints, from the best repetition of each benchmark in this one run, the load ratios
// (targets at most 1 and at most 0.7) and the writers' rates in bytes per CPU second (target at
// least 100 MB/s).
//
//   formats_bench [--benchmark_repetitions=N] [other Google Benchmark flags]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/io/aiger_writer.h"
#include "mirewick.h"

namespace {

using mirewick::Network;

std::string BenchmarkFile(const std::string& name) {
  const char* env = std::getenv("MIREWICK_BENCHMARKS");
  const std::filesystem::path dir =
      env != nullptr && *env != '\0'
          ? std::filesystem::path(env)
          : std::filesystem::path(MIREWICK_SOURCE_DIR) / ".." / "shared" / "benchmarks";
  return (dir / name).string();
}

// A memory stream that keeps only its last block: the writers fill a buffer as they would a file
// stream's, and every byte is copied once, without the disk.
class DiscardingBuffer : public std::streambuf {
 public:
  DiscardingBuffer() { setp(block, block + sizeof block); }
  uint64_t Written() const { return written + static_cast<uint64_t>(pptr() - pbase()); }

 protected:
  int_type overflow(int_type c) override {
    Empty();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }

  std::streamsize xsputn(const char* text, std::streamsize n) override {
    for (std::streamsize left = n; left > 0;) {
      if (pptr() == epptr()) Empty();
      const std::streamsize piece = std::min<std::streamsize>(left, epptr() - pptr());
      std::memcpy(pptr(), text, static_cast<std::size_t>(piece));
      pbump(static_cast<int>(piece));
      text += piece;
      left -= piece;
    }
    return n;
  }

 private:
  void Empty() {
    written += static_cast<uint64_t>(pptr() - pbase());
    setp(block, block + sizeof block);
  }

  char block[1 << 16];
  uint64_t written = 0;
};

// hyp with its signals generated, as after any first analysis (SaveDOT generates them when
// missing).
Network& Hyp() {
  static Network network;
  if (network.GetNodeCount() == 0) {
    network.LoadBlif(BenchmarkFile("epfl/hyp.blif"));
    network.GenerateSignals();
  }
  return network;
}

// hyp's names ("a[0]", "new_n391_") are no VHDL identifiers: runs of other characters become one
// underscore and a trailing one is dropped ("a_0", "new_n391").
std::string VhdlName(const std::string& name) {
  std::string result;
  for (char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      result += c;
    } else if (!result.empty() && result.back() != '_') {
      result += '_';
    }
  }
  if (!result.empty() && result.back() == '_') result.pop_back();
  return result;
}

const Network& HypForVhdl() {
  static Network renamed;
  if (renamed.GetNodeCount() == 0) {
    const Network& source = Hyp();
    std::vector<std::string> inputs = source.GetInputNames();
    std::vector<std::string> outputs = source.GetOutputNames();
    for (std::string& name : inputs) name = VhdlName(name);
    for (std::string& name : outputs) name = VhdlName(name);
    renamed = Network(inputs, outputs);
    renamed.SetName(source.GetName());
    for (const mirewick::Node& node : source.GetNodes()) {
      mirewick::PLA pla = node.GetPLA();
      for (uint32_t i = 0; i < pla.getNumInputs(); ++i) pla.setIName(i, VhdlName(pla.getIName(i)));
      pla.setOName(0, VhdlName(pla.getOName(0)));
      renamed.AddNode(mirewick::Node(std::move(pla)));
    }
  }
  return renamed;
}

const Network& HypAag() {
  static Network network;
  if (network.GetNodeCount() == 0) network.LoadAAG(BenchmarkFile("aiger/hyp.aag"));
  return network;
}

// The binary form of hyp.aag's graph, written once per run.
const std::string& HypAigFile() {
  static std::string file;
  if (file.empty()) {
    file = (std::filesystem::temp_directory_path() /
            ("formats_bench_hyp_" + std::to_string(::getpid()) + ".aig"))
               .string();
    mirewick::SaveAiger(HypAag(), mirewick::AigerForm::Binary, file);
    std::atexit([] { std::filesystem::remove(file); });
  }
  return file;
}

void BM_LoadBlif(benchmark::State& state) {
  const std::string file = BenchmarkFile("epfl/hyp.blif");
  for (auto _ : state) {
    Network network;
    network.LoadBlif(file);
    benchmark::DoNotOptimize(network.GetNodeCount());
  }
}

void BM_LoadAAG(benchmark::State& state) {
  const std::string file = BenchmarkFile("aiger/hyp.aag");
  for (auto _ : state) {
    Network network;
    network.LoadAAG(file);
    benchmark::DoNotOptimize(network.GetNodeCount());
  }
}

void BM_LoadAIG(benchmark::State& state) {
  const std::string& file = HypAigFile();
  for (auto _ : state) {
    Network network;
    network.LoadAIG(file);
    benchmark::DoNotOptimize(network.GetNodeCount());
  }
}

// `credited` counts the bytes a writer is credited with, when they are not those it writes.
template <class Write>
void MeasureWriter(benchmark::State& state, Write&& write, uint64_t credited = 0) {
  uint64_t bytes = 0;
  for (auto _ : state) {
    DiscardingBuffer buffer;
    std::ostream out(&buffer);
    write(out);
    bytes = buffer.Written();
  }
  if (credited != 0) {
    state.counters["written"] = static_cast<double>(bytes);
    bytes = credited;
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_SaveDOT(benchmark::State& state) {
  Network& network = Hyp();
  const bool options = state.range(0) != 0;
  MeasureWriter(state, [&](std::ostream& out) { network.SaveDOT(out, options, options); });
}

void BM_SaveVHDL(benchmark::State& state) {
  const Network& network = HypForVhdl();
  MeasureWriter(state, [&](std::ostream& out) { network.SaveVHDL(out); });
}

// Argument 1 builds the graph from the network in every iteration, as SaveAiger does.
void BM_SaveAIG(benchmark::State& state) {
  const Network& network = HypAag();
  const mirewick::AigCircuit circuit = mirewick::BuildAig(network);
  const std::vector<mirewick::InitialValue> noLatches;
  DiscardingBuffer ascii;
  std::ostream asciiOut(&ascii);
  mirewick::WriteAiger(circuit, noLatches, mirewick::AigerForm::Ascii, asciiOut);
  const bool build = state.range(0) != 0;
  MeasureWriter(
      state,
      [&](std::ostream& out) {
        if (build) {
          mirewick::SaveAiger(network, mirewick::AigerForm::Binary, out);
        } else {
          mirewick::WriteAiger(circuit, noLatches, mirewick::AigerForm::Binary, out);
        }
      },
      ascii.Written());
}

BENCHMARK(BM_LoadBlif)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_LoadAAG)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_LoadAIG)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_SaveDOT)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_SaveVHDL)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_SaveAIG)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Keeps the best CPU time per iteration (in seconds) and the bytes counter of every benchmark.
class BestRuns : public benchmark::ConsoleReporter {
 public:
  struct Best {
    double seconds = 0;
    double bytes = 0;
  };

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
      const double seconds = run.cpu_accumulated_time / static_cast<double>(run.iterations);
      std::string name = run.benchmark_name();
      const std::size_t suffix = name.find("/process_time");
      if (suffix != std::string::npos) name.erase(suffix);
      Best& best = results[name];
      if (best.seconds == 0 || seconds < best.seconds) best.seconds = seconds;
      if (const auto bytes = run.counters.find("bytes"); bytes != run.counters.end()) {
        best.bytes = bytes->second.value;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintSummary() const {
    const Best* blif = Find("BM_LoadBlif");
    const Best* aag = Find("BM_LoadAAG");
    if (blif != nullptr && aag != nullptr) {
      std::printf("\nLoadAAG(hyp.aag) / LoadBlif(hyp.blif), CPU: %.3f (target <= 1)\n",
                  aag->seconds / blif->seconds);
    }
    const Best* aig = Find("BM_LoadAIG");
    if (aig != nullptr && aag != nullptr) {
      std::printf("LoadAIG(hyp.aig) / LoadAAG(hyp.aag), CPU: %.3f (target <= 0.7)\n",
                  aig->seconds / aag->seconds);
    }
    for (const char* name : {"BM_SaveDOT/0", "BM_SaveDOT/1", "BM_SaveVHDL", "BM_SaveAIG/0", "BM_SaveAIG/1"}) {
      if (const Best* writer = Find(name)) {
        const bool aiger = std::strncmp(name, "BM_SaveAIG", 10) == 0;
        std::printf("%-13s %6.1f MB %s, %6.1f MB per CPU second (target >= 100)\n", name,
                    writer->bytes / 1e6, aiger ? "of ASCII AIGER text" : "written",
                    writer->bytes / 1e6 / writer->seconds);
      }
    }
  }

 private:
  const Best* Find(const std::string& name) const {
    const auto found = results.find(name);
    return found == results.end() ? nullptr : &found->second;
  }

  std::map<std::string, Best> results;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  BestRuns reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary();
  benchmark::Shutdown();
  return 0;
}
