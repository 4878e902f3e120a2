// Parallel-pattern single-fault propagation with fault dropping: every fault is graded against a
// pattern set, block after block, until a pattern detects it. The faults of a fan-out-free region
// are traced to its root gate by gate and share one propagation from there.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/common/worker_pool.h"
#include "engine/fault/fanout_free_regions.h"
#include "engine/fault/fault_free_blocks.h"
#include "engine/fault/fault_propagator.h"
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

/// Grades fault lists against pattern sets (two-valued: 0s and 1s only) on `threads` workers,
/// which share the faults; the result is the same for any number of them. The workers, their
/// propagators and the memory of the fault-free values are kept from call to call, so that a
/// flow grading set after set pays for them once.
class FaultSimulator {
 public:
  FaultSimulator(const Program& program, uint32_t threads = 1);

  FaultSimulationResult Grade(const std::vector<SiteFault>& faults, const PatternSet& patterns);

 private:
  // How a fault's effect reaches the outputs: through the root of its fan-out-free region,
  // traced from the fault's net as `reader` reads it, or by a propagation of its own.
  struct Route {
    uint32_t root;
    uint32_t reader;
    bool own;
  };
  Route RouteOf(const SiteFault& fault) const;

  const Program& program;
  FanoutFreeRegions regions;
  FaultFreeBlocks blocks;
  std::vector<std::optional<FaultPropagator>> propagators;  // by worker, each built by its thread
  WorkerPool pool;
};

/// One grading on a simulator of its own.
FaultSimulationResult SimulateFaults(const Program& program, const std::vector<SiteFault>& faults,
                                     const PatternSet& patterns, uint32_t threads = 1);

}  // namespace mirewick::engine
