// Helpers shared by the analysis tests: node lookup by output name and order checks.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "network/network.h"

namespace mirewick::test {

inline NodePos NodeDriving(Network& network, const std::string& output) {
  for (auto node = network.GetNodes().begin(); node != network.GetNodes().end(); ++node) {
    if (node->GetPLA().getNumOutputs() > 0 && node->GetPLA().getOName(0) == output) return node;
  }
  return network.GetNodes().end();
}

// First output names of the nodes, in the given order.
inline std::vector<std::string> OutputNames(const std::vector<NodePos>& nodes) {
  std::vector<std::string> names;
  for (NodePos node : nodes) names.push_back(node->GetPLA().getOName(0));
  return names;
}

// Whether every node of the order comes after the combinational drivers of its inputs.
inline bool DriversComeFirst(Network& network, const std::vector<NodePos>& order) {
  std::unordered_map<const Node*, std::size_t> place;
  for (std::size_t i = 0; i < order.size(); ++i) place[&*order[i]] = i;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const PLA& pla = order[i]->GetPLA();
    for (uint32_t k = 0; k < pla.getNumInputs(); ++k) {
      const auto [found, signal] = network.FindSignal(pla.getIName(k));
      if (!found || signal->HasNoDriver() || signal->GetDriver().first->IsDFF()) continue;
      if (place.at(&*signal->GetDriver().first) >= i) return false;
    }
  }
  return order.size() == network.GetNodeCount() && place.size() == order.size();
}

}  // namespace mirewick::test
