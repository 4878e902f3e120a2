// Test generation for single stuck-at faults: random patterns first, then for every fault still
// undetected a structural search and, where it gives up, the SAT formulation (the only source of
// redundancy proofs); further faults merged into each test where they agree, each new pattern
// fault-simulated at once; then the set is compacted and every verdict confirmed by simulation.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/atpg/fault_cnf.h"
#include "engine/fault/site_fault.h"
#include "engine/sim/pattern_set.h"
#include "engine/sim/program.h"

namespace mirewick::engine {

enum class Compaction : uint8_t {
  kNone,    // every pattern as generated
  kStatic,  // the finished set is compacted: a set cover, patterns cut to the inputs they need and merged
  kFull,    // also several faults merged into each generated pattern
};

/// How the positions that no test needs are set in the final patterns.
enum class Fill : uint8_t { kZero, kOne, kRandom };

struct AtpgOptions {
  uint32_t threads = 1;
  uint64_t seed = 1;
  Compaction compaction = Compaction::kFull;
  Fill fill = Fill::kRandom;
  /// The conflicts one fault may cost before it is aborted; below zero, no limit (no fault is
  /// ever aborted). Searches start with a small limit that grows up to this one.
  int64_t conflictLimit = -1;
};

struct AtpgResult {
  static constexpr uint64_t kNoPattern = UINT64_MAX;
  /// Per fault: detected (by the pattern `pattern[f]` of `patterns`), redundant, or aborted.
  std::vector<TestStatus> status;
  std::vector<uint64_t> pattern;
  PatternSet patterns;
  uint64_t detected = 0;
  uint64_t redundant = 0;
  uint64_t aborted = 0;
  /// Wall seconds of each phase of the flow: random patterns, deterministic generation, the
  /// static post-pass over the finished set, and the confirming simulation.
  struct Phases {
    double random = 0;
    double deterministic = 0;
    double compaction = 0;
    double confirmation = 0;
  } phases;

  /// Detected per fault, and detected or proven redundant per fault; 1 for an empty list.
  double FaultCoverage() const;
  double FaultEfficiency() const;
};

/// Generates a test set for the faults. A fault counts as detected only when the final set
/// detects it in simulation, and as redundant only when the solver proved it so; results are the
/// same for any number of threads.
AtpgResult GenerateTests(const Program& program, const std::vector<SiteFault>& faults,
                         const AtpgOptions& options = {});

}  // namespace mirewick::engine
