#include "engine/fault/fault_simulator.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "common/exceptions.h"
#include "engine/fault/fault_propagator.h"
#include "engine/sim/simulator.h"

namespace mirewick::engine {

namespace {

// The fault-free values of this many bytes of blocks are kept at once: a fault runs through
// them until detected without waiting for the other faults.
constexpr std::size_t kChunkBytes = std::size_t{32} << 20;
// Faults a worker takes at a time.
constexpr std::size_t kBatch = 16;

struct Chunk {
  uint64_t firstBlock = 0;
  std::vector<std::vector<uint64_t>> good;   // per block, every net's words
  std::vector<std::vector<uint64_t>> valid;  // per block
};

}  // namespace

double FaultSimulationResult::Coverage() const {
  return firstPattern.empty() ? 1.0 : static_cast<double>(detected) / static_cast<double>(firstPattern.size());
}

FaultSimulationResult SimulateFaults(const Program& program, const std::vector<SiteFault>& faults,
                                     const PatternSet& patterns, uint32_t threads) {
  if (threads == 0) throw RuntimeException("Fault simulation: at least one thread is needed");
  BlockSimulator simulator(program, false);
  FaultSimulationResult result;
  result.firstPattern.assign(faults.size(), FaultSimulationResult::kUndetected);
  std::vector<uint32_t> active(faults.size());
  for (uint32_t f = 0; f < faults.size(); ++f) active[f] = f;

  const uint64_t blocks = (patterns.WordCount() + kBlockWords - 1) / kBlockWords;
  const std::size_t blockBytes = std::max<std::size_t>(1, simulator.Data().size() * sizeof(uint64_t));
  const uint64_t perChunk = std::max<uint64_t>(1, kChunkBytes / blockBytes);
  std::vector<FaultPropagator> propagators;
  propagators.reserve(threads);
  for (uint32_t t = 0; t < threads; ++t) propagators.emplace_back(program);

  Chunk chunk;
  for (uint64_t first = 0; first < blocks && !active.empty(); first += perChunk) {
    const uint64_t count = std::min(perChunk, blocks - first);
    chunk.firstBlock = first;
    chunk.good.resize(count);
    chunk.valid.resize(count);
    for (uint64_t b = 0; b < count; ++b) {
      simulator.Run(patterns, (first + b) * kBlockWords);
      chunk.good[b] = simulator.Data();
      chunk.valid[b].assign(simulator.Valid(), simulator.Valid() + kBlockWords);
    }
    std::atomic<std::size_t> next{0};
    const auto work = [&](FaultPropagator& propagator) {
      uint64_t detected[kBlockWords];
      for (std::size_t start = next.fetch_add(kBatch); start < active.size(); start = next.fetch_add(kBatch)) {
        const std::size_t end = std::min(active.size(), start + kBatch);
        for (std::size_t a = start; a < end; ++a) {
          const uint32_t f = active[a];
          for (uint64_t b = 0; b < count; ++b) {
            propagator.Detect(faults[f], chunk.good[b].data(), chunk.valid[b].data(), detected);
            const auto hit = std::find_if(detected, detected + kBlockWords, [](uint64_t w) { return w != 0; });
            if (hit == detected + kBlockWords) continue;
            const uint64_t word = (first + b) * kBlockWords + static_cast<uint64_t>(hit - detected);
            result.firstPattern[f] = word * 64 + static_cast<uint64_t>(__builtin_ctzll(*hit));
            break;
          }
        }
      }
    };
    if (threads == 1) {
      work(propagators.front());
    } else {
      std::vector<std::thread> workers;
      workers.reserve(threads);
      for (uint32_t t = 0; t < threads; ++t) workers.emplace_back(work, std::ref(propagators[t]));
      for (std::thread& worker : workers) worker.join();
    }
    active.erase(std::remove_if(active.begin(), active.end(),
                                [&](uint32_t f) { return result.firstPattern[f] != FaultSimulationResult::kUndetected; }),
                 active.end());
  }
  result.detected = faults.size() - active.size();
  return result;
}

}  // namespace mirewick::engine
