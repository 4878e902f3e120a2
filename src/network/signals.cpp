// Generating the signals of a network and the queries that depend on them.
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "network/network.h"
#include "pla/pla.h"

namespace mirewick {

void Network::GenerateSignals() {
  if (!signals.empty()) return;
  // Nearly every name is a port or a node output: the index is sized for them once.
  std::size_t names = inputs.size() + outputs.size();
  for (const Node& node : nodes) names += node.pla.getNumOutputs();
  signalIndex.Reserve(names);
  for (const std::string& input : inputs) FindOrAddSignal(input)->isInput = true;
  for (const std::string& output : outputs) FindOrAddSignal(output)->isOutput = true;
  // The names of a node a few places ahead are announced to the index while this one is handled.
  constexpr int kAhead = 8;
  auto ahead = nodes.begin();
  for (int k = 0; k < kAhead && ahead != nodes.end(); ++k) ++ahead;
  for (auto node = nodes.begin(); node != nodes.end(); ++node) {
    if (ahead != nodes.end()) {
      const PortNames& ports = ahead->pla.getPortNames();
      for (uint32_t j = 0; j < ports.OutputCount(); ++j) signalIndex.Prefetch(ports.Output(j));
      for (uint32_t i = 0; i < ports.InputCount(); ++i) signalIndex.Prefetch(ports.Input(i));
      ++ahead;
    }
    GenerateSignals(node);
  }
}

void Network::GenerateSignals(NodePos node) {
  const PLA& pla = node->pla;
  for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) {
    Signal& signal = *FindOrAddSignal(pla.getOName(j));
    if (!signal.noDriver) throw RuntimeException("Network::GenerateSignals: Multiple net drivers");
    signal.driver = {node, j};
    signal.noDriver = false;
  }
  for (uint32_t i = 0; i < pla.getNumInputs(); ++i) {
    FindOrAddSignal(pla.getIName(i))->fanouts.emplace_back(node, i);
  }
}

bool Network::DeleteSignal(const std::string& text) {
  const auto [found, signal] = FindSignal(text);
  if (!found) return false;
  signalIndex.Erase(text);
  signals.erase(signal);
  return true;
}

std::vector<std::string> Network::GetMissingSignals() {
  GenerateSignals();
  std::vector<std::string> missing;
  for (const Node& node : nodes) {
    for (uint32_t i = 0; i < node.pla.getNumInputs(); ++i) {
      if (!LookupSignal(node.pla.getIName(i)).first) missing.push_back(node.pla.getIName(i));
    }
  }
  for (const std::string& output : outputs) {
    if (!LookupSignal(output).first) missing.push_back(output);
  }
  return missing;
}

}  // namespace mirewick
