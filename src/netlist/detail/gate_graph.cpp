#include "netlist/detail/gate_graph.h"

#include <string_view>
#include <unordered_map>

namespace mirewick::detail {

namespace {

// Turns per-name counts into the start offsets of a compressed list (one entry per name, plus
// the end), leaving `fill` at each name's start for the second pass.
void CountsToStarts(std::vector<uint32_t>& starts, std::vector<uint32_t>& fill) {
  uint32_t total = 0;
  for (uint32_t& start : starts) {
    const uint32_t count = start;
    start = total;
    total += count;
  }
  fill.assign(starts.begin(), starts.end() - 1);
}

}  // namespace

GateGraph::GateGraph(std::list<SoPLA>& list, const std::vector<std::string>& inputs) {
  gates.reserve(list.size());
  for (SoPLA& gate : list) gates.push_back(&gate);
  const uint32_t n = size();

  std::unordered_map<std::string_view, uint32_t> ids;
  ids.reserve(2 * n + inputs.size());
  const auto id = [&](const std::string& name) {
    return ids.emplace(name, static_cast<uint32_t>(ids.size())).first->second;
  };
  outputId.resize(n);
  pinStart.assign(1, 0);
  pinStart.reserve(n + 1);
  for (uint32_t g = 0; g < n; ++g) {
    outputId[g] = id(gates[g]->getOutName());
    // Unnamed inputs all read the empty name.
    static const std::string unnamed;
    const std::vector<std::string>& names = gates[g]->getInputNames();
    for (uint32_t i = 0; i < gates[g]->getInputs(); ++i) pinId.push_back(id(names.empty() ? unnamed : names[i]));
    pinStart.push_back(static_cast<uint32_t>(pinId.size()));
  }
  const uint32_t names = static_cast<uint32_t>(ids.size());

  std::vector<uint32_t> fill;
  driverStart.assign(names + 1, 0);
  for (uint32_t g = 0; g < n; ++g) ++driverStart[outputId[g]];
  CountsToStarts(driverStart, fill);
  drivers.resize(n);
  for (uint32_t g = 0; g < n; ++g) drivers[fill[outputId[g]]++] = g;

  readerStart.assign(names + 1, 0);
  for (uint32_t pin : pinId) ++readerStart[pin];
  CountsToStarts(readerStart, fill);
  readers.resize(pinId.size());
  for (uint32_t g = 0; g < n; ++g) {
    for (const uint32_t* pin = pinsBegin(g); pin != pinsEnd(g); ++pin) readers[fill[*pin]++] = g;
  }

  readsInput.assign(n, 0);
  for (const std::string& input : inputs) {
    const auto found = ids.find(input);
    if (found == ids.end()) continue;
    for (const uint32_t* g = readersBegin(found->second); g != readersEnd(found->second); ++g) {
      readsInput[*g] = 1;
    }
  }
}

// Tarjan's algorithm with an explicit stack: chains of tens of thousands of gates would overflow
// the call stack. Tarjan finishes a component only after every component it reaches, so the
// components come out in reverse topological order.
void Components(const GateGraph& graph, const std::vector<char>& eligible, std::vector<uint32_t>& order,
                std::vector<uint32_t>& starts) {
  constexpr uint32_t kUnvisited = UINT32_MAX;
  const uint32_t n = graph.size();
  std::vector<uint32_t> index(n, kUnvisited);
  std::vector<uint32_t> low(n, 0);
  std::vector<char> onStack(n, 0);
  std::vector<uint32_t> stack;
  struct Frame {
    uint32_t gate;
    const uint32_t* next;  // the next reader to look at
  };
  std::vector<Frame> frames;
  std::vector<uint32_t> reversed;
  std::vector<uint32_t> sizes;
  reversed.reserve(n);
  uint32_t counter = 0;

  const auto enter = [&](uint32_t g) {
    index[g] = low[g] = counter++;
    stack.push_back(g);
    onStack[g] = 1;
    frames.push_back({g, graph.readersBegin(graph.outputName(g))});
  };
  for (uint32_t root = 0; root < n; ++root) {
    if (index[root] != kUnvisited) continue;
    enter(root);
    while (!frames.empty()) {
      Frame& frame = frames.back();
      const uint32_t v = frame.gate;
      if (frame.next != graph.readersEnd(graph.outputName(v))) {
        const uint32_t w = *frame.next++;
        if (w == v || !eligible[w]) continue;
        if (index[w] == kUnvisited) {
          enter(w);  // invalidates `frame`
        } else if (onStack[w]) {
          low[v] = std::min(low[v], index[w]);
        }
        continue;
      }
      frames.pop_back();
      if (!frames.empty()) low[frames.back().gate] = std::min(low[frames.back().gate], low[v]);
      if (low[v] != index[v]) continue;
      uint32_t size = 0;
      uint32_t w;
      do {
        w = stack.back();
        stack.pop_back();
        onStack[w] = 0;
        reversed.push_back(w);
        ++size;
      } while (w != v);
      sizes.push_back(size);
    }
  }

  // Reverse the order of the components, keeping each component's members together.
  order.clear();
  order.reserve(n);
  starts.assign(1, 0);
  uint32_t end = n;
  for (auto size = sizes.rbegin(); size != sizes.rend(); ++size) {
    order.insert(order.end(), reversed.begin() + (end - *size), reversed.begin() + end);
    end -= *size;
    starts.push_back(static_cast<uint32_t>(order.size()));
  }
}

}  // namespace mirewick::detail
