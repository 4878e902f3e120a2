/*
 * Finds the patterns that detect a change by evaluating only the nodes it reaches. A call opens a
 * new epoch, changes or schedules the site, and then empties a heap of nodes, in which each
 * changed output schedules its readers. Nets without a current entry read as fault-free, so
 * nothing is cleared between calls. This shared state makes an instance usable for one call at a
 * time.
 */
#include "engine/fault/fault_propagator.h"

#include <algorithm>
#include <functional>

#include "engine/sim/output_kernels.h"

namespace mirewick::engine {

using detail::W;

FaultPropagator::FaultPropagator(const Program& compiled)
    : program(compiled), isOutput(compiled.netCount, 0), changed(compiled.netCount),
      scheduled(compiled.NodeCount(), 0) {
  for (const uint32_t net : program.outputs) isOutput[net] = 1;
}

void FaultPropagator::Schedule(uint32_t node) {
  // A node enters the heap once per call, even after it has been popped, so its inputs must be
  // final when it is evaluated; the smallest-first order ensures this as long as readers have
  // higher numbers than the nodes they read.
  if (scheduled[node] == epoch) return;
  scheduled[node] = epoch;
  heap.push_back(node);
  std::push_heap(heap.begin(), heap.end(), std::greater<uint32_t>());
}

void FaultPropagator::Change(uint32_t net, const uint64_t* good, const uint64_t* value, uint64_t* detected) {
  // Growing may move the stored words, so `value` must not point into `faulty`; the callers pass
  // local arrays.
  if (faulty.size() < std::size_t{slots + 1} * W) faulty.resize(std::size_t{slots + 1} * W);
  std::copy(value, value + W, faulty.data() + std::size_t{slots} * W);
  changed[net] = {epoch, slots++};
  if (isOutput[net] != 0) {
    for (uint32_t w = 0; w < W; ++w) detected[w] |= value[w] ^ good[w];
  }
  for (uint32_t r = program.readerStart[net]; r < program.readerStart[net + 1]; ++r) Schedule(program.readers[r]);
}

void FaultPropagator::Begin(uint64_t* detected) {
  // After 4294967295 the counter wraps to 0, the mark of untouched entries, and old marks could
  // match again; hence the reset and the restart at 1.
  if (++epoch == 0) {
    std::fill(changed.begin(), changed.end(), Changed());
    std::fill(scheduled.begin(), scheduled.end(), 0);
    epoch = 1;
  }
  slots = 0;
  for (uint32_t w = 0; w < W; ++w) detected[w] = 0;
}

void FaultPropagator::Propagate(const uint64_t* good, uint32_t override, uint32_t overrideNet,
                                const uint64_t* overrideWords, uint64_t* detected) {
  const auto goodOf = [good](uint32_t net) { return good + std::size_t{net} * W; };
  uint64_t value[W];
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), std::greater<uint32_t>());
    const uint32_t node = heap.back();
    heap.pop_back();
    const bool overridden = node == override;
    const auto words = [&](uint32_t net) -> const uint64_t* {
      if (overridden && net == overrideNet) return overrideWords;
      const Changed entry = changed[net];
      return entry.epoch == epoch ? faulty.data() + std::size_t{entry.slot} * W : goodOf(net);
    };
    for (uint32_t net = program.netStart[node]; net < program.netStart[node + 1]; ++net) {
      detail::EvaluateTwoValued(program, net - program.FirstNodeNet(), words, value);
      const uint64_t* expected = goodOf(net);
      uint64_t differs = 0;
      for (uint32_t w = 0; w < W; ++w) differs |= value[w] ^ expected[w];
      // An output equal to its fault-free words in the whole block schedules nobody, which ends
      // the effect along that path.
      if (differs != 0) Change(net, expected, value, detected);
    }
  }
}

void FaultPropagator::Detect(const SiteFault& fault, const uint64_t* good, const uint64_t* valid,
                             uint64_t* detected) {
  Begin(detected);
  uint64_t stuck[W];
  std::fill(stuck, stuck + W, fault.stuckAt ? ~uint64_t{0} : 0);
  const auto goodOf = [good](uint32_t net) { return good + std::size_t{net} * W; };
  if (fault.forcedNet != SiteFault::kNoNet) {
    const uint64_t* shown = goodOf(fault.forcedNet);
    for (uint32_t w = 0; w < W; ++w) detected[w] = shown[w] ^ stuck[w];
  }
  const uint64_t* site = goodOf(fault.net);
  uint64_t active = 0;
  for (uint32_t w = 0; w < W; ++w) active |= (site[w] ^ stuck[w]) & valid[w];
  const uint32_t nodes = program.NodeCount();
  // If no valid pattern sets the site to the opposite value, the heap stays empty and only a
  // forced output can have set bits.
  if (active != 0 && fault.reader != SiteFault::kNoReader) {
    uint32_t override = UINT32_MAX;  // the node that alone reads the stuck value
    if (fault.reader == SiteFault::kStem) {
      Change(fault.net, site, stuck, detected);
    } else if (fault.reader < nodes) {
      override = fault.reader;
      Schedule(fault.reader);
    } else {
      // For a reader number past the nodes, the difference at the site itself counts as detection,
      // with nothing to propagate.
      for (uint32_t w = 0; w < W; ++w) detected[w] |= site[w] ^ stuck[w];
    }
    Propagate(good, override, fault.net, stuck, detected);
  }
  // The differences were taken over full words, so bits outside the block's patterns are removed
  // here.
  for (uint32_t w = 0; w < W; ++w) detected[w] &= valid[w];
}

void FaultPropagator::DetectChange(uint32_t net, const uint64_t* where, const uint64_t* good, const uint64_t* valid,
                                   uint64_t* detected) {
  Begin(detected);
  const uint64_t* site = good + std::size_t{net} * W;
  uint64_t changedTo[W];
  // Site 1100 with `where` 0101 becomes 1001.
  for (uint32_t w = 0; w < W; ++w) changedTo[w] = site[w] ^ where[w];
  Change(net, site, changedTo, detected);
  // UINT32_MAX matches no node, so every reader takes the changed words from the net's entry.
  Propagate(good, UINT32_MAX, net, changedTo, detected);
  for (uint32_t w = 0; w < W; ++w) detected[w] &= valid[w];
}

}  // namespace mirewick::engine
