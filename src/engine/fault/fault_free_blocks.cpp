#include "engine/fault/fault_free_blocks.h"

#include <thread>

namespace mirewick::engine {

FaultFreeBlocks::FaultFreeBlocks(const Program& compiled) : program(compiled) {
  simulators.push_back(std::make_unique<BlockSimulator>(program, false));
}

void FaultFreeBlocks::Check(const PatternSet& set) const { simulators.front()->CheckPatterns(set); }

void FaultFreeBlocks::Start(const PatternSet& set, uint64_t word, uint64_t blocks, uint64_t ahead) {
  if (blocks > simulators.size()) simulators.resize(blocks);
  if (slots < simulators.size()) {
    // Every stamp of an earlier round is below the next one, so that fresh stamps of 0 read stale.
    slots = simulators.size();
    claimed = std::make_unique<std::atomic<uint32_t>[]>(slots);
    ready = std::make_unique<std::atomic<uint32_t>[]>(slots);
  }
  patterns = &set;
  first = word;
  count = blocks;
  lookahead = ahead;
  ++round;
  failed = false;
}

bool FaultFreeBlocks::Claim(uint64_t b) {
  return claimed[b].load(std::memory_order_relaxed) != round && claimed[b].exchange(round) != round;
}

void FaultFreeBlocks::Simulate(uint64_t b) {
  try {
    if (!simulators[b]) simulators[b] = std::make_unique<BlockSimulator>(program, false);
    simulators[b]->Run(*patterns, first + b * kBlockWords);
  } catch (...) {
    failed = true;
    throw;
  }
  ready[b].store(round, std::memory_order_release);
}

const BlockSimulator* FaultFreeBlocks::Get(uint64_t b) {
  if (ready[b].load(std::memory_order_acquire) == round) {
    // Faults that reach block b are likely to reach the next ones: the block `lookahead` on is
    // simulated now, so that the workers find it ready rather than wait for it together.
    if (lookahead != 0 && b + lookahead < count && Claim(b + lookahead)) Simulate(b + lookahead);
    return simulators[b].get();
  }
  if (Claim(b)) {
    Simulate(b);
    return simulators[b].get();
  }
  uint64_t ahead = b + 1;
  while (ready[b].load(std::memory_order_acquire) != round) {
    if (failed.load(std::memory_order_relaxed)) return nullptr;
    while (ahead < count && !Claim(ahead)) ++ahead;
    if (ahead < count) {
      Simulate(ahead++);
    } else {
      std::this_thread::yield();
    }
  }
  return simulators[b].get();
}

}  // namespace mirewick::engine
