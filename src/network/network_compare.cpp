// Comparing two networks by pairing their nodes from the primary inputs forward.
//
// For each node t of this network, taken in pairing order, the partner is the first node of the
// other network's working copy, in list order, that is not paired yet and passes the node test.
// Walking the whole copy for every node is quadratic (hours on a network of 200,000 nodes), so the
// walk is replaced by an index with the same outcome: a node can only pass the test when it reads
// every input name of t's cover, so the candidates are the readers of one of those names (the one
// with the fewest readers), kept in list order. Paired readers are dropped from the lists as the
// walks pass them, and a renamed signal's readers move to the list of its new name.
#include <algorithm>
#include <deque>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/exceptions.h"
#include "network/network.h"
#include "pla/pla.h"
#include "sopla/sopla.h"

namespace mirewick {

namespace {

// Node marks during the pairing: a paired node is 1; a node of this network waiting in the queue
// is kQueued, so that a node reading one signal twice is queued once.
constexpr int32_t kPaired = 1;
constexpr int32_t kQueued = 2;

const char* const kInconsistent = "Network::== : Something's wrong";

bool AllContained(const std::vector<std::string>& names, const std::vector<std::string>& in) {
  const std::unordered_set<std::string> known(in.begin(), in.end());
  return std::all_of(names.begin(), names.end(),
                     [&known](const std::string& name) { return known.count(name) != 0; });
}

// The working copy of the other network as the pairing sees it: its nodes by list ordinal, the
// single-output cover of each node's output 0 (made once, renamed along with the node), and, per
// name, the node inputs and outputs that carry it.
class WorkingCopy {
 public:
  WorkingCopy(Network& network, bool equalCovers) : equalCovers(equalCovers) {
    for (auto node = network.GetNodes().begin(); node != network.GetNodes().end(); ++node) {
      const auto ordinal = static_cast<uint32_t>(nodes.size());
      nodes.push_back(node);
      const PLA& pla = node->GetPLA();
      if (pla.getNumInputs() == 0) withoutInputs.ports.emplace_back(ordinal, 0);
      for (uint32_t i = 0; i < pla.getNumInputs(); ++i) readers[pla.getIName(i)].ports.emplace_back(ordinal, i);
      for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) drivers[pla.getOName(j)].ports.emplace_back(ordinal, j);
    }
    MakeCovers();
  }

  // The partner of a node with cover `x` and output `name`: an unpaired node already driving that
  // name whose cover passes the node test, else the first unpaired node in list order that passes.
  // Null when there is none.
  //
  // Taking the same-named node first matters for networks with twin nodes (equal covers over the
  // same inputs): the first twin in list order may drive another name, and renaming it would meet
  // the signal of `name` that the same-named twin drives, so the networks would compare unequal to
  // a reordered copy of themselves. Any other partner leads to that unequal answer, so the
  // preference changes no answer other than those.
  const NodePos* FindPartner(const SoPLA& x, const std::string& name) {
    const auto driven = drivers.find(name);
    if (driven != drivers.end()) {
      for (const auto& [ordinal, j] : driven->second.ports) {
        if (j == 0 && !IsPaired(ordinal) && Passes(ordinal, x)) return &nodes[ordinal];
      }
    }
    uint32_t found = kNone;
    if (equalCovers ? x.getInputs() == 0 : x.getInputNames().empty()) {
      found = equalCovers ? FirstPassing(withoutInputs, x) : FirstUnpaired();
    } else {
      const auto list = readers.find(FewestReaders(x));
      if (list != readers.end()) found = FirstPassing(list->second, x);
    }
    return found == kNone ? nullptr : &nodes[found];
  }

  // What RenameSignal does to the nodes: every input and output called `from` is called `to`.
  // Paired nodes are never looked at again, so those already dropped from the lists keep the name.
  void Rename(const std::string& from, const std::string& to) {
    const auto read = readers.find(from);
    if (read != readers.end()) {
      Ports moved = std::move(read->second);
      readers.erase(read);
      for (std::size_t k = moved.head; k < moved.ports.size(); ++k) {
        const auto [ordinal, i] = moved.ports[k];
        nodes[ordinal]->GetPLA().setIName(i, to);
        if (covers[ordinal]) covers[ordinal]->setIName(i, to);
      }
      readers[to].Join(std::move(moved));
    }
    const auto driven = drivers.find(from);
    if (driven != drivers.end()) {
      Ports moved = std::move(driven->second);
      drivers.erase(driven);
      for (const auto& [ordinal, j] : moved.ports) nodes[ordinal]->GetPLA().setOName(j, to);
      drivers[to].Join(std::move(moved));
    }
  }

 private:
  static constexpr uint32_t kNone = UINT32_MAX;

  // (node ordinal, input or output number) in list order; the entries before `head` are paired.
  struct Ports {
    std::vector<std::pair<uint32_t, uint32_t>> ports;
    std::size_t head = 0;

    // Adds the live entries of another list, keeping list order.
    void Join(Ports&& more) {
      ports.erase(ports.begin(), ports.begin() + static_cast<std::ptrdiff_t>(head));
      head = 0;
      const auto middle = static_cast<std::ptrdiff_t>(ports.size());
      ports.insert(ports.end(), more.ports.begin() + static_cast<std::ptrdiff_t>(more.head), more.ports.end());
      std::inplace_merge(ports.begin(), ports.begin() + middle, ports.end());
    }
  };

  // Made once per node. A node whose cover has no single-output form (a constant read from BLIF
  // has rows but no type) can never be a partner and is passed over: converting it anew for every
  // search, and failing the whole comparison on it, would make any network with a constant node
  // incomparable.
  void MakeCovers() {
    covers.reserve(nodes.size());
    for (const NodePos& node : nodes) {
      try {
        covers.push_back(node->GetPLA().ToSoPLA(0));
      } catch (const RuntimeException&) {
        covers.emplace_back();
      }
    }
  }

