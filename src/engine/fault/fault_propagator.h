// One fault at a time over one block of patterns: the fault's effect is carried from its site
// through its fan-out cone only, node by node in topological order, as long as it changes values.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/fault/site_fault.h"
#include "engine/sim/program.h"
#include "engine/sim/simulator.h"

namespace mirewick::engine {

// Aligned to a cache line: each worker has one, and their counters and heaps change all the time.
class alignas(64) FaultPropagator {
 public:
  explicit FaultPropagator(const Program& program);

  /// The patterns of the block that detect the fault (an output differs from its fault-free
  /// value), kBlockWords words. `good` holds the block's fault-free values as BlockSimulator::Data
  /// does, `valid` the block's patterns.
  void Detect(const SiteFault& fault, const uint64_t* good, const uint64_t* valid, uint64_t* detected);
  /// The same for the net's value complemented in the patterns `where` marks: where such a
  /// change of the net, whatever caused it, shows at an output.
  void DetectChange(uint32_t net, const uint64_t* where, const uint64_t* good, const uint64_t* valid,
                    uint64_t* detected);

 private:
  void Begin(uint64_t* detected);
  // Evaluates the scheduled nodes in order until no value changes; node `override` reads
  // `overrideWords` for net `overrideNet`.
  void Propagate(const uint64_t* good, uint32_t override, uint32_t overrideNet, const uint64_t* overrideWords,
                 uint64_t* detected);
  void Schedule(uint32_t node);
  void Change(uint32_t net, const uint64_t* good, const uint64_t* value, uint64_t* detected);

  // A net the fault changed in the current call: its words are faulty[slot * kBlockWords ...].
  struct Changed {
    uint32_t epoch = 0;
    uint32_t slot = 0;
  };

  const Program& program;
  std::vector<uint8_t> isOutput;    // by net
  std::vector<Changed> changed;     // by net, current where epoch matches
  // The changed nets' words, packed in the order they changed: a fault's cone is a small part of
  // the network, whose values then stay in the core's own cache.
  std::vector<uint64_t> faulty;
  uint32_t slots = 0;
  std::vector<uint32_t> scheduled;  // by node
  std::vector<uint32_t> heap;       // nodes waiting, smallest (earliest in the order) first
  uint32_t epoch = 0;
};

}  // namespace mirewick::engine
