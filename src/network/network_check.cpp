// The consistency check of a network's derived data against its nodes and ports.
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "common/exceptions.h"
#include "network/network.h"
#include "pla/pla.h"

namespace mirewick {

namespace {

// Never returning is what lets Check() use a position right after testing its address: when the
// test fails, the line after the call is not reached.
[[noreturn]] void Broken(const std::string& what) { throw RuntimeException("Network::Check: " + what); }

[[noreturn]] void Broken(const std::string& what, const std::string& name) { Broken(what + ": " + name); }

// Positions held by derived data are compared by address and followed only once the address is
// known to be one of this network's elements: a stale position may point at freed memory.
template <class Pos>
const void* AddressOf(Pos position) {
  return &*position;
}

struct PortHash {
  std::size_t operator()(const std::pair<const void*, uint32_t>& port) const {
    // Ports of one node hash to neighbouring values, the node's hash times 31 plus 0, 1, 2 and so
    // on. Collisions between nodes do no harm, since the set still compares the whole pair.
    return std::hash<const void*>()(port.first) * 31 + port.second;
  }
};

using PortSet = std::unordered_set<std::pair<const void*, uint32_t>, PortHash>;

}  // namespace

// Works from the nodes outward: the address set built first is what later steps use to decide
// whether a stored position may be followed. Derived data that is empty counts as not built and is
// skipped.
void Network::Check() const {
  std::unordered_set<const void*> ourNodes;
  ourNodes.reserve(nodes.size());
  std::unordered_set<std::string> driven;
  for (const Node& node : nodes) {
    ourNodes.insert(&node);
    node.GetPLA().Check();
    // A cover without output names has empty-named outputs, as the signals see them.
    for (uint32_t j = 0; j < node.GetOutputs(); ++j) {
      const std::string& output = node.GetPLA().getOName(j);
      // The set spans all nodes, so a name repeated within one multi-output node fails just like a
      // name shared by two nodes.
      if (!driven.insert(output).second) Broken("Multiple net drivers", output);
    }
  }

  if (!nodeIndex.empty()) {
    // Comparing the sizes first keeps nodeIndex[i] in range in the loop below.
    if (nodeIndex.size() != nodes.size()) Broken("Node index out of step with the nodes");
    uint32_t i = 0;
    for (const Node& node : nodes) {
      if (AddressOf(nodeIndex[i]) != &node || node.GetIndex() != i) {
        Broken("Node index out of step with the nodes");
      }
      ++i;
    }
  }

  if (!topologicalOrder.empty()) {
    // Equal size, known nodes and no repeats together prove that every node is placed: with nodes
    // A, B, C and the order A, C, A, the second A fails to insert. Whether drivers precede their
    // readers is not tested.
    if (topologicalOrder.size() != nodes.size()) Broken("Node order out of step with the nodes");
    std::unordered_set<const void*> placed;
    placed.reserve(nodes.size());
    for (NodePos node : topologicalOrder) {
      if (ourNodes.count(AddressOf(node)) == 0 || !placed.insert(AddressOf(node)).second) {
        Broken("Node order out of step with the nodes");
      }
    }
  }

  if (signals.empty() && signalIndex.GetCount() == 0) return;
  // With equal counts, and no signal met twice below, every signal must have an index entry, so no
  // final pass over the flags is needed.
  if (signalIndex.GetCount() != signals.size()) Broken("Signal index out of step with the signals");
  std::unordered_map<const void*, bool> indexed;  // signal address -> seen in the index
  indexed.reserve(signals.size());
  for (const Signal& signal : signals) indexed.emplace(&signal, false);
  signalIndex.ForEach([&](const std::string& key, SignalPos position) {
    const auto entry = indexed.find(AddressOf(position));
    // Must come before the name comparison, which reads the signal itself.
    if (entry == indexed.end()) Broken("Signal index entry of a removed signal", key);
    if (position->GetName() != key) Broken("Signal indexed under another name", key);
    if (entry->second) Broken("Signal indexed twice", key);
    entry->second = true;
  });

  PortSet readers;
  for (const Signal& signal : signals) {
    const std::string& text = signal.GetName();
    if (signal.GetNetwork() != this) Broken("Signal of another network", text);
    if (!signal.HasNoDriver()) {
      const auto [node, j] = signal.GetDriver();
      // Membership comes first because the next line reads the node, and the range test precedes
      // the lookup of the name by port number.
      if (ourNodes.count(AddressOf(node)) == 0) Broken("Driver is not a node of this network", text);
      if (j >= node->GetOutputs()) Broken("Driver output out of range", text);
      if (node->GetPLA().getOName(j) != text) Broken("Driver output carries another name", text);
    }
    for (const auto& [node, i] : signal.GetFanouts()) {
      if (ourNodes.count(AddressOf(node)) == 0) Broken("Fan-out is not a node of this network", text);
      if (i >= node->GetInputs()) Broken("Fan-out input out of range", text);
      if (node->GetPLA().getIName(i) != text) Broken("Fan-out input carries another name", text);
      // One set serves all signals, so a node input can appear in only one fan-out list, and only
      // once.
      if (!readers.emplace(AddressOf(node), i).second) Broken("Fan-out recorded twice", text);
    }
  }

  // Every port that has a signal is recorded in it; names without a signal are allowed.
  for (auto node = nodes.begin(); node != nodes.end(); ++node) {
    const PLA& pla = node->GetPLA();
    for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) {
      const auto [found, signal] = signalIndex.Find(pla.getOName(j));
      // The opposite direction to the loop above: a signal x without a driver passes there, but
      // fails here if a node has an output x. HasNoDriver() is tested first, so GetDriver() is
      // asked only when there is a driver.
      if (found && (signal->HasNoDriver() || AddressOf(signal->GetDriver().first) != &*node ||
                    signal->GetDriver().second != j)) {
        Broken("Node output is not the driver of its signal", pla.getOName(j));
      }
    }
    for (uint32_t i = 0; i < pla.getNumInputs(); ++i) {
      // Being in the set is enough, because the fan-out loop already matched each recorded input's
      // name with its signal's.
      if (signalIndex.Find(pla.getIName(i)).first && readers.count({&*node, i}) == 0) {
        Broken("Node input missing from the fan-outs of its signal", pla.getIName(i));
      }
    }
  }
  for (const std::string& input : inputs) {
    const auto [found, signal] = signalIndex.Find(input);
    if (found && !signal->IsInput()) Broken("Primary input not flagged on its signal", input);
  }
  for (const std::string& output : outputs) {
    const auto [found, signal] = signalIndex.Find(output);
    if (found && !signal->IsOutput()) Broken("Primary output not flagged on its signal", output);
  }
}

}  // namespace mirewick
