// How the network analyses see the inputs of the nodes: the kinds of signal that levelling,
// simulation and delay propagation tell apart, resolved for every node input at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/exceptions.h"
#include "network/network.h"

namespace mirewick {

enum class InputKind {
  kUndefined,     // no signal has the name
  kPrimaryInput,
  kConstant,      // an internal signal without driver, or driven by a constant cover
  kLatchOutput,   // an internal signal driven by a flip-flop
  kDriven,        // driven by any other node
  kUndriven,      // a primary output that nothing drives
};

constexpr uint32_t kNoNode = UINT32_MAX;

struct NodeInput {
  InputKind kind = InputKind::kUndefined;
  const Signal* signal = nullptr;  // null when the kind is kUndefined
  // The index of the driving node and which of its outputs, when the signal has a driver.
  uint32_t driver = kNoNode;
  uint32_t output = 0;
  // For a primary input: its first place in the input list (the list's size when it has none).
  uint32_t position = 0;
};

// The answer of the name queries (primary input, constant, flip-flop output) for one signal.
inline InputKind Classify(const Signal& signal) {
  if (signal.IsInput()) return InputKind::kPrimaryInput;
  if (signal.IsConstant()) return InputKind::kConstant;
  if (signal.IsLatchOutput()) return InputKind::kLatchOutput;
  if (signal.HasNoDriver()) return InputKind::kUndriven;
  return InputKind::kDriven;
}

// Every node input with its signal, kind and driver. Looking each input name up in the name index
// would cost a hash and a chain walk per input; the signals' reader lists, which every edit keeps
// in step with the names, give the same answers in one pass, each signal resolved once. An input
// that no reader list accounts for (its signal was deleted under it) is looked up by name.
// The analyses then keep their per-node results in arrays by node index and read a driver's
// result there, not through the signal and the node, each of which lies elsewhere in memory.
// Valid while the network is not edited.
class NodeInputs {
 public:
  explicit NodeInputs(Network& network);

  // The inputs of the node with this index.
  const NodeInput* Begin(uint32_t node) const { return entries.data() + start[node]; }
  const NodeInput* End(uint32_t node) const { return entries.data() + start[node + 1]; }

  // Where the outputs of the node with this index start when all nodes' outputs are numbered
  // one after the other; OutputStart of the node count is the number of outputs.
  uint32_t OutputStart(uint32_t node) const { return outputStart[node]; }

  // The first place of a name in the input list, or the list's size when it is not there.
  uint32_t InputPosition(std::string_view name) const;

 private:
  NodeInput Resolve(const Signal& signal) const;
  void LookUpTheRest(Network& network);

  // The network hands out a copy of its input names; the index views this one.
  const std::vector<std::string> inputNames;
  std::unordered_map<std::string_view, uint32_t> firstPlace;
  std::vector<uint32_t> start;
  std::vector<NodeInput> entries;
  std::vector<uint32_t> outputStart;
};

// Calls store(node, index) for every node, by index: how the analyses put the results they kept
// by node index into the nodes. The nodes lie wherever they were allocated, and each keeps its
// results in a block of its own: the walk asks for both some nodes ahead.
template <class Store>
void StoreByIndex(Network& network, Store&& store) {
  constexpr uint32_t kAhead = 8;
  const uint32_t count = network.GetNodeCount();
  for (uint32_t index = 0; index < count; ++index) {
    if (index + 2 * kAhead < count) __builtin_prefetch(&*network.GetNodeByIndex(index + 2 * kAhead));
    if (index + kAhead < count) {
      const Node& later = *network.GetNodeByIndex(index + kAhead);
      __builtin_prefetch(&later.GetValues(), 1);  // where the node's block is, if it has one
    }
    store(*network.GetNodeByIndex(index), index);
  }
}

// A primary output that no node drives has no level, value or arrival that a reader could take;
// the analyses refuse it by name rather than guess one.
[[noreturn]] inline void ThrowUndriven(const char* operation, const Signal& signal) {
  throw RuntimeException(std::string(operation) + ": Signal without driver: " + signal.GetName());
}

}  // namespace mirewick
