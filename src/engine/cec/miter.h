// Two compiled networks over shared sources, with the pairs of outputs that must agree.
#pragma once

#include <string>
#include <vector>

#include "engine/aig/network_aig.h"

namespace mirewick {

/// The sources are the first circuit's: its primary inputs, then its flip-flop outputs. Each pair
/// is a primary output, or a flip-flop's next state, of both circuits.
struct Miter {
  struct Pair {
    std::string name;  // the first circuit's name of the output or flip-flop
    AigLit first;
    AigLit second;
  };
  Aig graph;
  std::vector<std::string> sourceNames;
  std::vector<Pair> pairs;
  /// For each source of the second circuit (its inputs, then its flip-flops), the miter source
  /// it is; for each pair, the second circuit's output (its outputs, then its flip-flops' next
  /// states) that it compares.
  std::vector<uint32_t> secondSource;
  std::vector<uint32_t> secondPair;
};

/// Primary inputs and outputs are matched by name, or by position when `byPosition` is set;
/// flip-flops always by the name of their output signal.
/// @throws RuntimeException listing the names without a partner on either side, or for port
/// counts that differ when matching by position.
Miter BuildMiter(const AigCircuit& first, const AigCircuit& second, bool byPosition);

}  // namespace mirewick
