#include "engine/fault/fault_simulator.h"

#include <algorithm>
#include <atomic>

#include "common/exceptions.h"
#include "engine/common/worker_pool.h"
#include "engine/fault/fault_propagator.h"
#include "engine/sim/simulator.h"

namespace mirewick::engine {

namespace {

// Faults a worker takes at a time, and the fewest a worker is woken for.
constexpr std::size_t kBatch = 16;
constexpr std::size_t kFaultsPerWorker = 64;
// Blocks evaluated fault-free before the workers take the faults through them: two while many
// faults are left (they stay in the shared cache together), and as the faults drop, enough blocks
// for this many fault-blocks of work, so that the workers meet seldom; at most kRoundBytes of
// fault-free values at once.
constexpr uint64_t kRoundBlocks = 2;
constexpr uint64_t kRoundWork = uint64_t{1} << 16;
constexpr std::size_t kRoundBytes = std::size_t{64} << 20;

}  // namespace

double FaultSimulationResult::Coverage() const {
  return firstPattern.empty() ? 1.0 : static_cast<double>(detected) / static_cast<double>(firstPattern.size());
}

// Round after round of blocks, every fault not yet detected is propagated through the blocks'
// fault-free values in order until one detects it; all workers read the same blocks.
FaultSimulationResult SimulateFaults(const Program& program, const std::vector<SiteFault>& faults,
                                     const PatternSet& patterns, uint32_t threads) {
  if (threads == 0) throw RuntimeException("Fault simulation: at least one thread is needed");
  BlockSimulator simulator(program, false);
  FaultSimulationResult result;
  result.firstPattern.assign(faults.size(), FaultSimulationResult::kUndetected);
  std::vector<uint32_t> active(faults.size());
  for (uint32_t f = 0; f < faults.size(); ++f) active[f] = f;

  WorkerPool pool(threads);
  std::vector<FaultPropagator> propagators;
  propagators.reserve(threads);
  for (uint32_t t = 0; t < threads; ++t) propagators.emplace_back(program);

  const uint64_t mostBlocks =
      std::max<uint64_t>(kRoundBlocks, kRoundBytes / std::max<std::size_t>(1, simulator.Data().size() * sizeof(uint64_t)));
  std::vector<std::vector<uint64_t>> good;
  std::vector<std::vector<uint64_t>> valid;
  for (uint64_t word = 0; word < patterns.WordCount() && !active.empty();) {
    const uint64_t wanted = std::clamp<uint64_t>(kRoundWork / active.size(), kRoundBlocks, mostBlocks);
    const uint64_t blocks = std::min(wanted, (patterns.WordCount() - word + kBlockWords - 1) / kBlockWords);
    good.resize(std::max<std::size_t>(good.size(), blocks));
    valid.resize(good.size());
    for (uint64_t b = 0; b < blocks; ++b) {
      simulator.Run(patterns, word + b * kBlockWords);
      good[b] = simulator.Data();
      valid[b].assign(simulator.Valid(), simulator.Valid() + kBlockWords);
    }
    std::atomic<std::size_t> next{0};
    const std::size_t workers = std::min<std::size_t>(threads, (active.size() + kFaultsPerWorker - 1) / kFaultsPerWorker);
    const auto work = [&](uint32_t worker) {
      if (worker >= workers) return;
      uint64_t detected[kBlockWords];
      for (std::size_t first = next.fetch_add(kBatch); first < active.size(); first = next.fetch_add(kBatch)) {
        const std::size_t end = std::min(active.size(), first + kBatch);
        for (std::size_t a = first; a < end; ++a) {
          const uint32_t f = active[a];
          for (uint64_t b = 0; b < blocks; ++b) {
            propagators[worker].Detect(faults[f], good[b].data(), valid[b].data(), detected);
            const auto hit = std::find_if(detected, detected + kBlockWords, [](uint64_t w) { return w != 0; });
            if (hit == detected + kBlockWords) continue;
            const uint64_t at = word + b * kBlockWords + static_cast<uint64_t>(hit - detected);
            result.firstPattern[f] = at * 64 + static_cast<uint64_t>(__builtin_ctzll(*hit));
            break;
          }
        }
      }
    };
    if (workers <= 1) {
      work(0);
    } else {
      pool.Run(work);
    }
    active.erase(std::remove_if(active.begin(), active.end(),
                                [&](uint32_t f) { return result.firstPattern[f] != FaultSimulationResult::kUndetected; }),
                 active.end());
    word += blocks * kBlockWords;
  }
  result.detected = faults.size() - active.size();
  return result;
}

}  // namespace mirewick::engine
