// Entering rows into a PLA with the term tree on, and copying such a PLA: both should grow
// linearly with the number of rows.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "pla/pla.h"

namespace {

using mirewick::PLA;
using mirewick::Term;

constexpr uint32_t kInputs = 32;
constexpr uint32_t kOutputs = 8;

// Rows with pseudo-random input parts (distinct in practice) and output parts.
std::vector<Term> MakeRows(size_t count) {
  std::mt19937_64 random(42);
  std::vector<Term> rows;
  rows.reserve(count);
  std::string inputs(kInputs, '-');
  std::string outputs(kOutputs, '0');
  for (size_t k = 0; k < count; ++k) {
    for (char& c : inputs) c = "01-"[random() % 3];
    for (char& c : outputs) c = "01"[random() % 2];
    Term row;
    row.setCube(inputs);
    row.setType(mirewick::CUBE_AND);
    row.setOM(outputs);
    rows.push_back(std::move(row));
  }
  return rows;
}

PLA MakeTreePLA(const std::vector<Term>& rows) {
  PLA pla(kInputs, kOutputs);
  pla.setType("f");
  pla.EnableTree();
  for (const Term& row : rows) pla.AppendTerm(row);
  return pla;
}

void BM_AppendWithTree(benchmark::State& state) {
  const std::vector<Term> rows = MakeRows(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    PLA pla = MakeTreePLA(rows);
    benchmark::DoNotOptimize(pla.getNumTerms());
    state.PauseTiming();  // releasing the rows is not part of entering them
    pla.Clear();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AppendWithTree)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_CopyWithTree(benchmark::State& state) {
  const PLA source = MakeTreePLA(MakeRows(static_cast<size_t>(state.range(0))));
  for (auto _ : state) {
    PLA copy(source);
    benchmark::DoNotOptimize(copy.getNumTerms());
    state.PauseTiming();
    copy.Clear();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CopyWithTree)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
