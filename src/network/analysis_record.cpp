/*
 * Stores analysis results directly in a network's members; forgetting the levels clears only the
 * valid flag, so MaxLevel, which does not check it, still returns the last value stored.
 */
#include "network/analysis_record.h"

#include <utility>

#include "network/network.h"

namespace mirewick {

void AnalysisRecord::SetLevels(Network& network, uint32_t maxLevel) {
  network.maxLevel = maxLevel;
  network.levelsValid = true;
}

void AnalysisRecord::ForgetLevels(Network& network) { network.levelsValid = false; }

uint32_t AnalysisRecord::MaxLevel(const Network& network) { return network.maxLevel; }

void AnalysisRecord::SetComponents(Network& network, std::vector<uint32_t> numbers) {
  network.componentOf = std::move(numbers);
}

}  // namespace mirewick
