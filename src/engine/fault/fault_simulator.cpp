#include "engine/fault/fault_simulator.h"

#include <algorithm>
#include <atomic>

#include "common/exceptions.h"
#include "engine/sim/simulator.h"

namespace mirewick::engine {

namespace {

// Faults a worker takes at a time, and the fewest a worker is woken for.
constexpr std::size_t kBatch = 16;
constexpr std::size_t kFaultsPerWorker = 64;
// Blocks of a round: at least two, and one per worker, while many faults are left, and as the
// faults drop, enough blocks for this many fault-blocks of work per worker, so that the workers
// meet seldom; at most kRoundBytes of fault-free values at once.
constexpr uint64_t kRoundBlocks = 2;
constexpr uint64_t kRoundWork = uint64_t{1} << 13;
constexpr std::size_t kRoundBytes = std::size_t{64} << 20;

// A worker's share of a round's faults, a run of consecutive ones, whose cones overlap the most.
struct alignas(64) Share {
  std::atomic<std::size_t> next{0};
  std::size_t end = 0;

  /// The next batch of the share, smaller as its last faults are handed out, so that the
  /// workers end together.
  bool Take(std::size_t& first, std::size_t& last) {
    const std::size_t untaken = end - std::min(end, next.load(std::memory_order_relaxed));
    if (untaken == 0) return false;
    const std::size_t batch = std::clamp<std::size_t>(untaken / 4, 1, kBatch);
    first = next.fetch_add(batch);
    last = std::min(end, first + batch);
    return first < end;
  }
};

uint32_t Workers(uint32_t threads) {
  if (threads == 0) throw RuntimeException("Fault simulation: at least one thread is needed");
  return threads;
}

}  // namespace

double FaultSimulationResult::Coverage() const {
  return firstPattern.empty() ? 1.0 : static_cast<double>(detected) / static_cast<double>(firstPattern.size());
}

FaultSimulator::FaultSimulator(const Program& compiled, uint32_t threads)
    : program(compiled), blocks(compiled), propagators(Workers(threads)), pool(threads) {}

// Round after round of blocks, every fault not yet detected is propagated through the round's
// blocks in order until one detects it. The workers take the faults a batch at a time and share
// the blocks, so that only the dropping between rounds is left to the caller's thread.
FaultSimulationResult FaultSimulator::Grade(const std::vector<SiteFault>& faults, const PatternSet& patterns) {
  blocks.Check(patterns);
  FaultSimulationResult result;
  result.firstPattern.assign(faults.size(), FaultSimulationResult::kUndetected);
  std::vector<uint32_t> active(faults.size());
  for (uint32_t f = 0; f < faults.size(); ++f) active[f] = f;

  const uint32_t threads = pool.Size();
  const std::size_t blockBytes = std::size_t{program.netCount} * kBlockWords * sizeof(uint64_t);
  const uint64_t mostBlocks = std::max<uint64_t>(kRoundBlocks, kRoundBytes / std::max<std::size_t>(1, blockBytes));
  const uint64_t fewestBlocks = std::min<uint64_t>(mostBlocks, std::max<uint64_t>(kRoundBlocks, threads));
  for (uint64_t word = 0; word < patterns.WordCount() && !active.empty();) {
    const uint64_t wanted = std::clamp<uint64_t>(kRoundWork * threads / active.size(), fewestBlocks, mostBlocks);
    const uint64_t count = std::min(wanted, (patterns.WordCount() - word + kBlockWords - 1) / kBlockWords);
    // Few faults over many blocks still take several workers, which simulate the blocks together.
    const std::size_t workers = std::min<std::size_t>(
        threads, std::max<std::size_t>((active.size() + kFaultsPerWorker - 1) / kFaultsPerWorker,
                                       std::min<std::size_t>(active.size(), count)));
    blocks.Start(patterns, word, count, workers - 1);
    std::vector<Share> shares(workers);
    for (std::size_t w = 0; w < workers; ++w) {
      shares[w].next.store(active.size() * w / workers);
      shares[w].end = active.size() * (w + 1) / workers;
    }
    // The faults active[first .. last - 1] block after block together: consecutive faults lie
    // close together, so that their cones share the block's values in the core's own cache.
    // False once a worker has failed to simulate a block.
    const auto grade = [&](FaultPropagator& propagator, std::size_t first, std::size_t last) {
      uint32_t open[kBatch];
      std::size_t openCount = 0;
      for (std::size_t a = first; a < last; ++a) open[openCount++] = active[a];
      uint64_t detected[kBlockWords];
      for (uint64_t b = 0; b < count && openCount > 0; ++b) {
        const BlockSimulator* block = blocks.Get(b);
        if (block == nullptr) return false;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < openCount; ++i) {
          const uint32_t f = open[i];
          propagator.Detect(faults[f], block->Data().data(), block->Valid(), detected);
          const auto hit = std::find_if(detected, detected + kBlockWords, [](uint64_t w) { return w != 0; });
          if (hit == detected + kBlockWords) {
            open[kept++] = f;
            continue;
          }
          const uint64_t at = word + b * kBlockWords + static_cast<uint64_t>(hit - detected);
          result.firstPattern[f] = at * 64 + static_cast<uint64_t>(__builtin_ctzll(*hit));
        }
        openCount = kept;
      }
      return true;
    };
    // The worker's own share first, then what the others have not taken yet of theirs.
    const auto work = [&](uint32_t worker) {
      if (!propagators[worker]) propagators[worker].emplace(program);
      for (uint32_t k = 0; k < workers; ++k) {
        Share& share = shares[(worker + k) % workers];
        for (std::size_t first = 0, last = 0; share.Take(first, last);) {
          if (!grade(*propagators[worker], first, last)) return;
        }
      }
    };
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

FaultSimulationResult SimulateFaults(const Program& program, const std::vector<SiteFault>& faults,
                                     const PatternSet& patterns, uint32_t threads) {
  return FaultSimulator(program, threads).Grade(faults, patterns);
}

}  // namespace mirewick::engine
