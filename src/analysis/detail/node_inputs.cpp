/*
 * Resolves node inputs to their signal, driver and primary-input position ahead of use, in one
 * flat array cut into per-node ranges by running offsets. The constructor fills it signal by
 * signal through the fan-outs, resolving a signal once for all its readers; a second pass looks up
 * the remaining gaps by name.
 */
#include "analysis/detail/node_inputs.h"

namespace mirewick {

NodeInputs::NodeInputs(Network& network) : inputNames(network.GetInputNames()) {
  network.GenerateSignals();
  network.BuildNodeIndex();
  // Runs backwards so that the lowest position of a repeated name is written last: for a, b, a the
  // name a keeps 0.
  for (uint32_t i = static_cast<uint32_t>(inputNames.size()); i-- > 0;) firstPlace[inputNames[i]] = i;
  start.reserve(network.GetNodeCount() + 1);
  outputStart.reserve(network.GetNodeCount() + 1);
  uint32_t total = 0;
  uint32_t outputs = 0;
  // Offsets are pushed in list order but read by GetIndex(), so the two orders must agree.
  for (const Node& node : network.GetNodes()) {
    start.push_back(total);
    outputStart.push_back(outputs);
    total += node.GetInputs();
    outputs += node.GetOutputs();
  }
  start.push_back(total);
  outputStart.push_back(outputs);
  entries.resize(total);
  uint32_t filled = 0;
  for (const Signal& signal : network.GetSignals()) {
    if (signal.GetFanouts().empty()) continue;
    const NodeInput resolved = Resolve(signal);
    for (const Signal::Fanout& fanout : signal.GetFanouts()) {
      const uint32_t first = start[fanout.first->GetIndex()];
      // With offsets 0, 2, 5, position 2 of node 0 would overwrite node 1's first entry.
      if (first + fanout.second >= start[fanout.first->GetIndex() + 1]) continue;
      NodeInput& entry = entries[first + fanout.second];
      // Counts an entry only on its first fill, so repeated fan-outs cannot hide a gap.
      filled += entry.signal == nullptr;
      entry = resolved;
    }
  }
  if (filled < total) LookUpTheRest(network);
}

uint32_t NodeInputs::InputPosition(std::string_view name) const {
  const auto place = firstPlace.find(name);
  return place == firstPlace.end() ? static_cast<uint32_t>(inputNames.size()) : place->second;
}

NodeInput NodeInputs::Resolve(const Signal& signal) const {
  NodeInput resolved{Classify(signal), &signal};
  if (!signal.HasNoDriver()) {
    resolved.driver = signal.GetDriver().first->GetIndex();
    resolved.output = signal.GetDriver().second;
  }
  if (resolved.kind == InputKind::kPrimaryInput) resolved.position = InputPosition(signal.GetName());
  return resolved;
}

void NodeInputs::LookUpTheRest(Network& network) {
  for (const Node& node : network.GetNodes()) {
    for (uint32_t i = 0; i < node.GetInputs(); ++i) {
      NodeInput& entry = entries[start[node.GetIndex()] + i];
      if (entry.signal != nullptr) continue;
      const auto [found, signal] = network.FindSignal(node.GetPLA().getIName(i));
      if (found) entry = Resolve(*signal);
    }
  }
}

}  // namespace mirewick
