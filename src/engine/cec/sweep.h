// Deciding a miter: simulation classes, SAT sweeping that merges proven equivalences in
// topological order, then the output pairs under growing conflict limits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/cec/miter.h"
#include "engine/sat/sat_solver.h"

namespace mirewick {

struct SweepLimits {
  /// The zero time point: no deadline.
  SatSolver::Clock::time_point deadline;
  /// The largest conflict limit of one query; below zero: none.
  int64_t conflictLimit = -1;
  uint32_t threads = 1;
  uint64_t seed = 1;
};

struct MiterVerdict {
  enum class Kind { kEquivalent, kNotEquivalent, kUndecided };
  Kind kind = Kind::kUndecided;
  /// Not equivalent: the pair that differs, and the value of every source (miter order).
  uint32_t pair = 0;
  std::vector<bool> sources;
  /// Undecided: what ran out.
  std::string reason;
  uint32_t satCalls = 0;
  uint32_t merged = 0;
};

MiterVerdict DecideMiter(const Miter& miter, const SweepLimits& limits);

}  // namespace mirewick
