#include "network/detail/pairing_copy.h"

#include "common/exceptions.h"
#include "network/detail/multiple_drivers.h"
#include "network/node.h"
#include "pla/pla.h"

namespace mirewick::detail {

namespace {

// Lookups announced this many names ahead have their table slot loaded by the time they run.
constexpr std::size_t kAhead = 16;

}  // namespace

PairingCopy::PairingCopy(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs,
                         const std::list<Node>& other, bool compareCovers)
    : equalCovers(compareCovers) {
  // Every name in the order it is entered (the ports, then each node's outputs and inputs), and
  // its key, so that each lookup can be announced ahead.
  std::vector<std::string_view> order(inputs.begin(), inputs.end());
  order.insert(order.end(), outputs.begin(), outputs.end());
  std::size_t driven = order.size();
  for (const Node& node : other) {
    // Views into the covers' own names, which the pairing never changes.
    const PLA& pla = node.GetPLA();
    for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) order.push_back(pla.getONameView(j));
    for (uint32_t i = 0; i < pla.getNumInputs(); ++i) order.push_back(pla.getINameView(i));
    driven += pla.getNumOutputs();
  }
  std::vector<uint32_t> keys;
  keys.reserve(order.size());
  for (const std::string_view name : order) keys.push_back(NameTable::Key(name));

  // Nearly every name is a port or a node output; each pairing may rename one more.
  names.Reserve(driven + other.size());
  signals.reserve(driven);
  nodes.reserve(other.size());
  inputSignals.reserve(order.size() - driven);
  std::size_t next = 0;
  const auto nextSignal = [&]() {
    if (next + kAhead < keys.size()) names.Prefetch(keys[next + kAhead]);
    const uint32_t id = names.FindOrAdd(order[next], keys[next]);
    ++next;
    if (id == signals.size()) signals.emplace_back();
    return id;
  };
  for (std::size_t k = 0; k < inputs.size() + outputs.size(); ++k) nextSignal();
  for (const Node& source : other) {
    const PLA& pla = source.GetPLA();
    const auto id = static_cast<uint32_t>(nodes.size());
    NodeEntry& node = nodes.emplace_back();
    node.cover = cubes.Add(pla, source.IsConstant());
    node.firstInput = static_cast<uint32_t>(inputSignals.size());
    node.named = pla.getPortNames().InputCount() != 0;
    for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) {
      const uint32_t signal = nextSignal();
      SignalEntry& entry = signals[signal];
      // What generating the copy's signals would report.
      if (entry.driver != kNone) {
        ThrowMultipleDrivers("Network::GenerateSignals", pla.getONameView(j), entry.driver, id);
      }
      entry.driver = id;
      entry.driverOutput = j;
      if (j == 0) node.output = signal;
    }
    for (uint32_t i = 0; i < pla.getNumInputs(); ++i) {
      const uint32_t signal = nextSignal();
      inputSignals.push_back(signal);
      ++signals[signal].lastReader;  // counted here, placed by ListReaders
      signals[signal].unnamedReaders |= !node.named;
    }
    if (node.cover.constant) constants.push_back(id);
  }
  ListReaders();
}

void PairingCopy::ListReaders() {
  uint32_t start = 0;
  for (SignalEntry& signal : signals) {
    const uint32_t count = signal.lastReader;
    signal.firstReader = signal.head = signal.lastReader = start;
    start += count;
  }
  readers.resize(start);
  for (uint32_t id = 0; id < nodes.size(); ++id) {
    const uint32_t first = nodes[id].firstInput;
    const uint32_t last = id + 1 < nodes.size() ? nodes[id + 1].firstInput : static_cast<uint32_t>(inputSignals.size());
    for (uint32_t k = first; k < last; ++k) readers[signals[inputSignals[k]].lastReader++] = id;
  }
}

uint32_t PairingCopy::FindPartner(const PairingQuery& query, uint32_t sameName) {
  if (sameName != kNone) {
    const SignalEntry& signal = signals[sameName];
    if (signal.driver != kNone && signal.driverOutput == 0 && !nodes[signal.driver].paired &&
        Passes(signal.driver, query)) {
      return signal.driver;
    }
  }
  // A query naming no inputs passes on any node with a cover, and a constant only on constants,
  // whatever they read: no reader list narrows the search.
  if (equalCovers ? query.cover.constant : !query.hasNames) {
    return equalCovers ? FirstPassing(constants, constantsHead, static_cast<uint32_t>(constants.size()), query)
                       : FirstUnpaired();
  }
  const uint32_t rarest = RarestInput(query);
  if (rarest == kNone) return kNone;
  SignalEntry& signal = signals[rarest];
  return FirstPassing(readers, signal.head, signal.lastReader, query);
}

