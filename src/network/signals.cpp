// Generating the signals of a network and the queries that depend on them.
#include <iterator>
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "network/detail/multiple_drivers.h"
#include "network/network.h"
#include "pla/pla.h"

namespace mirewick {

// Three walks. The first finds or makes the signal of every name, sets the drivers, and notes the
// signal of each node input in reading order, counting its readers. The second makes every fan-out
// block at its final size, in the order the signals were made, so the blocks lie in memory the way
// they are walked later (and freed). The third fills the blocks from the notes, in the same order as
// one walk would have; knowing each signal ahead, it starts loading it before it is needed.
void Network::GenerateSignals() {
  if (!signals.empty()) return;
  // Nearly every name is a port or a node output: the index is sized for them once.
  std::size_t names = inputs.size() + outputs.size();
  std::size_t reads = 0;
  for (const Node& node : nodes) {
    names += node.pla.getNumOutputs();
    reads += node.pla.getNumInputs();
  }
  signalIndex.Reserve(names);
  for (const std::string& input : inputs) FindOrAddSignal(input)->isInput = true;
  for (const std::string& output : outputs) FindOrAddSignal(output)->isOutput = true;

  std::vector<Signal*> readers;
  readers.reserve(reads);
  // The names of a node a few places ahead are announced to the index while this one is handled.
  constexpr int kAhead = 8;
  auto ahead = nodes.begin();
  for (int k = 0; k < kAhead && ahead != nodes.end(); ++k) ++ahead;
  auto node = nodes.begin();
  try {
    for (; node != nodes.end(); ++node) {
      if (ahead != nodes.end()) {
        const PortNames& ports = ahead->pla.getPortNames();
        for (uint32_t j = 0; j < ports.OutputCount(); ++j) signalIndex.Prefetch(ports.Output(j));
        for (uint32_t i = 0; i < ports.InputCount(); ++i) signalIndex.Prefetch(ports.Input(i));
        ++ahead;
      }
      SetDrivers(node);
      const PLA& pla = node->pla;
      for (uint32_t i = 0; i < pla.getNumInputs(); ++i) {
        Signal& signal = *SignalOf(pla.getINameView(i));
        ++signal.pendingReaders;
        readers.push_back(&signal);
      }
    }
  } catch (...) {
    // The nodes before the failing one keep their fan-outs, as if they had been handled one by one.
    AddFanouts(readers, node);
    throw;
  }
  AddFanouts(readers, nodes.end());
}

void Network::AddFanouts(const std::vector<Signal*>& readers, NodePos end) {
  for (Signal& signal : signals) {
    if (signal.pendingReaders == 0) continue;
    signal.fanouts.reserve(signal.fanouts.size() + signal.pendingReaders);
    signal.pendingReaders = 0;
  }
  constexpr std::size_t kSignalAhead = 16;
  constexpr std::size_t kBlockAhead = 8;
  const std::size_t count = readers.size();
  std::size_t k = 0;
  for (NodePos node = nodes.begin(); node != end; ++node) {
    for (uint32_t i = 0; i < node->pla.getNumInputs(); ++i, ++k) {
#if defined(__GNUC__)
      if (k + kSignalAhead < count) __builtin_prefetch(readers[k + kSignalAhead]);
      if (k + kBlockAhead < count) {
        const std::vector<Signal::Fanout>& block = readers[k + kBlockAhead]->fanouts;
        __builtin_prefetch(block.data() + block.size(), 1);
      }
#endif
      readers[k]->fanouts.emplace_back(node, i);
    }
  }
}

std::size_t Network::NodeNumber(NodePos node) const {
  return static_cast<std::size_t>(std::distance(nodes.cbegin(), std::list<Node>::const_iterator(node)));
}

void Network::SetDrivers(NodePos node) {
  const PLA& pla = node->pla;
  for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) {
    Signal& signal = *SignalOf(pla.getONameView(j));
    if (!signal.noDriver) {
      detail::ThrowMultipleDrivers("Network::GenerateSignals", signal.name, NodeNumber(signal.driver.first),
                                   NodeNumber(node));
    }
    signal.driver = {node, j};
    signal.noDriver = false;
  }
}

void Network::GenerateSignals(NodePos node) {
  SetDrivers(node);
  const PLA& pla = node->pla;
  for (uint32_t i = 0; i < pla.getNumInputs(); ++i) {
    SignalOf(pla.getINameView(i))->fanouts.emplace_back(node, i);
  }
}

bool Network::DeleteSignal(const std::string& text) {
  const auto [found, signal] = FindSignal(text);
  if (!found) return false;
  DropView();
  signalIndex.Erase(text);
  signals.erase(signal);
  return true;
}

std::vector<std::string> Network::GetMissingSignals() {
  GenerateSignals();
  std::vector<std::string> missing;
  for (const Node& node : nodes) {
    for (uint32_t i = 0; i < node.pla.getNumInputs(); ++i) {
      if (!LookupSignal(node.pla.getIName(i)).first) missing.push_back(node.pla.getIName(i));
    }
  }
  for (const std::string& output : outputs) {
    if (!LookupSignal(output).first) missing.push_back(output);
  }
  return missing;
}

}  // namespace mirewick
