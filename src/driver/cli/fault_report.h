// What the fault commands share: the per-fault TSV report and the check of a thread count.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "analysis/fault.h"

namespace mirewick::driver {

// The TSV report "fault status pattern": each fault as SIGNAL[@BRANCH]=V, the word `statusOf`
// gives it, and the 0-based index of its first detecting pattern, or "-" when `patternOf` gives
// `none`.
void WriteFaultReport(const std::string& path, const std::vector<Fault>& faults,
                      const std::function<const char*(std::size_t)>& statusOf,
                      const std::vector<uint64_t>& patternOf, uint64_t none);

// The decimal number `text` spells, digits only (no sign, no blank, at most 18); false otherwise.
bool ParseIndex(const std::string& text, uint64_t& value);

// Throws UsageError unless the count is between 1 and the machine's hardware threads.
void CheckThreadCount(uint32_t threads);

}  // namespace mirewick::driver
