// Bit-parallel simulation of an and-inverter graph: a number of 64-bit words per variable, bit b
// of every word belonging to pattern b of that word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/aig/aig.h"

namespace mirewick {

/// Fills `values` with `words` words per variable (variable v at v * words), given the sources'
/// words in the same layout in `sources` (source i at i * words, in the graph's source order).
void SimulateAig(const Aig& graph, const std::vector<uint64_t>& sources, uint32_t words,
                 std::vector<uint64_t>& values);

/// The words of a literal: the variable's, complemented when the literal is.
inline uint64_t LiteralWord(const std::vector<uint64_t>& values, uint32_t words, AigLit lit, uint32_t w) {
  return values[static_cast<size_t>(AigVar(lit)) * words + w] ^ (AigIsComplemented(lit) ? ~0ULL : 0ULL);
}

}  // namespace mirewick
