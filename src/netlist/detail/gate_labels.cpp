#include "netlist/detail/gate_labels.h"

#include <cstddef>

namespace mirewick::detail {

namespace {

// Places every gate after the gates it reads, each on its own as a component, when the connections
// form no loop: a gate is placed once every connection into it is placed (Kahn's algorithm). The
// released readers are placed depth first, right after the gate that released them, so the walks
// over the order find a gate's drivers still in the cache. Returns false, with `order`
// incomplete, when some gates lie on or behind a loop.
bool PlaceWithoutLoops(const NetlistView& view, const std::vector<char>& eligible, std::vector<uint32_t>& order,
                       std::vector<uint32_t>& starts) {
  constexpr uint32_t kPlaced = UINT32_MAX;
  const uint32_t n = view.GateCount();
  std::vector<uint32_t> pending(n, 0);
  for (uint32_t v = 0; v < n; ++v) {
    const uint32_t output = view.OutputName(v);
    for (const uint32_t* w = view.ReadersBegin(output); w != view.ReadersEnd(output); ++w) {
      pending[*w] += *w != v && eligible[*w];
    }
  }
  order.clear();
  order.reserve(n);
  std::vector<uint32_t> stack;
  for (uint32_t root = 0; root < n; ++root) {
    if (pending[root] != 0) continue;  // waits for a driver, or placed already
    stack.push_back(root);
    while (!stack.empty()) {
      const uint32_t v = stack.back();
      stack.pop_back();
      pending[v] = kPlaced;
      order.push_back(v);
      const uint32_t output = view.OutputName(v);
      for (const uint32_t* w = view.ReadersBegin(output); w != view.ReadersEnd(output); ++w) {
        if (*w != v && eligible[*w] && --pending[*w] == 0) stack.push_back(*w);
      }
    }
  }
  if (order.size() < n) return false;
  starts.resize(n + 1);
  for (uint32_t c = 0; c <= n; ++c) starts[c] = c;
  return true;
}

}  // namespace

// Without loops every gate is a component of its own, and a topological order is found in less
// time than Tarjan takes. Otherwise Tarjan's algorithm, with an explicit stack: chains of tens of
// thousands of gates would overflow the call stack. Tarjan finishes a component only after every
// component it reaches, so the components come out in reverse topological order.
void Components(const NetlistView& view, const std::vector<char>& eligible, std::vector<uint32_t>& order,
                std::vector<uint32_t>& starts) {
  if (PlaceWithoutLoops(view, eligible, order, starts)) return;
  constexpr uint32_t kUnvisited = UINT32_MAX;
  const uint32_t n = view.GateCount();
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
    frames.push_back({g, view.ReadersBegin(view.OutputName(g))});
  };
  for (uint32_t root = 0; root < n; ++root) {
    if (index[root] != kUnvisited) continue;
    enter(root);
    while (!frames.empty()) {
      Frame& frame = frames.back();
      const uint32_t v = frame.gate;
      if (frame.next != view.ReadersEnd(view.OutputName(v))) {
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
