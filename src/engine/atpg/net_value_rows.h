// The fault-free value of every net under each pattern of a block, a row of bits per pattern: one
// bit-parallel evaluation of the block, turned around 64 by 64 bits, serves the searches that take
// one pattern at a time and would otherwise evaluate the whole network for each.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/sim/pattern_set.h"
#include "engine/sim/program.h"
#include "engine/sim/simulator.h"

namespace mirewick::engine {

class NetValueRows {
 public:
  static constexpr uint64_t kPatterns = uint64_t{64} * kBlockWords;

  explicit NetValueRows(const Program& program);

  /// Evaluates the block of patterns from `first` (a multiple of kPatterns) on; patterns past the
  /// end of the set read as 0s.
  void Run(const PatternSet& patterns, uint64_t first);
  /// Pattern first + `index` of the block: net n's value is bit n % 64 of word n / 64.
  const uint64_t* Row(uint64_t index) const { return rows.data() + index * rowWords; }

 private:
  const Program& program;
  BlockSimulator simulator;
  uint64_t rowWords;
  std::vector<uint64_t> rows;
};

}  // namespace mirewick::engine