void PairingCopy::Rename(uint32_t signal, std::string_view name, uint32_t key) {
  const SignalEntry& entry = signals[signal];
  // Paired readers are never looked at again.
  if (entry.unnamedReaders) {
    for (uint32_t k = entry.head; k < entry.lastReader; ++k) nodes[readers[k]].named = true;
  }
  names.Rename(signal, name, key);
}

bool PairingCopy::Passes(uint32_t id, const PairingQuery& query) {
  const NodeEntry& node = nodes[id];
  if (!node.cover.valid) return false;
  return equalCovers ? EqualCovers(node, query) : ReadsAll(node, query);
}

// SoPLA::operator== of the two single-output covers: the same size, phase and number of cubes,
// inputs matched by name (by position when neither cover names any), and every cube of the query
// found among the node's cubes.
bool PairingCopy::EqualCovers(const NodeEntry& node, const PairingQuery& query) {
  const ListedCubes::Cover& x = query.cover;
  const ListedCubes::Cover& y = node.cover;
  if (x.constant || y.constant) return x.constant && y.constant && x.phase == y.phase;
  if (x.inputs != y.inputs || x.count != y.count || x.phase != y.phase) return false;
  const bool byName = query.named || HasNamedInput(node);
  mapped.resize(x.inputs);
  taken.assign(byName ? x.inputs : 0, 0);
  for (uint32_t i = 0; i < x.inputs; ++i) {
    if (!byName) {
      mapped[i] = i;
      continue;
    }
    if (!node.named) return false;
    // A signal read on several inputs pairs its occurrences in order.
    const uint32_t signal = query.inputSignals[i];
    uint32_t j = InputPosition(node, signal, 0);
    while (j != kNone && taken[j]) j = InputPosition(node, signal, j + 1);
    if (j == kNone) return false;
    taken[j] = 1;
    mapped[i] = j;
  }
  return query.cubes->EveryCubeIn(x, cubes, y, mapped);
}

// SoPLA::namesIncluded: the node reads every name the query reads (a cover without input names
// reads none).
bool PairingCopy::ReadsAll(const NodeEntry& node, const PairingQuery& query) const {
  if (!query.hasNames) return true;
  for (const uint32_t signal : query.inputSignals) {
    if (!node.named || InputPosition(node, signal, 0) == kNone) return false;
  }
  return true;
}

uint32_t PairingCopy::InputPosition(const NodeEntry& node, uint32_t signal, uint32_t from) const {
  if (signal == kNone) return kNone;
  for (uint32_t i = from; i < node.cover.inputs; ++i) {
    if (inputSignals[node.firstInput + i] == signal) return i;
  }
  return kNone;
}

bool PairingCopy::HasNamedInput(const NodeEntry& node) const {
  if (!node.named) return false;
  for (uint32_t i = 0; i < node.cover.inputs; ++i) {
    if (!names.Name(inputSignals[node.firstInput + i]).empty()) return true;
  }
  return false;
}

// Walks the candidates in list order up to the first that passes. The paired entries it steps
// over are dropped by packing the others towards the stop, so each paired entry costs one step in
// all walks together.
uint32_t PairingCopy::FirstPassing(std::vector<uint32_t>& list, uint32_t& head, uint32_t end,
                                   const PairingQuery& query) {
  uint32_t stop = head;
  uint32_t found = kNone;
  for (; stop < end; ++stop) {
    if (!nodes[list[stop]].paired && Passes(list[stop], query)) {
      found = list[stop];
      break;
    }
  }
  uint32_t write = stop;
  for (uint32_t read = stop; read-- > head;) {
    if (!nodes[list[read]].paired) list[--write] = list[read];
  }
  head = write;
  return found;
}

uint32_t PairingCopy::FirstUnpaired() {
  while (nextUnpaired < nodes.size() && (nodes[nextUnpaired].paired || !nodes[nextUnpaired].cover.valid)) {
    ++nextUnpaired;
  }
  return nextUnpaired < nodes.size() ? nextUnpaired : kNone;
}

uint32_t PairingCopy::RarestInput(const PairingQuery& query) const {
  uint32_t rarest = kNone;
  uint32_t fewest = UINT32_MAX;
  for (const uint32_t signal : query.inputSignals) {
    if (signal == kNone) return kNone;
    const uint32_t count = signals[signal].lastReader - signals[signal].head;
    if (count < fewest) {
      fewest = count;
      rarest = signal;
    }
  }
  return rarest;
}

}  // namespace mirewick::detail
