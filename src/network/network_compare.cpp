// Comparing two networks by pairing their nodes from the primary inputs forward.
//
// For each node t of this network, taken in pairing order, the partner is the first node of the
// other network's working copy, in list order, that is not paired yet and passes the node test.
// Walking the whole copy for every node is quadratic (hours on a network of 200,000 nodes), so the
// walk is replaced by an index with the same outcome: a node can only pass the test when it reads
// every input name of t's cover, so the candidates are the readers of one of those names (the one
// with the fewest readers). The copy's signals are generated from its nodes, so each signal lists
// its readers in list order, and a rename keeps them with the renamed signal. Paired readers are
// dropped from the lists as the walks pass them.
#include <algorithm>
#include <cstddef>
#include <deque>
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

// The working copy of the other network as the pairing sees it: the single-output cover of each
// node's output 0, made once and renamed along with the node, and the readers of every name.
class WorkingCopy {
 public:
  // `network` has just generated its signals from its nodes.
  WorkingCopy(Network& source, bool compareCovers) : network(source), equalCovers(compareCovers) {
    network.BuildNodeIndex();
    covers.reserve(network.GetNodeCount());
    nodes.reserve(network.GetNodeCount());
    for (auto node = network.GetNodes().begin(); node != network.GetNodes().end(); ++node) {
      nodes.push_back(node);
      if (node->GetInputs() == 0) withoutInputs.emplace_back(node, 0);
      covers.push_back(CoverOf(*node));
    }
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
    const auto [named, signal] = network.FindSignal(name);
    if (named && !signal->HasNoDriver() && signal->GetDriver().second == 0) {
      const NodePos& node = nodes[signal->GetDriver().first->GetIndex()];
      if (!IsPaired(node) && Passes(node, x)) return &node;
    }
    if (equalCovers ? x.getInputs() == 0 : x.getInputNames().empty()) {
      return equalCovers ? FirstPassing(withoutInputs, x) : FirstUnpaired();
    }
    std::vector<Signal::Fanout>* readers = FewestReaders(x);
    return readers == nullptr ? nullptr : FirstPassing(*readers, x);
  }

  // What RenameSignal does to the nodes: every input and output called `from` is called `to`.
  // Paired readers are never looked at again, so those already dropped from the lists keep it.
  void Rename(const std::string& from, const std::string& to) {
    const auto [found, signal] = network.FindSignal(from);
    if (!found) return;
    std::vector<Signal::Fanout>& readers = signal->GetFanouts();
    for (std::size_t k = Head(readers); k < readers.size(); ++k) {
      const auto& [node, i] = readers[k];
      node->GetPLA().setIName(i, to);
      if (const std::unique_ptr<SoPLA>& cover = covers[node->GetIndex()]) cover->setIName(i, to);
    }
    if (!signal->HasNoDriver()) signal->GetDriver().first->GetPLA().setOName(signal->GetDriver().second, to);
  }

 private:
  // A node whose cover has no single-output form (a constant read from BLIF has rows but no type)
  // can never be a partner and is passed over: converting it anew for every search, and failing the
  // whole comparison on it, would make any network with a constant node incomparable.
  static std::unique_ptr<SoPLA> CoverOf(const Node& node) {
    try {
      return node.GetPLA().ToSoPLA(0);
    } catch (const RuntimeException&) {
      return nullptr;
    }
  }

  bool Passes(const NodePos& node, const SoPLA& x) const {
    const SoPLA* y = covers[node->GetIndex()].get();
    if (y == nullptr) return false;
    return equalCovers ? x == *y : x.namesIncluded(*y);
  }

  static bool IsPaired(const NodePos& node) { return node->GetMark() == kPaired; }

  // Entries before this position of a reader list are all paired.
  std::size_t& Head(const std::vector<Signal::Fanout>& list) { return heads[&list]; }

  // Walks the candidates in list order up to the first that passes. The paired entries it steps
  // over are dropped by packing the others towards the stop, so each paired entry costs one step
  // in all walks together.
  const NodePos* FirstPassing(std::vector<Signal::Fanout>& list, const SoPLA& x) {
    std::size_t& head = Head(list);
    std::size_t stop = head;
    const NodePos* found = nullptr;
    for (; stop < list.size(); ++stop) {
      const NodePos& node = nodes[list[stop].first->GetIndex()];
      if (!IsPaired(node) && Passes(node, x)) {
        found = &node;
        break;
      }
    }
    std::size_t write = stop;
    for (std::size_t read = stop; read-- > head;) {
      if (!IsPaired(list[read].first)) list[--write] = list[read];
    }
    head = write;
    return found;
  }

