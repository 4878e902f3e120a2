// Static compaction of a finished test set: a cover of its detections keeps the patterns it needs,
// each is cut down to the inputs that the faults it is kept for need, and patterns whose remaining
// inputs do not clash become one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/fault/site_fault.h"
#include "engine/sim/program.h"

namespace mirewick::engine {

/// Test cubes (`0`, `1` or `-` per input), at most as many as `patterns` (two-valued vectors),
/// such that every fault of `faults` that a pattern detects is detected by one of the cubes
/// whatever values its `-` positions take. Rounds repeat while they save patterns; `seed` sets
/// the open positions between rounds. The result is the same for any number of threads.
std::vector<std::string> CompactTests(const Program& program, const std::vector<SiteFault>& faults,
                                      const std::vector<std::string>& patterns, uint32_t threads, uint64_t seed);

}  // namespace mirewick::engine
