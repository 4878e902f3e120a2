#include "engine/fault/fault_simulator.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "common/exceptions.h"
#include "engine/common/worker_pool.h"
#include "engine/fault/fault_propagator.h"
#include "engine/sim/simulator.h"

namespace mirewick::engine {

namespace {

// Faults a worker takes at a time, and the fewest a worker is woken for.
constexpr std::size_t kBatch = 16;
constexpr std::size_t kFaultsPerWorker = 64;
// Blocks evaluated fault-free before the workers take the faults through them: at least two, and
// one per worker, while many faults are left (they stay in the shared cache together), and as the
// faults drop, enough blocks for this many fault-blocks of work, so that the workers meet seldom;
// at most kRoundBytes of fault-free values at once. More blocks in a round cost no fault any work
// (each stops at the first block that detects it), only the fault-free values of blocks that may
// not be needed.
constexpr uint64_t kRoundBlocks = 2;
constexpr uint64_t kRoundWork = uint64_t{1} << 13;
constexpr std::size_t kRoundBytes = std::size_t{64} << 20;

}  // namespace

double FaultSimulationResult::Coverage() const {
  return firstPattern.empty() ? 1.0 : static_cast<double>(detected) / static_cast<double>(firstPattern.size());
}

// Round after round of blocks, every fault not yet detected is propagated through the blocks'
// fault-free values in order until one detects it; all workers read the same blocks. Everything a
// round needs is built by the workers: the blocks' fault-free values (one simulator a block, kept
// for the next rounds) and each worker's propagator, allocated and first written by its own
// thread, so that only the dropping between rounds is left to the caller's. A worker first
// simulates blocks while some are left, then takes faults, waiting only for a block that another
// worker is still simulating: the faults start as soon as the first block is ready.
FaultSimulationResult SimulateFaults(const Program& program, const std::vector<SiteFault>& faults,
                                     const PatternSet& patterns, uint32_t threads) {
  if (threads == 0) throw RuntimeException("Fault simulation: at least one thread is needed");
  std::vector<std::unique_ptr<BlockSimulator>> blocks;
  blocks.push_back(std::make_unique<BlockSimulator>(program, false));
  blocks.front()->CheckPatterns(patterns);
  FaultSimulationResult result;
  result.firstPattern.assign(faults.size(), FaultSimulationResult::kUndetected);
  std::vector<uint32_t> active(faults.size());
  for (uint32_t f = 0; f < faults.size(); ++f) active[f] = f;

  const std::size_t blockBytes = std::size_t{program.netCount} * kBlockWords * sizeof(uint64_t);
  const uint64_t mostBlocks = std::max<uint64_t>(kRoundBlocks, kRoundBytes / std::max<std::size_t>(1, blockBytes));
  const uint64_t fewestBlocks = std::min<uint64_t>(mostBlocks, std::max<uint64_t>(kRoundBlocks, threads));
  const uint64_t totalBlocks = (patterns.WordCount() + kBlockWords - 1) / kBlockWords;
  // Per block, the round whose fault-free values it holds.
  std::vector<std::atomic<uint32_t>> ready(std::min(mostBlocks, totalBlocks));
  for (std::atomic<uint32_t>& round : ready) round.store(0);
  std::atomic<bool> failed{false};

  WorkerPool pool(threads);
  std::vector<std::optional<FaultPropagator>> propagators(threads);
  uint32_t round = 0;
  for (uint64_t word = 0; word < patterns.WordCount() && !active.empty();) {
    const uint64_t wanted = std::clamp<uint64_t>(kRoundWork / active.size(), fewestBlocks, mostBlocks);
    const uint64_t count = std::min(wanted, (patterns.WordCount() - word + kBlockWords - 1) / kBlockWords);
    if (blocks.size() < count) blocks.resize(count);
    ++round;
    std::atomic<uint64_t> nextBlock{0};
    std::atomic<std::size_t> next{0};
    const auto work = [&](uint32_t worker) {
      for (uint64_t b = nextBlock++; b < count; b = nextBlock++) {
        try {
          if (!blocks[b]) blocks[b] = std::make_unique<BlockSimulator>(program, false);
          blocks[b]->Run(patterns, word + b * kBlockWords);
        } catch (...) {
          failed = true;
          throw;
        }
        ready[b].store(round, std::memory_order_release);
      }
      if (!propagators[worker]) propagators[worker].emplace(program);
      FaultPropagator& propagator = *propagators[worker];
      uint64_t detected[kBlockWords];
      for (std::size_t first = next.fetch_add(kBatch); first < active.size(); first = next.fetch_add(kBatch)) {
        const std::size_t end = std::min(active.size(), first + kBatch);
        for (std::size_t a = first; a < end; ++a) {
          const uint32_t f = active[a];
          for (uint64_t b = 0; b < count; ++b) {
            while (ready[b].load(std::memory_order_acquire) != round) {
              if (failed) return;  // the pool rethrows the failure
              std::this_thread::yield();
            }
            propagator.Detect(faults[f], blocks[b]->Data().data(), blocks[b]->Valid(), detected);
            const auto hit = std::find_if(detected, detected + kBlockWords, [](uint64_t w) { return w != 0; });
            if (hit == detected + kBlockWords) continue;
            const uint64_t at = word + b * kBlockWords + static_cast<uint64_t>(hit - detected);
            result.firstPattern[f] = at * 64 + static_cast<uint64_t>(__builtin_ctzll(*hit));
            break;
          }
        }
      }
    };
    const std::size_t workers =
        std::min<std::size_t>(threads, std::max<std::size_t>(count, (active.size() + kFaultsPerWorker - 1) / kFaultsPerWorker));
    if (workers <= 1) {
      work(0);
    } else {
      pool.RunShared([&](uint32_t worker) {
        if (worker < workers) work(worker);
      });
    }
    active.erase(std::remove_if(active.begin(), active.end(),
                                [&](uint32_t f) { return result.firstPattern[f] != FaultSimulationResult::kUndetected; }),
                 active.end());
    word += count * kBlockWords;
  }
  result.detected = faults.size() - active.size();
  return result;
}

}  // namespace mirewick::engine
