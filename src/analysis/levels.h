// Logic levels: a node's depth counted in nodes from the primary inputs, constants and flip-flop
// outputs.
#pragma once

#include <cstdint>

#include "mirewick/network/network.h"

namespace mirewick {

/// Every node's depth in nodes from the sources (primary inputs, constants, flip-flop outputs),
/// stored in the node; nodes on a combinational loop keep level 0. Does nothing while the
/// network's levels are valid.
/// @throws RuntimeException for a node input that no node, port or constant drives.
void ComputeLevels(Network& network);
/// The largest level, and the level of one node, levelling first.
uint32_t GetMaxLevel(Network& network);
uint32_t GetLevel(Network& network, NodePos node);

}  // namespace mirewick
