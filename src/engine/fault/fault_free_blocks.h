// The fault-free values that the workers of a fault simulation share, block by block of the
// pattern set: a block is simulated only once some fault reaches it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sim/pattern_set.h"
#include "engine/sim/program.h"
#include "engine/sim/simulator.h"

namespace mirewick::engine {

/// The blocks of one round at a time. A block is simulated by the first worker that asks for
/// it; a worker that finds its block still being simulated by another simulates the next block
/// that nobody has taken meanwhile. The simulators are kept from round to round and from call to
/// call, each allocated and first written by the thread that first simulates it.
class FaultFreeBlocks {
 public:
  /// Refuses a program that two-valued simulation cannot take, as BlockSimulator does.
  explicit FaultFreeBlocks(const Program& program);

  /// Throws what simulating the patterns would throw, before the workers start.
  void Check(const PatternSet& patterns) const;
  /// The next round: blocks 0 .. count - 1 hold the patterns' words from `first` on. Only while
  /// no worker asks for blocks. With a lookahead, a worker that gets block b simulates block
  /// b + lookahead if nobody has taken it yet (0: none).
  void Start(const PatternSet& patterns, uint64_t first, uint64_t count, uint64_t lookahead);
  /// Block b of the round, simulated if need be; nullptr once a worker has failed to simulate a
  /// block (its exception reaches the caller through the worker pool).
  const BlockSimulator* Get(uint64_t b);

 private:
  bool Claim(uint64_t b);
  void Simulate(uint64_t b);

  const Program& program;
  const PatternSet* patterns = nullptr;
  uint64_t first = 0;
  uint64_t count = 0;
  uint64_t lookahead = 0;
  uint32_t round = 0;
  std::vector<std::unique_ptr<BlockSimulator>> simulators;
  // Per block, the last round that a worker took it for, and the last whose values it holds.
  std::size_t slots = 0;
  std::unique_ptr<std::atomic<uint32_t>[]> claimed;
  std::unique_ptr<std::atomic<uint32_t>[]> ready;
  std::atomic<bool> failed{false};
};

}  // namespace mirewick::engine
