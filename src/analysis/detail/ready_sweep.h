// Evaluating every node once its drivers are done, with the outcome of sweeping the node list
// again and again until a sweep makes no progress, in time linear in the network.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "network/network_view.h"
#include "pla/pla.h"

namespace mirewick {

constexpr uint32_t kNoNode = UINT32_MAX;

// `visit(node)` finishes the node and returns kNoNode, or returns the id of the driver it is still
// waiting for (leaving the node unfinished). Nodes are visited in an order where a node
// normally finds its drivers finished; a node that must wait (a reader placed before the flip-flop
// it reads, nodes on or behind a loop) is visited again when that driver finishes. A node stays
// unfinished exactly when no number of sweeps would finish it.
// `ahead(node)` is called some steps before the node is visited, for what else the visit will touch,
// when the order leaps through the node list.
struct NothingAhead {
  void operator()(uint32_t) const {}
};

template <class Visit, class Ahead = NothingAhead>
void SweepUntilStable(const NetworkView& view, Visit&& visit, Ahead&& ahead = Ahead()) {
  std::unordered_map<uint32_t, std::vector<uint32_t>> waiting;
  std::vector<uint32_t> finished;
  const auto release = [&](uint32_t done) {
    finished.push_back(done);
    while (!finished.empty()) {
      const auto entry = waiting.find(finished.back());
      finished.pop_back();
      if (entry == waiting.end()) continue;
      const std::vector<uint32_t> readers = std::move(entry->second);
      waiting.erase(entry);
      for (const uint32_t reader : readers) {
        const uint32_t driver = visit(reader);
        if (driver != kNoNode) {
          waiting[driver].push_back(reader);
        } else {
          finished.push_back(reader);
        }
      }
    }
  };
  // A list that is in order already (as most files list their nodes) is walked as it lies in
  // memory, where the processor's own prefetching serves best and asking ahead only costs time.
  // Otherwise the order leaps between nodes that lie wherever they were allocated: the walk asks for
  // the node's place, the node and its first row some steps ahead, each found by the step before it.
  constexpr std::size_t kAhead = 8;
  const bool inList = view.IsListInOrder();
  const std::vector<uint32_t>& order = view.Order();
  const std::size_t count = order.size();
  const auto at = [&](std::size_t k) { return inList ? static_cast<uint32_t>(k) : order[k]; };
  const auto askAhead = [&](std::size_t k) {
    if (k + 4 * kAhead < count) view.PrefetchPosition(order[k + 4 * kAhead]);
    if (k + 2 * kAhead < count) {
      const char* const node = reinterpret_cast<const char*>(&view.NodeAt(order[k + 2 * kAhead]));
      __builtin_prefetch(node);
      __builtin_prefetch(node + sizeof(Node) - 1);
    }
    if (k + kAhead < count) {
      const Node& node = view.NodeAt(order[k + kAhead]);
      const std::list<Term>& rows = node.GetPLA().getTerms();
      if (!rows.empty()) {
        __builtin_prefetch(&rows.front());
        __builtin_prefetch(reinterpret_cast<const char*>(&rows.front()) + sizeof(Term) - 1);
      }
      __builtin_prefetch(&node.GetValues(), 1);  // where the node keeps its results, if it has a block
    }
    if (k + kAhead / 2 < count) ahead(order[k + kAhead / 2]);
  };
  for (std::size_t k = 0; k < count; ++k) {
    if (!inList) askAhead(k);
    const uint32_t node = at(k);
    const uint32_t driver = visit(node);
    if (driver != kNoNode) {
      waiting[driver].push_back(node);
    } else if (!waiting.empty()) {
      release(node);
    }
  }
}

// Calls store(node, id) for every node, by id: how the analyses put the results they kept by id
// into the nodes. The nodes lie wherever they were allocated, and each keeps its results in a
// block of its own: the walk asks for both some nodes ahead.
template <class Store>
void StoreByIndex(const NetworkView& view, Store&& store) {
  constexpr uint32_t kAhead = 8;
  const uint32_t count = view.NodeCount();
  for (uint32_t id = 0; id < count; ++id) {
    if (id + 2 * kAhead < count) __builtin_prefetch(&view.NodeAt(id + 2 * kAhead));
    if (id + kAhead < count) __builtin_prefetch(&view.NodeAt(id + kAhead).GetValues(), 1);
    store(*view.PositionOf(id), id);
  }
}

}  // namespace mirewick