  bool Passes(uint32_t ordinal, const SoPLA& x) const {
    const SoPLA* y = covers[ordinal].get();
    if (y == nullptr) return false;
    return equalCovers ? x == *y : x.namesIncluded(*y);
  }

  bool IsPaired(uint32_t ordinal) const { return nodes[ordinal]->GetMark() == kPaired; }

  // Walks the candidates in list order up to the first that passes. The
  // paired entries it steps over are dropped by packing the others towards the stop, so each
  // paired entry costs one step in all walks together.
  uint32_t FirstPassing(Ports& list, const SoPLA& x) {
    std::vector<std::pair<uint32_t, uint32_t>>& ports = list.ports;
    std::size_t stop = list.head;
    uint32_t found = kNone;
    for (; stop < ports.size(); ++stop) {
      const uint32_t ordinal = ports[stop].first;
      if (IsPaired(ordinal)) continue;
      if (Passes(ordinal, x)) {
        found = ordinal;
        break;
      }
    }
    std::size_t write = stop;
    for (std::size_t read = stop; read-- > list.head;) {
      if (!IsPaired(ports[read].first)) ports[--write] = ports[read];
    }
    list.head = write;
    return found;
  }

  // Every node with a cover passes when the cover names no inputs: the partner is the first
  // unpaired one that has a cover.
  uint32_t FirstUnpaired() {
    while (nextUnpaired < nodes.size() && (IsPaired(nextUnpaired) || !covers[nextUnpaired])) ++nextUnpaired;
    return nextUnpaired < nodes.size() ? nextUnpaired : kNone;
  }

  // A partner reads every input name of the cover; the rarest one narrows the search most.
  std::string FewestReaders(const SoPLA& x) const {
    std::string best;
    std::size_t fewest = SIZE_MAX;
    const uint32_t count = equalCovers ? x.getInputs() : static_cast<uint32_t>(x.getInputNames().size());
    for (uint32_t i = 0; i < count && fewest > 0; ++i) {
      const std::string& name = equalCovers ? x.getIName(i) : x.getInputNames()[i];
      const auto list = readers.find(name);
      const std::size_t size = list == readers.end() ? 0 : list->second.ports.size() - list->second.head;
      if (size < fewest) {
        fewest = size;
        best = name;
      }
    }
    return best;
  }

  const bool equalCovers;
  std::vector<NodePos> nodes;
  std::vector<std::unique_ptr<SoPLA>> covers;
  Ports withoutInputs;
  std::unordered_map<std::string, Ports> readers;
  std::unordered_map<std::string, Ports> drivers;
  uint32_t nextUnpaired = 0;
};

}  // namespace

bool Network::operator==(const Network& other) { return PairNodes(other, true); }

bool Network::MatchConnectivity(const Network& other) { return PairNodes(other, false); }

bool Network::PairNodes(const Network& other, bool equalCovers) {
  if (nodes.size() != other.nodes.size() || inputs.size() != other.inputs.size() ||
      outputs.size() != other.outputs.size()) {
    return false;
  }
  if (!AllContained(inputs, other.inputs) || !AllContained(outputs, other.outputs)) return false;

  Network working(other);
  GenerateSignals();
  working.GenerateSignals();

  std::deque<NodePos> queue;
  for (auto node = nodes.begin(); node != nodes.end(); ++node) {
    bool fedByInputs = true;
    for (uint32_t i = 0; i < node->pla.getNumInputs(); ++i) {
      const auto [found, signal] = LookupSignal(node->pla.getIName(i));
      if (!found) throw RuntimeException(kInconsistent);
      fedByInputs = fedByInputs && signal->isInput;
    }
    if (fedByInputs) queue.push_back(node);
  }
  SetMarks(0);
  working.SetMarks(0);
  for (const NodePos& node : queue) node->SetMark(kQueued);

  WorkingCopy copy(working, equalCovers);
  // Every input name of this network has a signal (checked above), so readiness needs no check.
  const auto isReady = [this](const Node& node) {
    for (uint32_t i = 0; i < node.pla.getNumInputs(); ++i) {
      const Signal& signal = *LookupSignal(node.pla.getIName(i)).second;
      if (signal.isInput) continue;
      if (signal.noDriver || signal.driver.first->GetMark() != kPaired) return false;
    }
    return true;
  };

  while (!queue.empty()) {
    const NodePos node = queue.front();
    queue.pop_front();
    const std::unique_ptr<SoPLA> cover = node->pla.ToSoPLA(0);
    const std::string name = node->pla.getOName(0);
    const NodePos* partner = copy.FindPartner(*cover, name);
    if (partner == nullptr) return false;
    (*partner)->SetMark(kPaired);

    const std::string partnerName = (*partner)->pla.getOName(0);
    if (name != partnerName) {
      if (IsPrimaryOutput(name) || working.LookupSignal(name).first) return false;
      // Only the nodes and the signal of the copy are renamed; nothing reads its port lists again.
      copy.Rename(partnerName, name);
      working.RenameSignalEntry(partnerName, name);
    }
    node->SetMark(kPaired);

    const auto [found, signal] = LookupSignal(name);
    if (!found) throw RuntimeException(kInconsistent);
    for (const Signal::Fanout& fanout : signal->fanouts) {
      const NodePos reader = fanout.first;
      if (reader->GetMark() == 0 && isReady(*reader)) {
        reader->SetMark(kQueued);
        queue.push_back(reader);
      }
    }
  }
  return true;
}

}  // namespace mirewick
