// Nodes whose file names a gate without giving its function: the ".gate" lines of a mapped BLIF
// file and BENCH words outside the known gate types. The readers keep them as covers without rows
// that keep the word; a caller that wants to report or resolve them asks the reader to note them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mirewick/network/node.h"

namespace mirewick {

class PLA;

/// One gate of a file as its reader saw it.
struct GateUse {
  /// The node the gate became.
  NodePos node;
  /// The physical line of the file on which the gate starts.
  uint64_t line = 0;
  /// The formal pin names of a BLIF ".gate", in the order of the line (so the node's inputs come
  /// first and its output last); empty for a BENCH gate, whose arguments have no names.
  std::vector<std::string> pins;
};

/// True for a cover that stands for a gate whose function nobody gave: it has no rows, is no
/// flip-flop, and keeps a gate word as its name. (An empty BLIF cover is a constant 0 with a row.)
bool LacksFunction(const PLA& cover);

}  // namespace mirewick
