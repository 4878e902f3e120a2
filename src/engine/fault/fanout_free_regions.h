// The fan-out-free regions of a compiled network: a net read by one single-output node only, and
// shown by no output, can change the outputs only through that node's output, and so on up to the
// region's root. A fault inside a region is traced to the root gate by gate (critical-path
// tracing) and shares the root's one propagation through the rest of the network with every
// other fault of the region.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/sim/program.h"

namespace mirewick::engine {

class FanoutFreeRegions {
 public:
  static constexpr uint32_t kNoReader = UINT32_MAX;

  explicit FanoutFreeRegions(const Program& program);

  /// The node that alone carries a change of the net on, or kNoReader for a root (a net with
  /// several readers or none, a multi-output reader, or shown by an output).
  uint32_t ReaderOf(uint32_t net) const { return readerOf[net]; }
  /// The root of the net's region; the net itself for a root.
  uint32_t RootOf(uint32_t net) const { return rootOf[net]; }
  /// Narrows `mask` (kBlockWords words) to the patterns in which a complement of `net`, as node
  /// `reader` reads it, still changes the root's value at the end of the path: gate by gate, the
  /// patterns in which the gate's output changes with the input. `reader` is a single-output
  /// node, or kNoReader when `net` is the root.
  void Trace(uint32_t net, uint32_t reader, const uint64_t* good, uint64_t* mask) const;

 private:
  const Program& program;
  std::vector<uint32_t> readerOf;  // by net
  std::vector<uint32_t> rootOf;    // by net
};

}  // namespace mirewick::engine
