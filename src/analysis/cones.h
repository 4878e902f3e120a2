// Structural queries: connected components, and the sub-networks a signal influences (its cones)
// or that influence it (its transitive fan-in), each copied into a new network.
#pragma once

#include <cstdint>
#include <memory>

#include "mirewick/network/network.h"

namespace mirewick {

/// Numbers the connected components 1, 2, ... (nodes are joined by a signal one drives and the
/// other reads, or both read) into Network::GetComponentNumbers(); returns their count.
uint32_t GetComponents(Network& network);
/// New networks, owned by the caller, copied from this one: everything the signal (or its one
/// reading node `branch`) can influence, with the whole fan-in of the outputs it reaches; only
/// its transitive fan-out; or its transitive fan-in. Their ports are rebuilt from the copy. The
/// searches leave their marks in the nodes.
std::unique_ptr<Network> ExtractCones(Network& network, SignalPos signal, const Node* branch = nullptr);
std::unique_ptr<Network> ExtractFanoutCone(Network& network, SignalPos signal, const Node* branch = nullptr);
std::unique_ptr<Network> ExtractTFI(Network& network, SignalPos signal);

}  // namespace mirewick
