#include "engine/atpg/net_value_rows.h"

#include <algorithm>

namespace mirewick::engine {

namespace {

// Transposes a 64 by 64 bit matrix in place: bit j of word i trades places with bit i of word j.
// Each step swaps the off-diagonal quarters of blocks half the size of the step before.
void Transpose(uint64_t (&words)[64]) {
  uint64_t mask = 0x00000000ffffffffULL;
  for (uint32_t half = 32; half != 0; half /= 2, mask ^= mask << half) {
    for (uint32_t i = 0; i < 64; i = ((i | half) + 1) & ~half) {
      const uint64_t swapped = ((words[i] >> half) ^ words[i | half]) & mask;
      words[i] ^= swapped << half;
      words[i | half] ^= swapped;
    }
  }
}

}  // namespace

NetValueRows::NetValueRows(const Program& compiled)
    : program(compiled), simulator(compiled, false), rowWords((compiled.netCount + 63) / 64),
      rows(kPatterns * rowWords, 0) {}

void NetValueRows::Run(const PatternSet& patterns, uint64_t first) {
  simulator.Run(patterns, first / 64);
  const std::vector<uint64_t>& data = simulator.Data();
  uint64_t words[64];
  for (uint64_t group = 0; group < rowWords; ++group) {
    const uint64_t nets = std::min<uint64_t>(64, program.netCount - group * 64);
    for (uint32_t w = 0; w < kBlockWords; ++w) {
      for (uint64_t i = 0; i < 64; ++i) words[i] = i < nets ? data[(group * 64 + i) * kBlockWords + w] : 0;
      Transpose(words);
      for (uint64_t j = 0; j < 64; ++j) rows[(w * 64 + j) * rowWords + group] = words[j];
    }
  }
}

}  // namespace mirewick::engine
