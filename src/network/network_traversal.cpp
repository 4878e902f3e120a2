// Walking the node graph: the driver of a name and the fan-in nodes of a node.
#include <unordered_set>
#include <utility>
#include <vector>

#include "network/network.h"
#include "pla/pla.h"

namespace mirewick {

std::pair<bool, NodePos> Network::FindDriver(const std::string& text) {
  const auto [found, signal] = FindSignal(text);
  if (!found || signal->HasNoDriver()) return {false, nodes.end()};
  return {true, signal->GetDriver().first};
}

std::vector<NodePos> Network::GetFaninNodes(NodePos node) {
  GenerateSignals();
  std::vector<NodePos> fanins;
  std::unordered_set<const Node*> seen;
  const PLA& pla = node->GetPLA();
  for (uint32_t i = 0; i < pla.getNumInputs(); ++i) {
    const auto [found, signal] = LookupSignal(pla.getIName(i));
    if (!found || signal->HasNoDriver()) continue;
    const NodePos driver = signal->GetDriver().first;
    if (seen.insert(&*driver).second) fanins.push_back(driver);
  }
  return fanins;
}

}  // namespace mirewick
