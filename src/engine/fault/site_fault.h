// A stuck-at fault resolved against a compiled network: where it sits as nets and nodes.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/fault.h"
#include "engine/sim/program.h"

namespace mirewick {
class Network;
}

namespace mirewick::engine {

struct SiteFault {
  static constexpr uint32_t kStem = UINT32_MAX;
  static constexpr uint32_t kNoNet = UINT32_MAX;
  /// The net of the faulty signal.
  uint32_t net = 0;
  /// kStem: every reader sees the fault. Below Program::NodeCount(): the one compiled node that
  /// does. From NodeCount() on: the pseudo-output NodeCount() + k of Program::outputs (a flip-flop
  /// in full scan reading the signal). kNoReader: no node sees it, only the output below.
  uint32_t reader = kStem;
  bool stuckAt = false;
  /// The net shown by the primary output of the fault's signal, whose value the fault replaces
  /// whatever its branch; kNoNet when the signal is not a primary output.
  uint32_t forcedNet = kNoNet;
  static constexpr uint32_t kNoReader = UINT32_MAX - 1;
};

/// Resolves `Fault` records against a program compiled from the network, with the rules of
/// `Network::Simulate`: a fault on a signal the network does not have, or on a branch that does not
/// read it (unless the signal is a primary output), is a RuntimeException naming it.
class FaultResolver {
 public:
  FaultResolver(Network& network, const Program& program);

  SiteFault Resolve(const Fault& fault) const;
  std::vector<SiteFault> Resolve(const std::vector<Fault>& faults) const;

 private:
  Network& network;
  const Program& program;
  std::vector<uint32_t> readerOf;  // by network node index: compiled node, or pseudo-output
};

}  // namespace mirewick::engine