  // Every node with a cover passes when the cover names no inputs: the partner is the first
  // unpaired one that has a cover.
  const NodePos* FirstUnpaired() {
    while (nextUnpaired < nodes.size() && (IsPaired(nodes[nextUnpaired]) || !covers[nextUnpaired])) {
      ++nextUnpaired;
    }
    return nextUnpaired < nodes.size() ? &nodes[nextUnpaired] : nullptr;
  }

  // A partner reads every input name of the cover; the rarest one narrows the search most. Null
  // when some name has no reader at all.
  std::vector<Signal::Fanout>* FewestReaders(const SoPLA& x) {
    std::vector<Signal::Fanout>* best = nullptr;
    std::size_t fewest = SIZE_MAX;
    const uint32_t count = equalCovers ? x.getInputs() : static_cast<uint32_t>(x.getInputNames().size());
    for (uint32_t i = 0; i < count; ++i) {
      const auto [found, signal] = network.FindSignal(equalCovers ? x.getIName(i) : x.getInputNames()[i]);
      if (!found) return nullptr;
      std::vector<Signal::Fanout>& readers = signal->GetFanouts();
      const std::size_t size = readers.size() - Head(readers);
      if (size < fewest) {
        fewest = size;
        best = &readers;
      }
    }
    return best;
  }

  Network& network;
  const bool equalCovers;
  std::vector<NodePos> nodes;
  std::vector<std::unique_ptr<SoPLA>> covers;
  std::vector<Signal::Fanout> withoutInputs;
  std::unordered_map<const std::vector<Signal::Fanout>*, std::size_t> heads;
  std::size_t nextUnpaired = 0;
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

  // The copy's signals are generated from its own nodes (a copy may leave them to be rebuilt).
  Network working = FromHeader(other);
  working.nodes = other.nodes;
  GenerateSignals();
  working.GenerateSignals();

  // Per node, how many of its inputs still wait for their driver to be paired. A node is ready when
  // every input is a primary input or driven by a paired node.
  BuildNodeIndex();
  std::vector<uint32_t> waiting(nodes.size(), 0);
  std::deque<NodePos> queue;
  for (auto node = nodes.begin(); node != nodes.end(); ++node) {
    for (uint32_t i = 0; i < node->pla.getNumInputs(); ++i) {
      const auto [found, signal] = LookupSignal(node->pla.getIName(i));
      if (!found) throw RuntimeException(kInconsistent);
      if (!signal->isInput) ++waiting[node->index];
    }
    if (waiting[node->index] == 0) queue.push_back(node);
  }
  SetMarks(0);
  working.SetMarks(0);
  for (const NodePos& node : queue) node->SetMark(kQueued);

  WorkingCopy copy(working, equalCovers);
  while (!queue.empty()) {
    const NodePos node = queue.front();
    queue.pop_front();
    const std::unique_ptr<SoPLA> cover = node->pla.ToSoPLA(0);
    const std::string outputName = node->pla.getOName(0);
    const NodePos* partner = copy.FindPartner(*cover, outputName);
    if (partner == nullptr) return false;
    (*partner)->SetMark(kPaired);

    const auto [found, signal] = LookupSignal(outputName);
    const std::string partnerName = (*partner)->pla.getOName(0);
    if (outputName != partnerName) {
      if ((found && signal->isOutput) || working.LookupSignal(outputName).first) return false;
      copy.Rename(partnerName, outputName);
      // Only the nodes and the signal of the copy are renamed; nothing reads its port lists again.
      working.RenameSignalEntry(partnerName, outputName);
    }
    node->SetMark(kPaired);
    if (!found) throw RuntimeException(kInconsistent);

    // Readers of every output of the node have one input less to wait for; readers of output 0
    // that wait for nothing more join the queue.
    for (uint32_t j = 0; j < node->pla.getNumOutputs(); ++j) {
      const auto [driven, output] = j == 0 ? std::make_pair(found, signal) : LookupSignal(node->pla.getOName(j));
      if (!driven || output->isInput) continue;
      for (const Signal::Fanout& fanout : output->fanouts) --waiting[fanout.first->index];
    }
    for (const Signal::Fanout& fanout : signal->fanouts) {
      const NodePos reader = fanout.first;
      if (reader->GetMark() == 0 && waiting[reader->index] == 0) {
        reader->SetMark(kQueued);
        queue.push_back(reader);
      }
    }
  }
  return true;
}

}  // namespace mirewick
