// Three-valued simulation of a network on one input vector, optionally with one stuck-at fault.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mirewick/analysis/fault.h"
#include "mirewick/cube/cube.h"
#include "mirewick/network/network.h"

namespace mirewick {

/// Names of the signals that are neither primary inputs nor constants, in signal-list order:
/// the values of Simulate's all-signals result, position by position.
std::vector<std::string> GetInternalSignalNames(Network& network);
/// Applies one input vector in three-valued logic, with an optional stuck-at fault. Every node
/// keeps its values and its level; the levels are valid afterwards, and invalid when the call
/// fails part-way.
/// @param input a literal per primary input, in input-list order (don't-care is unknown).
/// @param fault a stuck-at fault to inject, or null.
/// @param allSignals answer for every internal signal (GetInternalSignalNames()) instead of the
///        primary outputs.
/// @return per value 0, 1, 2 (unknown) or 3 (not evaluated: on a loop).
/// @throws RuntimeException for a signal without a driver, an input vector shorter than the
/// inputs, or a fault on a signal or branch the network does not have.
std::vector<int32_t> Simulate(Network& network, const Cube& input, const Fault* fault = nullptr,
                              bool allSignals = false);

}  // namespace mirewick
