// Reading speed of the readers of covers, each parsing text held in memory (so the disk stays out
// of the figure): the PLA reader and the lenient PLA reader on mcnc-pla/pdc.pla, the ESOP reader on
// esop/dec.esop.pla, and the CNF reader on a generated DIMACS text of 100,000 three-literal clauses
// over 20,000 variables (sparse) and over 100 variables (dense). Times are CPU times of the process
// (the machine is shared); compare them with the same program built from another commit.
//
//   cover_readers_bench [--benchmark_repetitions=N] [other Google Benchmark flags]
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "mirewick.h"
#include "support/test_support.h"

namespace {

std::string BenchmarkText(const std::string& name) {
  std::ifstream in(mirewick::test::BenchmarksDir() / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Clauses of three distinct-looking literals from a fixed linear congruential sequence.
std::string ClauseText(uint32_t variables, uint32_t clauses) {
  std::ostringstream out;
  out << "c generated\np cnf " << variables << ' ' << clauses << '\n';
  uint64_t state = 24;
  for (uint32_t c = 0; c < clauses; ++c) {
    for (int k = 0; k < 3; ++k) {
      state = state * 6364136223846793005ULL + 1442695040888963407ULL;
      const int64_t variable = static_cast<int64_t>((state >> 33) % variables) + 1;
      out << ((state >> 20) & 1 ? -variable : variable) << ' ';
    }
    out << "0\n";
  }
  return out.str();
}

template <class Read>
void ReadEach(benchmark::State& state, const std::string& text, Read read) {
  if (text.empty()) {
    state.SkipWithError("benchmark file missing");
    return;
  }
  for (auto _ : state) {
    std::istringstream in(text);
    read(in);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Argument 1: the lenient reader.
void BM_ReadPLA(benchmark::State& state) {
  static const std::string text = BenchmarkText("mcnc-pla/pdc.pla");
  const bool lenient = state.range(0) == 1;
  ReadEach(state, text, [lenient](std::istream& in) {
    mirewick::PLA pla;
    lenient ? mirewick::ReadLenientPla(in, "pdc.pla", pla) : pla.ReadPLA(in, "pdc.pla");
    benchmark::DoNotOptimize(pla.getNumTerms());
  });
}

void BM_LoadEsop(benchmark::State& state) {
  static const std::string text = BenchmarkText("esop/dec.esop.pla");
  ReadEach(state, text, [](std::istream& in) {
    mirewick::Network network;
    network.LoadEsop(in, "dec.esop.pla");
    benchmark::DoNotOptimize(network.GetNodeCount());
  });
}

void BM_ReadCNF(benchmark::State& state) {
  const std::string text = ClauseText(static_cast<uint32_t>(state.range(0)), 100000);
  ReadEach(state, text, [](std::istream& in) {
    mirewick::SoPLA cover;
    cover.ReadCNF(in, "clauses.cnf");
    benchmark::DoNotOptimize(cover.getCubeCount());
  });
}

}  // namespace

BENCHMARK(BM_ReadPLA)->ArgName("lenient")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_LoadEsop)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ReadCNF)->Arg(20000)->Arg(100)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
