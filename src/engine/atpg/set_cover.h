// Static compaction by covering: which patterns of a set every fault needs, and a small subset of
// patterns that still detects every fault some pattern of the set detects.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/fault/site_fault.h"
#include "engine/sim/pattern_set.h"
#include "engine/sim/program.h"

namespace mirewick::engine {

/// Row f holds the patterns that detect fault f, one bit each.
struct DetectionMatrix {
  std::size_t faults = 0;
  uint64_t patterns = 0;
  uint64_t words = 0;
  std::vector<uint64_t> bits;

  const uint64_t* Row(std::size_t fault) const { return bits.data() + fault * words; }
  uint64_t* Row(std::size_t fault) { return bits.data() + fault * words; }
};

/// Every pattern that detects each fault: fault simulation without dropping.
DetectionMatrix Detections(const Program& program, const std::vector<SiteFault>& faults, const PatternSet& patterns,
                           uint32_t threads);

/// The matrix of the given patterns only, in the given order.
DetectionMatrix Columns(const DetectionMatrix& matrix, const std::vector<uint64_t>& patterns);

/// The indices, in increasing order, of patterns that together detect every fault the whole set
/// detects: first the patterns that some fault has as its only detecting one, then, greedily, the
/// pattern that detects the most faults still uncovered; last, from the last pattern back, those
/// whose faults the others all detect are dropped again. Each pattern kept is then the only one
/// kept that detects some fault.
std::vector<uint64_t> Cover(const DetectionMatrix& matrix);

/// Cover of the set's own detection matrix.
std::vector<uint64_t> CoverFaults(const Program& program, const std::vector<SiteFault>& faults,
                                  const PatternSet& patterns, uint32_t threads);

}  // namespace mirewick::engine
