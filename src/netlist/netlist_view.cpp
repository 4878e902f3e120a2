#include "netlist/netlist_view.h"

#include <cstddef>
#include <string_view>

#include "netlist/detail/name_numbers.h"

namespace mirewick {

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

NetlistView::NetlistView(const std::deque<SoPLA*>& order, const std::vector<std::string>& inputs)
    : gates(order.begin(), order.end()) {
  const std::size_t count = gates.size();
  stamps.reserve(count);
  pinStart.reserve(count + 1);
  pinStart.push_back(0);
  // Every gate's output name followed by its input names, then the primary inputs, all numbered
  // at once. The gates are fetched a few ahead of the one being read, their input names (a block
  // of their own) once the gate has arrived.
  detail::NameList names;
  const std::size_t expected = 3 * count + inputs.size();  // two inputs a gate, about 16 characters a name
  names.reserve(expected, 16 * expected);
  constexpr std::size_t kAhead = 16;
  for (std::size_t g = 0; g < count; ++g) {
    if (g + kAhead < count) PrefetchGate(*gates[g + kAhead]);
    if (g + kAhead / 2 < count) PrefetchInputNames(*gates[g + kAhead / 2]);
    const SoPLA& gate = *gates[g];
    stamps.push_back(gate.getPortsStamp());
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
  const std::vector<uint32_t> numbers = detail::NumberNames(names, distinct);

  outputName.resize(count);
  pinName.resize(pinStart.back());
  std::size_t k = 0;
  for (uint32_t g = 0; g < count; ++g) {
    outputName[g] = numbers[k++];
    for (uint32_t pin = pinStart[g]; pin < pinStart[g + 1]; ++pin) pinName[pin] = numbers[k++];
  }
  const uint32_t n = GateCount();

  std::vector<uint32_t> fill;
  driverStart.assign(distinct + 1, 0);
  for (uint32_t g = 0; g < n; ++g) ++driverStart[outputName[g]];
  CountsToStarts(driverStart, fill);
  drivers.resize(n);
  for (uint32_t g = 0; g < n; ++g) drivers[fill[outputName[g]]++] = g;

  readerStart.assign(distinct + 1, 0);
  for (uint32_t pin : pinName) ++readerStart[pin];
  CountsToStarts(readerStart, fill);
  readers.resize(pinName.size());
  for (uint32_t g = 0; g < n; ++g) {
    for (const uint32_t* pin = PinsBegin(g); pin != PinsEnd(g); ++pin) readers[fill[*pin]++] = g;
  }

  readsInput.assign(n, 0);
  for (; k < numbers.size(); ++k) {
    for (const uint32_t* g = ReadersBegin(numbers[k]); g != ReadersEnd(numbers[k]); ++g) readsInput[*g] = 1;
  }
}

bool NetlistView::IsCurrent() const {
  constexpr std::size_t kAhead = 16;  // the gates lie wherever they were allocated
  const std::size_t count = gates.size();
  for (std::size_t g = 0; g < count; ++g) {
    if (g + kAhead < count) __builtin_prefetch(gates[g + kAhead]);
    if (gates[g]->getPortsStamp() != stamps[g]) return false;
  }
  return true;
}

namespace {

template <class T>
std::size_t BytesOf(const std::vector<T>& array) {
  return array.capacity() * sizeof(T);
}

}  // namespace

std::size_t NetlistView::MemoryBytes() const {
  return sizeof(*this) + BytesOf(gates) + BytesOf(stamps) + BytesOf(outputName) + BytesOf(pinStart) +
         BytesOf(pinName) + BytesOf(driverStart) + BytesOf(drivers) + BytesOf(readerStart) + BytesOf(readers) +
         BytesOf(readsInput);
}

}  // namespace mirewick
