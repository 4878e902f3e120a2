// Evaluating every node once its drivers are done, with the outcome of sweeping the node list
// again and again until a sweep makes no progress, in time linear in the network.
#pragma once

#include <unordered_map>
#include <vector>

#include "network/network.h"

namespace mirewick {

// `visit(node)` finishes the node and returns nullptr, or returns the driver it is still waiting
// for (leaving the node unfinished). Nodes are visited along the topological order, so a node
// normally finds its drivers finished; a node that must wait (a reader placed before the
// flip-flop it reads, nodes on or behind a loop) is visited again when that driver finishes.
// A node stays unfinished exactly when no number of sweeps would finish it.
template <class Visit>
void SweepUntilStable(Network& network, Visit&& visit) {
  std::unordered_map<const Node*, std::vector<NodePos>> waiting;
  std::vector<NodePos> finished;
  const auto release = [&](NodePos done) {
    finished.push_back(done);
    while (!finished.empty()) {
      const auto entry = waiting.find(&*finished.back());
      finished.pop_back();
      if (entry == waiting.end()) continue;
      const std::vector<NodePos> readers = std::move(entry->second);
      waiting.erase(entry);
      for (NodePos reader : readers) {
        if (const Node* driver = visit(reader)) {
          waiting[driver].push_back(reader);
        } else {
          finished.push_back(reader);
        }
      }
    }
  };
  for (NodePos node : network.GetTopologicalOrder()) {
    if (const Node* driver = visit(node)) {
      waiting[driver].push_back(node);
    } else if (!waiting.empty()) {
      release(node);
    }
  }
}

}  // namespace mirewick
