#include "netlist/detail/gate_graph.h"

#include <cstddef>
#include <string_view>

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

// Numbers for names, in order of first appearance. Open addressing over one flat array whose
// slots carry the hash, with the names copied into one block: the names of a 600,000-gate netlist
// are looked up two million times, and both node-based maps and comparisons against the names where
// the gates keep them spend that time waiting for memory.
class NameIds {
 public:
  explicit NameIds(std::size_t expected) {
    std::size_t capacity = 16;
    while (capacity < 2 * expected) capacity *= 2;
    slots.assign(capacity, Slot{0, kEmpty});
    mask = capacity - 1;
    starts.reserve(expected + 1);
    starts.push_back(0);
    text.reserve(8 * expected);
  }

  uint32_t Id(std::string_view name) { return Id(name, Hash(name)); }

  // Id with the name's Hash already known.
  uint32_t Id(std::string_view name, uint32_t hash) {
    std::size_t slot = hash & mask;
    for (; slots[slot].id != kEmpty; slot = (slot + 1) & mask) {
      if (slots[slot].hash == hash && Name(slots[slot].id) == name) return slots[slot].id;
    }
    if (2 * (size() + 1) > slots.size()) {
      Grow();
      return Id(name, hash);
    }
    const uint32_t id = size();
    slots[slot] = Slot{hash, id};
    text.insert(text.end(), name.begin(), name.end());
    starts.push_back(static_cast<uint32_t>(text.size()));
    return id;
  }

  // The number of a name, or kEmpty when it has none.
  uint32_t Find(std::string_view name) const {
    const uint32_t hash = Hash(name);
    for (std::size_t slot = hash & mask; slots[slot].id != kEmpty; slot = (slot + 1) & mask) {
      if (slots[slot].hash == hash && Name(slots[slot].id) == name) return slots[slot].id;
    }
    return kEmpty;
  }

  uint32_t size() const { return static_cast<uint32_t>(starts.size() - 1); }

  // Starts loading the slot a later lookup of this hash will probe first.
  void Prefetch(uint32_t hash) const { __builtin_prefetch(&slots[hash & mask]); }

  // FNV-1a, finished with a multiply so that names differing only in their last digits spread
  // over the low bits the table indexes by.
  static uint32_t Hash(std::string_view name) {
    uint64_t h = 1469598103934665603ULL;
    for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ULL;
    return static_cast<uint32_t>(h >> 32);
  }

  static constexpr uint32_t kEmpty = UINT32_MAX;

 private:
  struct Slot {
    uint32_t hash;
    uint32_t id;
  };

  std::string_view Name(uint32_t id) const {
    return std::string_view(text.data() + starts[id], starts[id + 1] - starts[id]);
  }

  void Grow() {
    std::vector<Slot> old(slots.size() * 2, Slot{0, kEmpty});
    old.swap(slots);
    mask = slots.size() - 1;
    for (const Slot& entry : old) {
      if (entry.id == kEmpty) continue;
      std::size_t slot = entry.hash & mask;
      while (slots[slot].id != kEmpty) slot = (slot + 1) & mask;
      slots[slot] = entry;
    }
  }

  std::vector<Slot> slots;
  std::size_t mask = 0;
  std::vector<char> text;
  std::vector<uint32_t> starts;
};

}  // namespace

GateGraph::GateGraph(std::list<SoPLA>& list, const std::vector<std::string>& inputs,
                     const std::function<void(uint32_t, SoPLA&)>& visit) {
  const std::size_t count = list.size();
  gates.reserve(count);
  pinStart.reserve(count + 1);
  pinStart.push_back(0);
  // One walk over the list (its nodes lie wherever they were allocated, and each visit costs)
  // collects every gate's output name followed by its input names, with their hashes.
  std::vector<std::string_view> words;
  std::vector<uint32_t> hashes;
  words.reserve(3 * count);
  hashes.reserve(3 * count);
  const auto take = [&](std::string_view name) {
    words.push_back(name);
    hashes.push_back(NameIds::Hash(name));
  };
  for (SoPLA& gate : list) {
    if (visit) visit(static_cast<uint32_t>(gates.size()), gate);
    gates.push_back(&gate);
    take(gate.getOutName());
    // Unnamed inputs all read the empty name.
    const std::vector<std::string>& names = gate.getInputNames();
    for (uint32_t i = 0; i < gate.getInputs(); ++i) take(names.empty() ? std::string_view() : names[i]);
    pinStart.push_back(pinStart.back() + gate.getInputs());
  }
  // The lookups then run ahead of themselves: a table of this size lives in main memory, and
  // waiting for each probe in turn would cost most of the time.
  NameIds ids(count + inputs.size());  // most names are gate outputs; the table grows if not
  std::vector<uint32_t> wordIds(words.size());
  constexpr std::size_t kAhead = 16;
  for (std::size_t w = 0; w < words.size(); ++w) {
    if (w + kAhead < words.size()) ids.Prefetch(hashes[w + kAhead]);
    wordIds[w] = ids.Id(words[w], hashes[w]);
  }
  outputId.resize(count);
  pinId.resize(words.size() - count);
  for (uint32_t g = 0, w = 0; g < count; ++g) {
    outputId[g] = wordIds[w++];
    for (uint32_t pin = pinStart[g]; pin < pinStart[g + 1]; ++pin) pinId[pin] = wordIds[w++];
  }
  const uint32_t n = size();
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
    const uint32_t name = ids.Find(input);
    if (name == NameIds::kEmpty) continue;
    for (const uint32_t* g = readersBegin(name); g != readersEnd(name); ++g) {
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
