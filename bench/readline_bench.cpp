// Reading a large BLIF file: logical lines with ReadLine, every line split into words with NextToken.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../tests/support/test_support.h"
#include "mirewick.h"

namespace {

void BM_ReadLineNextToken(benchmark::State& state) {
  const std::filesystem::path file = mirewick::test::BenchmarksDir() / "epfl" / "hyp.blif";
  if (!std::filesystem::exists(file)) {
    state.SkipWithError("epfl/hyp.blif not found");
    return;
  }
  const auto bytes = static_cast<int64_t>(std::filesystem::file_size(file));
  std::string line;  // reused, as readers do, so lines cost no allocation
  std::size_t words = 0;
  for (auto _ : state) {
    std::ifstream in(file);
    for (mirewick::ReadLine(in, line); line[0] != '\0'; mirewick::ReadLine(in, line)) {
      std::size_t position = 0;
      while (!mirewick::NextToken(line, position).empty()) ++words;
    }
    benchmark::DoNotOptimize(words);
  }
  state.SetBytesProcessed(bytes * static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ReadLineNextToken)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
