// Delay estimates: a node delay from a built-in table per delay model, arrival times propagated
// from the primary inputs, and summaries over the nodes that drive primary outputs.
#pragma once

#include <cstdint>

#include "mirewick/network/network.h"

namespace mirewick {

/// The node's delay under delay model 0..4, from its fan-in (and, for model 2, its term count).
double GetNodeDelay(NodePos node, int32_t model);
/// Sets every node's delay and arrival time; returns the largest arrival (0 without nodes).
double GetDelay(Network& network, int32_t model);
/// Model 2, where a single-term node also pays an inverter delay on each positive literal.
double GetDelay(Network& network);
/// Mean and smallest stored arrival (other than 0) of the nodes that drive primary outputs.
double GetAverageOutputDelay(const Network& network);
double GetMinOutputDelay(const Network& network);

}  // namespace mirewick
