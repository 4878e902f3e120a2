// The network's BENCH reader with the flip-flops of sequential circuits.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "mirewick/common/resource_limits.h"
#include "mirewick/network/library_gates.h"

namespace mirewick {

class Network;

/// LoadBench(in, fileName, limits, gates), except that a gate "y = DFF(x)" becomes the flip-flop
/// from x to y it names, as ".latch x y" would in BLIF; LoadBench keeps it as a node of unknown
/// type with an empty cover, which writers would take for a constant.
/// @throws as LoadBench.
void LoadBenchWithFlipFlops(Network& network, std::istream& in, const std::string& fileName,
                            const ResourceLimits& limits, std::vector<GateUse>* gates);

}  // namespace mirewick
