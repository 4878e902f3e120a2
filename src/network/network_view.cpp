#include "network/network_view.h"

#include <string_view>
#include <unordered_map>

#include "network/network.h"

namespace mirewick {

namespace {

// A cover input not yet resolved while the view is compiled.
constexpr uint32_t kUnresolved = NetworkView::kLostInput - 1;

struct Read {
  uint32_t net;
  NetworkView::Reader reader;
};

template <class T>
std::size_t BytesOf(const std::vector<T>& array) {
  return array.capacity() * sizeof(T);
}

}  // namespace

NetworkView::NetworkView(const Network& network)
    : nodePositions(&network.nodeIndex), inputCount(static_cast<uint32_t>(network.inputs.size())) {
  const std::size_t count = network.nodes.size();
  netStart.reserve(count + 1);
  faninStart.reserve(count + 1);
  latch.reserve(count);
  uint32_t nets = inputCount;
  uint32_t reads = 0;
  for (const Node& node : network.nodes) {
    netStart.push_back(nets);
    faninStart.push_back(reads);
    nets += node.GetOutputs();
    reads += node.GetInputs();
    latch.push_back(node.IsDFF() ? 1 : 0);
  }
  netStart.push_back(nets);
  faninStart.push_back(reads);
  netDriver.assign(nets, 0);
  for (uint32_t node = 0; node < count; ++node) {
    for (uint32_t net = netStart[node]; net < netStart[node + 1]; ++net) netDriver[net] = node;
  }
  Connect(network);
  Sort();
}

// Every cover input is resolved through the signals' reader lists, which every edit keeps in step
// with the names, each signal once; an input that no reader list accounts for is looked up by
// name. The reads are noted in signal order and sorted by net, so that each net lists its readers
// as its signal does.
void NetworkView::Connect(const Network& network) {
  std::unordered_map<std::string_view, uint32_t> firstPlace;
  firstPlace.reserve(network.inputs.size());
  for (uint32_t i = inputCount; i-- > 0;) firstPlace[network.inputs[i]] = i;
  const auto resolve = [&](const Signal& signal) {
    if (signal.IsInput()) {
      const auto place = firstPlace.find(signal.GetName());
      return place == firstPlace.end() ? kLostInput : place->second;
    }
    if (!signal.HasNoDriver()) return netStart[signal.GetDriver().first->GetIndex()] + signal.GetDriver().second;
    return signal.IsOutput() ? kUndrivenOutput : kUndriven;
  };

  fanin.assign(faninStart.back(), kUnresolved);
  std::vector<Read> reads;
  reads.reserve(fanin.size());
  std::size_t resolved = 0;
  const auto note = [&](uint32_t entry, uint32_t node, uint32_t input) {
    const uint32_t slot = faninStart[node] + input;
    if (slot >= faninStart[node + 1] || fanin[slot] != kUnresolved) return;
    fanin[slot] = entry;
    ++resolved;
    if (IsNet(entry)) reads.push_back({entry, {node, input}});
  };
  for (const Signal& signal : network.signals) {
    const uint32_t entry = resolve(signal);
    if (IsNet(entry) && !IsInputNet(entry) && signal.IsOutput()) netDriver[entry] |= kOutputSignal;
    for (const Signal::Fanout& reader : signal.GetFanouts()) note(entry, reader.first->GetIndex(), reader.second);
  }
  if (resolved < fanin.size()) {
    uint32_t node = 0;
    for (const Node& owner : network.nodes) {
      for (uint32_t i = 0; i < owner.GetInputs(); ++i) {
        if (fanin[faninStart[node] + i] != kUnresolved) continue;
        const auto [found, signal] = network.signalIndex.Find(owner.GetPLA().getIName(i));
        note(found ? resolve(*signal) : kNoSignal, node, i);
      }
      ++node;
    }
  }

  fanoutStart.assign(NetCount() + 1, 0);
  for (const Read& read : reads) ++fanoutStart[read.net + 1];
  for (uint32_t net = 0; net < NetCount(); ++net) fanoutStart[net + 1] += fanoutStart[net];
  fanout.resize(reads.size());
  std::vector<uint32_t> next(fanoutStart.begin(), fanoutStart.end() - 1);
  for (const Read& read : reads) fanout[next[read.net]++] = read.reader;

  outputNets.reserve(network.outputs.size());
  for (const std::string& output : network.outputs) {
    const auto [found, signal] = network.signalIndex.Find(output);
    if (!found) {
      outputNets.push_back(kNoSignal);
    } else if (!signal->HasNoDriver()) {
      // A primary output reads its driver even where a node input of the same name reads the input.
      outputNets.push_back(netStart[signal->GetDriver().first->GetIndex()] + signal->GetDriver().second);
    } else {
      outputNets.push_back(resolve(*signal));
    }
  }
}

// Kahn's algorithm; the order doubles as the queue, every placed node releasing its readers.
void NetworkView::Sort() {
  const uint32_t count = NodeCount();
  std::vector<uint32_t> pending(count, 0);
  listInOrder = true;
  for (uint32_t node = 0; node < count; ++node) {
    for (const uint32_t* in = FaninBegin(node); in != FaninEnd(node); ++in) {
      if (!IsNet(*in) || IsInputNet(*in) || IsLatch(DriverOf(*in))) continue;
      ++pending[node];
      listInOrder = listInOrder && DriverOf(*in) < node;
    }
  }
  order.reserve(count);
  for (uint32_t node = 0; node < count; ++node) {
    if (pending[node] == 0) order.push_back(node);
  }
  for (std::size_t next = 0; next < order.size(); ++next) {
    const uint32_t driver = order[next];
    if (IsLatch(driver)) continue;
    // The readers of all the node's outputs lie together, as its nets do.
    const Reader* const end = fanout.data() + fanoutStart[netStart[driver + 1]];
    for (const Reader* reader = fanout.data() + fanoutStart[netStart[driver]]; reader != end; ++reader) {
      if (--pending[reader->node] == 0) order.push_back(reader->node);
    }
  }
  loop = order.size() < count;
  if (loop) {
    for (uint32_t node = 0; node < count; ++node) {
      if (pending[node] != 0) order.push_back(node);
    }
  }
}

std::size_t NetworkView::MemoryBytes() const {
  return sizeof(*this) + BytesOf(netStart) + BytesOf(faninStart) + BytesOf(fanin) + BytesOf(fanoutStart) +
         BytesOf(fanout) + BytesOf(netDriver) + BytesOf(latch) + BytesOf(outputNets) +
         BytesOf(order);
}

// ---- The network's side: built on first use, dropped by every edit.

const NetworkView& Network::GetView() {
  if (compiled == nullptr) {
    GenerateSignals();
    BuildNodeIndex();
    compiled.reset(new NetworkView(*this));
  }
  return *compiled;
}

const std::vector<NodePos>& Network::GetTopologicalOrder() {
  if (!topologicalOrder.empty() || nodes.empty()) return topologicalOrder;
  const NetworkView& view = GetView();
  topologicalOrder.reserve(nodes.size());
  for (uint32_t node : view.Order()) topologicalOrder.push_back(view.PositionOf(node));
  return topologicalOrder;
}

void Network::DropView() {
  compiled.reset();
  topologicalOrder.clear();
}

}  // namespace mirewick
