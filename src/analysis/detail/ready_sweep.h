// Evaluating every node once its drivers are done, with the outcome of sweeping the node list
// again and again until a sweep makes no progress, in time linear in the network.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "analysis/detail/node_inputs.h"
#include "network/network.h"

namespace mirewick {

// `visit(node, index)` finishes the node and returns kNoNode, or returns the index of the driver
// it is still waiting for (leaving the node unfinished). Nodes are visited along the topological
// order, so a node normally finds its drivers finished; a node that must wait (a reader placed
// before the flip-flop it reads, nodes on or behind a loop) is visited again when that driver
// finishes. A node stays unfinished exactly when no number of sweeps would finish it.
template <class Visit>
void SweepUntilStable(Network& network, Visit&& visit) {
  struct Waiting {
    NodePos node;
    uint32_t index;
  };
  std::unordered_map<uint32_t, std::vector<Waiting>> waiting;
  std::vector<uint32_t> finished;
  const auto release = [&](uint32_t done) {
    finished.push_back(done);
    while (!finished.empty()) {
      const auto entry = waiting.find(finished.back());
      finished.pop_back();
      if (entry == waiting.end()) continue;
      const std::vector<Waiting> readers = std::move(entry->second);
      waiting.erase(entry);
      for (const Waiting& reader : readers) {
        const uint32_t driver = visit(reader.node, reader.index);
        if (driver != kNoNode) {
          waiting[driver].push_back(reader);
        } else {
          finished.push_back(reader.index);
        }
      }
    }
  };
  for (NodePos node : network.GetTopologicalOrder()) {
    const uint32_t index = node->GetIndex();
    const uint32_t driver = visit(node, index);
    if (driver != kNoNode) {
      waiting[driver].push_back({node, index});
    } else if (!waiting.empty()) {
      release(index);
    }
  }
}

}  // namespace mirewick
