// Reading a large BLIF file: logical lines with ReadLine, every line split into words with NextToken.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "mirewick.h"

namespace {

std::filesystem::path BenchmarkFile(const std::string& name) {
  const char* env = std::getenv("MIREWICK_BENCHMARKS");
  const std::filesystem::path dir = (env != nullptr && *env != '\0')
                                        ? std::filesystem::path(env)
                                        : std::filesystem::path(MIREWICK_SOURCE_DIR) / ".." / "shared" /
                                              "benchmarks";
  return dir / name;
}

void BM_ReadLineNextToken(benchmark::State& state) {
  const std::filesystem::path file = BenchmarkFile("epfl/hyp.blif");
  if (!std::filesystem::exists(file)) {
    state.SkipWithError("epfl/hyp.blif not found");
    return;
  }
  const auto bytes = static_cast<int64_t>(std::filesystem::file_size(file));
  std::string line;
  std::size_t words = 0;
  for (auto _ : state) {
    std::ifstream in(file);
    while (true) {
      mirewick::ReadLine(in, line);
      if (line[0] == '\0') break;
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
