// Parallel-pattern single-fault propagation with fault dropping: every fault is graded against a
// pattern set, block after block, until a pattern detects it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/fault/site_fault.h"
#include "engine/sim/pattern_set.h"
#include "engine/sim/program.h"

namespace mirewick::engine {

struct FaultSimulationResult {
  static constexpr uint64_t kUndetected = UINT64_MAX;
  /// Per fault, the index of the first pattern that detects it, or kUndetected.
  std::vector<uint64_t> firstPattern;
  uint64_t detected = 0;

  /// Detected faults per fault; 1 for an empty list.
  double Coverage() const;
};

/// Grades the faults against the patterns (two-valued: 0s and 1s only). `threads` workers share
/// the faults; the result is the same for any number of them.
FaultSimulationResult SimulateFaults(const Program& program, const std::vector<SiteFault>& faults,
                                     const PatternSet& patterns, uint32_t threads = 1);

}  // namespace mirewick::engine
