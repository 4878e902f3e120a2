// How the network analyses see the inputs of the nodes: the kinds of signal that levelling,
// simulation and delay propagation tell apart, resolved for every node input at once.
#pragma once

#include <cstdint>
#include <string>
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

struct NodeInput {
  InputKind kind = InputKind::kUndefined;
  const Signal* signal = nullptr;  // null when the kind is kUndefined
};

// The answer of the name queries (primary input, constant, flip-flop output) for one signal.
inline InputKind Classify(const Signal& signal) {
  if (signal.IsInput()) return InputKind::kPrimaryInput;
  if (signal.IsConstant()) return InputKind::kConstant;
  if (signal.IsLatchOutput()) return InputKind::kLatchOutput;
  if (signal.HasNoDriver()) return InputKind::kUndriven;
  return InputKind::kDriven;
}

// Every node input with its signal and kind. Looking each input name up in the name index would
// cost a hash and a chain walk per input; the signals' reader lists, which every edit keeps in
// step with the names, give the same answers in one pass, each signal classified once. An input
// that no reader list accounts for (its signal was deleted under it) is looked up by name.
// Valid while the network is not edited.
class NodeInputs {
 public:
  explicit NodeInputs(Network& network) {
    network.GenerateSignals();
    network.BuildNodeIndex();
    start.reserve(network.GetNodeCount() + 1);
    uint32_t total = 0;
    for (const Node& node : network.GetNodes()) {
      start.push_back(total);
      total += node.GetInputs();
    }
    start.push_back(total);
    entries.resize(total);
    uint32_t filled = 0;
    for (const Signal& signal : network.GetSignals()) {
      const InputKind kind = Classify(signal);
      for (const Signal::Fanout& fanout : signal.GetFanouts()) {
        const uint32_t first = start[fanout.first->GetIndex()];
        if (first + fanout.second >= start[fanout.first->GetIndex() + 1]) continue;
        NodeInput& entry = entries[first + fanout.second];
        filled += entry.signal == nullptr;
        entry = {kind, &signal};
      }
    }
    if (filled < total) LookUpTheRest(network);
  }

  const NodeInput& At(const Node& node, uint32_t i) const { return entries[start[node.GetIndex()] + i]; }

 private:
  void LookUpTheRest(Network& network) {
    for (const Node& node : network.GetNodes()) {
      for (uint32_t i = 0; i < node.GetInputs(); ++i) {
        NodeInput& entry = entries[start[node.GetIndex()] + i];
        if (entry.signal != nullptr) continue;
        const auto [found, signal] = network.FindSignal(node.GetPLA().getIName(i));
        if (found) entry = {Classify(*signal), &*signal};
      }
    }
  }


  std::vector<uint32_t> start;
  std::vector<NodeInput> entries;
};

// A primary output that no node drives has no level, value or arrival that a reader could take;
// the analyses refuse it by name rather than guess one.
[[noreturn]] inline void ThrowUndriven(const char* operation, const Signal& signal) {
  throw RuntimeException(std::string(operation) + ": Signal without driver: " + signal.GetName());
}

}  // namespace mirewick
