#include "engine/fault/fault_simulator.h"

#include <algorithm>
#include <atomic>

#include "common/exceptions.h"
#include "engine/sim/simulator.h"

namespace mirewick::engine {

namespace {

// Faults a worker takes at a time, and the fewest a worker is woken for.
constexpr std::size_t kBatch = 32;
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

// The patterns of the block in which the fault's site holds the other value than the stuck one.
bool Activated(const SiteFault& fault, const uint64_t* good, const uint64_t* valid, uint64_t* activated) {
  const uint64_t* site = good + std::size_t{fault.net} * kBlockWords;
  const uint64_t stuck = fault.stuckAt ? ~uint64_t{0} : 0;
  uint64_t any = 0;
  for (uint32_t w = 0; w < kBlockWords; ++w) any |= activated[w] = (site[w] ^ stuck) & valid[w];
  return any != 0;
}

uint32_t Workers(uint32_t threads) {
  if (threads == 0) throw RuntimeException("Fault simulation: at least one thread is needed");
  return threads;
}

}  // namespace

double FaultSimulationResult::Coverage() const {
  return firstPattern.empty() ? 1.0 : static_cast<double>(detected) / static_cast<double>(firstPattern.size());
}

FaultSimulator::FaultSimulator(const Program& compiled, uint32_t threads)
    : program(compiled), regions(compiled), blocks(compiled), propagators(Workers(threads)), pool(threads) {}

FaultSimulator::Route FaultSimulator::RouteOf(const SiteFault& fault) const {
  // A fault that an output shows by itself, or that a flip-flop or a multi-output node reads
  // alone, takes its own propagation.
  Route own{fault.net, FanoutFreeRegions::kNoReader, true};
  if (fault.forcedNet != SiteFault::kNoNet) return own;
  if (fault.reader == SiteFault::kStem) return {regions.RootOf(fault.net), regions.ReaderOf(fault.net), false};
  if (fault.reader >= program.NodeCount() || program.netStart[fault.reader + 1] - program.netStart[fault.reader] != 1) {
    return own;
  }
  return {regions.RootOf(program.netStart[fault.reader]), fault.reader, false};
}

// Round after round of blocks, every fault not yet detected is propagated through the round's
// blocks in order until one detects it. The workers take the faults a batch at a time and share
// the blocks, so that only the dropping between rounds is left to the caller's thread.
FaultSimulationResult FaultSimulator::Grade(const std::vector<SiteFault>& faults, const PatternSet& patterns) {
  blocks.Check(patterns);
  FaultSimulationResult result;
  result.firstPattern.assign(faults.size(), FaultSimulationResult::kUndetected);
  std::vector<Route> routes;
  routes.reserve(faults.size());
  for (const SiteFault& fault : faults) routes.push_back(RouteOf(fault));
  // The faults of a region next to each other, in the order of the roots, so that a batch holds
  // few regions of one part of the network.
  std::vector<uint32_t> active(faults.size());
  std::vector<uint32_t> place(std::size_t{program.netCount} + 1, 0);
  for (const Route& route : routes) ++place[route.root + 1];
  for (uint32_t net = 0; net < program.netCount; ++net) place[net + 1] += place[net];
  for (uint32_t f = 0; f < faults.size(); ++f) active[place[routes[f].root]++] = f;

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
    // close together, so that their cones share the block's values in the core's own cache, and
    // those of one region share the propagation of its root. False once a worker has failed to
    // simulate a block.
    const auto grade = [&](FaultPropagator& propagator, std::size_t first, std::size_t last) {
      uint32_t open[kBatch];
      std::size_t openCount = 0;
      for (std::size_t a = first; a < last; ++a) open[openCount++] = active[a];
      uint64_t detected[kBlockWords];
      for (uint64_t b = 0; b < count && openCount > 0; ++b) {
        const BlockSimulator* block = blocks.Get(b);
        if (block == nullptr) return false;
        const uint64_t* good = block->Data().data();
        std::size_t kept = 0;
        const auto settle = [&](uint32_t f, const uint64_t* caught) {
          const auto hit = std::find_if(caught, caught + kBlockWords, [](uint64_t w) { return w != 0; });
          if (hit == caught + kBlockWords) {
            open[kept++] = f;
            return;
          }
          const uint64_t at = word + b * kBlockWords + static_cast<uint64_t>(hit - caught);
          result.firstPattern[f] = at * 64 + static_cast<uint64_t>(__builtin_ctzll(*hit));
        };
        for (std::size_t i = 0; i < openCount;) {
          const Route& route = routes[open[i]];
          if (route.own) {
            propagator.Detect(faults[open[i]], good, block->Valid(), detected);
            settle(open[i++], detected);
            continue;
          }
          // The faults of one region: each traced to the root, which then changes in the
          // patterns where any of them reaches it, for one propagation.
          std::size_t end = i;
          uint64_t reach[kBatch][kBlockWords];
          uint64_t any[kBlockWords] = {};
          for (; end < openCount && !routes[open[end]].own && routes[open[end]].root == route.root; ++end) {
            const uint32_t f = open[end];
            uint64_t* mask = reach[end - i];
            if (Activated(faults[f], good, block->Valid(), mask)) regions.Trace(faults[f].net, routes[f].reader, good, mask);
            for (uint32_t w = 0; w < kBlockWords; ++w) any[w] |= mask[w];
          }
          if (std::any_of(any, any + kBlockWords, [](uint64_t w) { return w != 0; })) {
            propagator.DetectChange(route.root, any, good, block->Valid(), detected);
          } else {
            std::fill(detected, detected + kBlockWords, 0);
          }
          for (const std::size_t start = i; i < end; ++i) {
            uint64_t* mask = reach[i - start];
            for (uint32_t w = 0; w < kBlockWords; ++w) mask[w] &= detected[w];
            settle(open[i], mask);
          }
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
