// Shared by the engine tests: random vectors and the reference simulation of one vector.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/sim/pattern_set.h"
#include "mirewick.h"

namespace mirewick::test {

// `count` vectors of `width` values; each value is X with probability `unknownShare`.
inline engine::PatternSet RandomVectors(uint32_t width, uint64_t count, double unknownShare, uint64_t seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> share(0.0, 1.0);
  engine::PatternSet set(width);
  std::string vector(width, '0');
  for (uint64_t p = 0; p < count; ++p) {
    for (char& c : vector) c = share(random) < unknownShare ? '-' : (random() & 1) != 0 ? '1' : '0';
    set.Append(vector);
  }
  return set;
}

// The reference outputs of one pattern, 0, 1 or 2 each.
inline std::vector<int32_t> ReferenceOutputs(Network& network, const engine::PatternSet& set, uint64_t pattern,
                                             const Fault* fault = nullptr) {
  return network.Simulate(Cube(set.Vector(pattern)), fault, false);
}

}  // namespace mirewick::test
