// Structural edits of a network. Each keeps the derived data current in place or empties it.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "network/detail/multiple_drivers.h"
#include "network/network.h"
#include "pla/pla.h"

namespace mirewick {

namespace {

void EraseAt(std::vector<std::string>& names, uint32_t i, const char* operation) {
  if (i >= names.size()) throw RuntimeException(std::string(operation) + ": index out of range");
  names.erase(names.begin() + i);
}

void ReplaceAll(std::vector<std::string>& names, const std::string& from, const std::string& to) {
  std::replace(names.begin(), names.end(), from, to);
}

}  // namespace

NodePos Network::DeleteNode(NodePos node) {
  if (!signals.empty()) {
    const PLA& pla = node->pla;
    // Lookups here never regenerate: a signal list emptied by these deletions must not be rebuilt
    // from the node that is about to go.
    for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) {
      const auto [found, signal] = LookupSignal(pla.getOName(j));
      if (!found) throw RuntimeException("Network::DeleteNode: Inconsistency between signals");
      signalIndex.Erase(signal->name);
      signals.erase(signal);
    }
    for (uint32_t i = 0; i < pla.getNumInputs(); ++i) {
      const auto [found, signal] = LookupSignal(pla.getIName(i));
      if (!found) continue;
      std::vector<Signal::Fanout>& fanouts = signal->fanouts;
      fanouts.erase(std::remove_if(fanouts.begin(), fanouts.end(),
                                   [node](const Signal::Fanout& fanout) { return fanout.first == node; }),
                    fanouts.end());
    }
  }
  InvalidateLevels();
  nodeIndex.clear();
  return nodes.erase(node);
}

void Network::DeleteInput(uint32_t i) {
  DropView();
  EraseAt(inputs, i, "Network::DeleteInput");
}

void Network::DeleteOutput(uint32_t i) {
  DropView();
  EraseAt(outputs, i, "Network::DeleteOutput");
}

void Network::DeleteVoidPorts() {
  DropView();
  // Kept names are collected instead of erased one by one, so many removals stay linear.
  std::vector<std::string> kept;
  kept.reserve(inputs.size());
  for (auto input = inputs.begin(); input != inputs.end(); ++input) {
    const auto [found, signal] = FindSignal(*input);
    if (!found) {
      // The inputs removed so far stay removed; the rest of the list is kept as it was.
      kept.insert(kept.end(), std::make_move_iterator(input), std::make_move_iterator(inputs.end()));
      inputs.swap(kept);
      throw RuntimeException("Network::DeleteVoidPorts: Input signal not found");
    }
    if (!signal->fanouts.empty()) kept.push_back(std::move(*input));
  }
  inputs.swap(kept);

  outputs.erase(std::remove_if(outputs.begin(), outputs.end(),
                               [this](const std::string& output) {
                                 const auto [found, signal] = FindSignal(output);
                                 return !found || signal->noDriver;
                               }),
                outputs.end());
}

void Network::RebuildPorts() {
  inputs.clear();
  outputs.clear();
  ClearSignals();
  GenerateSignals();
  for (Signal& signal : signals) {
    signal.isInput = signal.noDriver;
    signal.isOutput = signal.fanouts.empty();
    if (signal.isInput) inputs.push_back(signal.name);
    if (signal.isOutput) outputs.push_back(signal.name);
  }
}

void Network::RenameSignal(const std::string& oldName, const std::string& newName) {
  // The arguments may refer to names this operation overwrites.
  const std::string from = oldName;
  const std::string to = newName;
  DropView();
  for (Node& node : nodes) {
    PLA& pla = node.pla;
    for (uint32_t i = 0; i < pla.getNumInputs(); ++i) {
      if (pla.getIName(i) == from) pla.setIName(i, to);
    }
    for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) {
      if (pla.getOName(j) == from) pla.setOName(j, to);
    }
  }
  RenameSignalEntry(from, to);
  ReplaceAll(inputs, from, to);
  ReplaceAll(outputs, from, to);
}

void Network::RenameSignalEntry(const std::string& from, const std::string& to) {
  if (signals.empty()) return;
  const auto [found, signal] = LookupSignal(from);
  if (!found) return;
  // The index refers to the signal's own name: it must not see the name change under it.
  signalIndex.Erase(from);
  signal->name = to;
  signalIndex.InsertSignal(signal);
}

void Network::ReconnectInput(NodePos node, uint32_t i, const std::string& text) {
  PLA& pla = node->pla;
  // An index out of range gets the cover's own message from setIName.
  const std::string former = i < pla.getNumInputs() ? pla.getIName(i) : std::string();
  pla.setIName(i, text);
  DropView();
  if (signals.empty()) return;
  FindOrAddSignal(text)->fanouts.emplace_back(node, i);
  const auto [found, signal] = LookupSignal(former);
  if (!found) return;
  std::vector<Signal::Fanout>& fanouts = signal->fanouts;
  const auto entry = std::find(fanouts.begin(), fanouts.end(), Signal::Fanout(node, i));
  if (entry != fanouts.end()) fanouts.erase(entry);
}

void Network::ReconnectOutput(NodePos node, uint32_t j, const std::string& text) {
  PLA& pla = node->pla;
  const std::string former = j < pla.getNumOutputs() ? pla.getOName(j) : std::string();
  pla.setOName(j, text);
  DropView();
  if (signals.empty()) return;
  Signal& signal = *FindOrAddSignal(text);
  if (!signal.noDriver) {
    detail::ThrowMultipleDrivers("Network::ReconnectOutput", text, NodeNumber(signal.driver.first), NodeNumber(node));
  }
  signal.driver = {node, j};
  signal.noDriver = false;
  const auto [found, source] = LookupSignal(former);
  if (!found) throw RuntimeException("Network::ReconnectOutput: Unknown signal source");
  source->noDriver = true;
}

}  // namespace mirewick
