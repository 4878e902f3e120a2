// The joined patterns of merged shard reports covered again against their circuit: no shard sees
// the others' patterns, so a pattern made for one shard often detects faults another shard made
// patterns for, and a set cover over all of them drops what is no longer needed.
#pragma once

#include <cstdint>
#include <vector>

#include "driver/cli/fault_report.h"
#include "engine/sim/pattern_set.h"
#include "network/network.h"

namespace mirewick::driver {

// `rows` are the merged report of the network's collapsed faults, in their order, with pattern
// indices into `joined`. Returns a subset of `joined` that detects every fault `joined` detects
// and points each row at its first detecting pattern in it; a row that the subset detects becomes
// "detected" (an aborted fault another shard's pattern detects). Throws IOException when the rows
// are not the network's fault list, or a row's claim does not hold: a "detected" fault that no
// pattern detects, a "redundant" one that a pattern detects.
engine::PatternSet CoverReportPatterns(Network& network, const engine::PatternSet& joined,
                                       std::vector<ReportRow>& rows, uint32_t threads);

}  // namespace mirewick::driver
