// The node order in which every driver comes before its readers (Kahn's algorithm over the
// signals' driver and reader lists).
#include <cstdint>
#include <vector>

#include "network/network.h"

namespace mirewick {

namespace {

// Readers of each node's combinational outputs, as one array with a start offset per node.
struct ReaderTable {
  std::vector<uint32_t> start;
  std::vector<NodePos> readers;
};

bool IsCombinationalDriver(const Signal& signal) {
  return !signal.HasNoDriver() && !signal.GetDriver().first->IsDFF();
}

// Also counts, per node, the readings of combinational signals that must be placed before it.
ReaderTable TableReaders(const std::list<Signal>& signals, std::vector<uint32_t>& pending,
                         std::size_t nodeCount) {
  ReaderTable table;
  table.start.assign(nodeCount + 1, 0);
  for (const Signal& signal : signals) {
    if (!IsCombinationalDriver(signal)) continue;
    table.start[signal.GetDriver().first->GetIndex() + 1] += signal.GetFanouts().size();
    for (const Signal::Fanout& fanout : signal.GetFanouts()) ++pending[fanout.first->GetIndex()];
  }
  for (std::size_t i = 0; i < nodeCount; ++i) table.start[i + 1] += table.start[i];
  table.readers.resize(table.start[nodeCount]);
  std::vector<uint32_t> next(table.start.begin(), table.start.end() - 1);
  for (const Signal& signal : signals) {
    if (!IsCombinationalDriver(signal)) continue;
    uint32_t& slot = next[signal.GetDriver().first->GetIndex()];
    for (const Signal::Fanout& fanout : signal.GetFanouts()) table.readers[slot++] = fanout.first;
  }
  return table;
}

}  // namespace

const std::vector<NodePos>& Network::GetTopologicalOrder() {
  if (!topologicalOrder.empty() || nodes.empty()) return topologicalOrder;
  GenerateSignals();
  BuildNodeIndex();
  std::vector<uint32_t> pending(nodes.size(), 0);
  const ReaderTable table = TableReaders(signals, pending, nodes.size());

  std::vector<NodePos>& order = topologicalOrder;
  order.reserve(nodes.size());
  for (NodePos node : nodeIndex) {
    if (pending[node->GetIndex()] == 0) order.push_back(node);
  }
  // The order doubles as the queue: every placed node releases its readers behind it.
  for (std::size_t next = 0; next < order.size(); ++next) {
    const uint32_t driver = order[next]->GetIndex();
    for (uint32_t r = table.start[driver]; r < table.start[driver + 1]; ++r) {
      const NodePos reader = table.readers[r];
      if (--pending[reader->GetIndex()] == 0) order.push_back(reader);
    }
  }
  if (order.size() < nodes.size()) {
    for (NodePos node : nodeIndex) {
      if (pending[node->GetIndex()] != 0) order.push_back(node);
    }
  }
  return order;
}

}  // namespace mirewick
