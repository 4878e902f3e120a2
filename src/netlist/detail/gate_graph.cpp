#include "netlist/detail/gate_graph.h"

#include <cstddef>
#include <string_view>

#include "netlist/detail/name_numbers.h"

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

// Starts loading every cache line of a gate, which the walk over the gates will reach soon.
void PrefetchGate(const SoPLA& gate) {
#if defined(__GNUC__)
  const char* bytes = reinterpret_cast<const char*>(&gate);
  for (std::size_t offset = 0; offset < sizeof(SoPLA); offset += 64) __builtin_prefetch(bytes + offset);
#else
  static_cast<void>(gate);
#endif
}

// Starts loading the block of a gate's input names, once the gate itself has arrived.
void PrefetchInputNames(const SoPLA& gate) {
#if defined(__GNUC__)
  const std::vector<std::string>& names = gate.getInputNames();
  if (names.empty()) return;
  __builtin_prefetch(names.data());
  __builtin_prefetch(&names.back());
#else
  static_cast<void>(gate);
#endif
}

}  // namespace

GateGraph::GateGraph(const std::deque<SoPLA*>& order, const std::vector<std::string>& inputs,
                     const std::function<void(uint32_t, SoPLA&)>& visit)
    : gates(order.begin(), order.end()) {
  const std::size_t count = gates.size();
  pinStart.reserve(count + 1);
  pinStart.push_back(0);
  // Every gate's output name followed by its input names, then the primary inputs, all numbered
  // at once. The gates are fetched a few ahead of the one being read, their input names (a block
  // of their own) once the gate has arrived.
  NameList names;
  const std::size_t expected = 3 * count + inputs.size();  // two inputs a gate, about 16 characters a name
  names.reserve(expected, 16 * expected);
  constexpr std::size_t kAhead = 16;
  for (std::size_t g = 0; g < count; ++g) {
    if (g + kAhead < count) PrefetchGate(*gates[g + kAhead]);
    if (g + kAhead / 2 < count) PrefetchInputNames(*gates[g + kAhead / 2]);
    SoPLA& gate = *gates[g];
    if (visit) visit(static_cast<uint32_t>(g), gate);
    names.push_back(gate.getOutName());
    // Unnamed inputs all read the empty name.
    const std::vector<std::string>& inputNames = gate.getInputNames();
    for (uint32_t i = 0; i < gate.getInputs(); ++i) {
      names.push_back(inputNames.empty() ? std::string_view() : std::string_view(inputNames[i]));
    }
    pinStart.push_back(pinStart.back() + gate.getInputs());
  }
  for (const std::string& input : inputs) names.push_back(input);
  uint32_t distinct = 0;
  const std::vector<uint32_t> numbers = NumberNames(names, distinct);

  outputId.resize(count);
  pinId.resize(pinStart.back());
  std::size_t k = 0;
  for (uint32_t g = 0; g < count; ++g) {
    outputId[g] = numbers[k++];
    for (uint32_t pin = pinStart[g]; pin < pinStart[g + 1]; ++pin) pinId[pin] = numbers[k++];
  }
  const uint32_t n = size();

  std::vector<uint32_t> fill;
  driverStart.assign(distinct + 1, 0);
  for (uint32_t g = 0; g < n; ++g) ++driverStart[outputId[g]];
  CountsToStarts(driverStart, fill);
  drivers.resize(n);
  for (uint32_t g = 0; g < n; ++g) drivers[fill[outputId[g]]++] = g;

  readerStart.assign(distinct + 1, 0);
  for (uint32_t pin : pinId) ++readerStart[pin];
  CountsToStarts(readerStart, fill);
  readers.resize(pinId.size());
  for (uint32_t g = 0; g < n; ++g) {
    for (const uint32_t* pin = pinsBegin(g); pin != pinsEnd(g); ++pin) readers[fill[*pin]++] = g;
  }

  readsInput.assign(n, 0);
  for (; k < numbers.size(); ++k) {
    for (const uint32_t* g = readersBegin(numbers[k]); g != readersEnd(numbers[k]); ++g) readsInput[*g] = 1;
  }
}

namespace {

// Places every gate after the gates it reads, each on its own as a component, when the connections
// form no loop: a gate is placed once every connection into it is placed (Kahn's algorithm). The
// released readers are placed depth first, right after the gate that released them, so the walks
// over the order find a gate's drivers still in the cache. Returns false, with `order`
// incomplete, when some gates lie on or behind a loop.
bool PlaceWithoutLoops(const GateGraph& graph, const std::vector<char>& eligible, std::vector<uint32_t>& order,
                       std::vector<uint32_t>& starts) {
  constexpr uint32_t kPlaced = UINT32_MAX;
  const uint32_t n = graph.size();
  std::vector<uint32_t> pending(n, 0);
  for (uint32_t v = 0; v < n; ++v) {
    const uint32_t output = graph.outputName(v);
    for (const uint32_t* w = graph.readersBegin(output); w != graph.readersEnd(output); ++w) {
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
      const uint32_t output = graph.outputName(v);
      for (const uint32_t* w = graph.readersBegin(output); w != graph.readersEnd(output); ++w) {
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
void Components(const GateGraph& graph, const std::vector<char>& eligible, std::vector<uint32_t>& order,
                std::vector<uint32_t>& starts) {
  if (PlaceWithoutLoops(graph, eligible, order, starts)) return;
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
