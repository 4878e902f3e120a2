/*
 * Translates a fault given by signal and branch name into the net and reader numbers of the
 * compiled program. The constructor fills readerOf from the program's node and flip-flop lists;
 * Resolve then finds the signal's net and, for a named branch, looks the reading node up in that
 * table.
 */
#include "engine/fault/site_fault.h"

#include "common/exceptions.h"
#include "network/network.h"

namespace mirewick::engine {

FaultResolver::FaultResolver(Network& source, const Program& compiled)
    : network(source), program(compiled), readerOf(source.GetNodeCount(), SiteFault::kNoReader) {
  for (uint32_t k = 0; k < program.NodeCount(); ++k) readerOf[program.networkNode[k]] = k;
  for (uint32_t f = 0; f < program.flipFlops.size(); ++f) {
    // Flip-flop f comes after the primary outputs among the pseudo-outputs: with 10 nodes and 3
    // primary outputs, flip-flop 1 is reader 10 + 3 + 1 = 14.
    readerOf[program.flipFlops[f]] = program.NodeCount() + program.primaryOutputCount + f;
  }
}

SiteFault FaultResolver::Resolve(const Fault& fault) const {
  const auto [found, signal] = network.FindSignal(fault.signal);
  if (!found) throw RuntimeException("Fault simulation: Unknown fault signal: " + fault.signal);
  SiteFault site;
  site.stuckAt = fault.stuckAt;
  if (signal->IsInput()) {
    site.net = network.GetInputIndex(fault.signal);
  } else if (!signal->HasNoDriver() && !signal->IsConstant()) {
    const auto& [driver, k] = signal->GetDriver();
    site.net = program.netOfNode[driver->GetIndex()] + k;
  } else {
    throw RuntimeException("Fault simulation: " + fault.signal + " is a constant, not a fault site");
  }
  if (signal->IsOutput()) {
    const uint32_t position = network.GetOutputIndex(fault.signal);
    site.forcedNet = program.outputs[position];
  }
  // Without a branch the reader stays kStem.
  if (fault.branch.empty()) return site;
  site.reader = SiteFault::kNoReader;
  for (const Signal::Fanout& fanout : signal->GetFanouts()) {
    const PLA& pla = fanout.first->GetPLA();
    // A reading node is recognised by the name of its first output, and the first match wins.
    if (pla.getNumOutputs() > 0 && pla.getOName(0) == fault.branch) {
      site.reader = readerOf[fanout.first->GetIndex()];
      break;
    }
  }
  // An unmatched branch still passes for a primary output, where forcedNet carries the fault.
  if (site.reader == SiteFault::kNoReader && site.forcedNet == SiteFault::kNoNet) {
    throw RuntimeException("Fault simulation: Fault branch " + fault.branch + " does not read " + fault.signal);
  }
  return site;
}

std::vector<SiteFault> FaultResolver::Resolve(const std::vector<Fault>& faults) const {
  std::vector<SiteFault> sites;
  sites.reserve(faults.size());
  for (const Fault& fault : faults) sites.push_back(Resolve(fault));
  return sites;
}

}  // namespace mirewick::engine
