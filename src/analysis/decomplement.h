// Rewriting OFF-set node covers as ON-set covers of the same function.
#pragma once

#include "mirewick/common/resource_limits.h"
#include "mirewick/network/network.h"

namespace mirewick {

/// Every combinational, non-constant node cover that lists the rows where its output is 0 becomes
/// an ON-set cover of the same function.
/// @throws RuntimeException for a node with several outputs, and when a node's complement would
/// have more than `limits.maxComplementCubes` cubes (the nodes before it are rewritten).
void Decomplement(Network& network, const ResourceLimits& limits = ResourceLimits());

}  // namespace mirewick
