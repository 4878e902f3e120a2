// Throughput of the cube and term queries that the cover algorithms run in their inner loops.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "mirewick.h"

namespace {

using mirewick::Cube;
using mirewick::Term;

// The fixed seed gives the same cubes in every run, and the same ones for the dense and sparse
// forms of a width, so those two timings differ by representation alone. About one position in
// eight is a literal, or roughly 8 of 64.
std::vector<Cube> RandomCubes(uint32_t inputs, std::size_t count, bool sparse) {
  std::mt19937 random(1);
  std::vector<Cube> cubes;
  cubes.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    std::string text;
    // Mostly don't-cares, as in the wide covers that use the sparse form.
    for (uint32_t i = 0; i < inputs; ++i) text += random() % 8 == 0 ? "01"[random() % 2] : '-';
    Cube cube(text);
    if (sparse) cube.makeSparse();
    cube.setType(mirewick::CUBE_AND);
    cubes.push_back(std::move(cube));
  }
  return cubes;
}

// args: number of inputs, sparse (0/1)
void BM_Intersects(benchmark::State& state) {
  const auto cubes = RandomCubes(static_cast<uint32_t>(state.range(0)), 256, state.range(1) != 0);
  std::size_t k = 0;
  for (auto _ : state) {
    // The partner index steps through all 256 cubes, as 7 is odd: k = 0 pairs 0 with 3, k = 1
    // pairs 1 with 10. A cube never meets itself, because 6k + 3 is odd and so no multiple of 256.
    benchmark::DoNotOptimize(cubes[k % 256].intersects(cubes[(k * 7 + 3) % 256]));
    ++k;
  }
}
BENCHMARK(BM_Intersects)->Args({2, 0})->Args({64, 0})->Args({64, 1})->Args({1024, 0})->Args({1024, 1});

void BM_Simulate(benchmark::State& state) {
  const auto cubes = RandomCubes(static_cast<uint32_t>(state.range(0)), 256, state.range(1) != 0);
  const Cube input(std::string(state.range(0), '1'));
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cubes[k % 256].Simulate(input));
    ++k;
  }
}
BENCHMARK(BM_Simulate)->Args({2, 0})->Args({64, 0})->Args({64, 1});

void BM_TermRelation(benchmark::State& state) {
  Term a;
  a.setCube("1-0-1-0-1-0-1-0");
  a.setOM("1010");
  Term b;
  // Differs from the first cube only at position 6, a don't-care here and 0 there.
  b.setCube("1-0-1---1-0-1-0");
  b.setOM("1110");
  for (auto _ : state) benchmark::DoNotOptimize(a.relation(b));
}
BENCHMARK(BM_TermRelation);

}  // namespace

BENCHMARK_MAIN();
