// Structural queries: connected components, and the sub-networks a signal influences (its cones)
// or that influence it (its transitive fan-in), each copied into a new network.
#include <deque>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/exceptions.h"
#include "network/network.h"

namespace mirewick {

namespace {

constexpr int32_t kReached = 1;
constexpr int32_t kToCopy = 2;

[[noreturn]] void ComponentsFail(const std::string& detail) {
  throw RuntimeException("Network::GetComponents: Something's wrong" + detail);
}

// Breadth-first numbering of the nodes joined by shared signals.
class ComponentSearch {
 public:
  explicit ComponentSearch(Network& target)
      : network(target), number(target.GetNodeCount(), 0), queued(target.GetNodeCount(), false) {}

  uint32_t Run() {
    uint32_t count = 0;
    for (std::size_t left = network.GetNodeCount(); left > 0;) {
      ++count;
      if (!SeedFromInputs()) SeedWithEveryUnnumberedNode();
      while (!queue.empty()) {
        const NodePos node = queue.front();
        queue.pop_front();
        number[node->GetIndex()] = count;
        --left;
        VisitNeighbours(*node, count);
      }
      // A signal's readers need one look per component: afterwards they are all numbered.
      scanned.clear();
    }
    return count;
  }

  std::vector<uint32_t> TakeNumbers() { return std::move(number); }

 private:
  // The readers of the first primary input that still has unnumbered ones. An input whose readers
  // are numbered stays so, so the search resumes where the last one stopped.
  bool SeedFromInputs() {
    for (; nextInput < network.GetInputCount(); ++nextInput) {
      const auto [found, signal] = network.FindSignal(network.getIName(nextInput));
      if (!found) ComponentsFail(" - input not found");
      if (!signal->IsInput()) ComponentsFail(" - undefined input");
      bool seeded = false;
      for (const Signal::Fanout& reader : std::as_const(*signal).GetFanouts()) seeded |= Enqueue(reader.first);
      if (seeded) return true;
    }
    return false;
  }

  // Nodes that no input reaches (constants and what only they feed) share one number.
  void SeedWithEveryUnnumberedNode() {
    for (auto node = network.GetNodes().begin(); node != network.GetNodes().end(); ++node) {
      Enqueue(node);
    }
  }

  bool Enqueue(NodePos node) {
    const uint32_t index = node->GetIndex();
    if (number[index] != 0 || queued[index]) return false;
    queued[index] = true;
    queue.push_back(node);
    return true;
  }

  void Meet(NodePos neighbour, uint32_t current) {
    const uint32_t other = number[neighbour->GetIndex()];
    if (other != 0 && other != current) ComponentsFail("");
    Enqueue(neighbour);
  }

  void MeetReaders(const Signal& signal, uint32_t current) {
    if (!scanned.insert(&signal).second) return;
    for (const Signal::Fanout& reader : signal.GetFanouts()) Meet(reader.first, current);
  }

  void VisitNeighbours(const Node& node, uint32_t current) {
    const PLA& pla = node.GetPLA();
    for (uint32_t i = 0; i < pla.getNumInputs(); ++i) {
      const auto [found, signal] = network.FindSignal(pla.getIName(i));
      if (!found) ComponentsFail(" - node input not found");
      if (signal->HasNodeDriver()) Meet(signal->GetDriver().first, current);
      MeetReaders(*signal, current);
    }
    for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) {
      const auto [found, signal] = network.FindSignal(pla.getOName(j));
      if (!found) ComponentsFail(" - node output not found");
      MeetReaders(*signal, current);
    }
  }

  Network& network;
  std::vector<uint32_t> number;
  std::vector<bool> queued;
  std::deque<NodePos> queue;
  std::unordered_set<const Signal*> scanned;
  uint32_t nextInput = 0;
};

// Builds one extracted network: copies of source nodes, each node copied once.
class Extraction {
 public:
  Extraction(Network& from, const char* what)
      : source(from), operation(what), result(std::make_unique<Network>()) {
    result->SetName(source.GetName());
  }

  SignalPos Lookup(const std::string& name) const {
    const auto [found, signal] = source.FindSignal(name);
    if (!found) throw RuntimeException(std::string(operation) + ": Signal not found");
    return signal;
  }

  // A start signal must be one of this network's; a branch must read it.
  void CheckStart(SignalPos signal, const Node* branch) const {
    const auto signals = source.GetSignals();
    if (signal == signals.end() || signal->GetNetwork() != &source) {
      throw RuntimeException(std::string(operation) + ": Signal is not in this network");
    }
    if (branch != nullptr && !BranchOf(signal, branch).first) {
      throw RuntimeException(std::string(operation) + ": The branch does not read " + signal->GetName());
    }
  }

  // Where a fault's driver would be needed, a signal without one has nothing to start from.
  NodePos DriverOf(SignalPos signal) const {
    if (signal->HasNoDriver()) {
      throw RuntimeException(std::string(operation) + ": Signal without driver: " + signal->GetName());
    }
    return signal->GetDriver().first;
  }

  static std::pair<bool, NodePos> BranchOf(SignalPos signal, const Node* branch) {
    for (const Signal::Fanout& reader : std::as_const(*signal).GetFanouts()) {
      if (&*reader.first == branch) return {true, reader.first};
    }
    return {false, NodePos()};
  }

  void Copy(const Node& node) { result->AddNode(node); }

  std::unique_ptr<Network> Finish() {
    result->RebuildPorts();
    return std::move(result);
  }

 private:
  Network& source;
  const char* operation;
  std::unique_ptr<Network> result;
};

// The fan-out search from a signal (or from one reading node only), breadth first: every node
// reached is marked and comes out of Next() once; MarkReaders() extends the search.
class FanoutSearch {
 public:
  FanoutSearch(Network& network, SignalPos signal, const Node* branch) {
    network.SetMarks(0);
    if (branch != nullptr) {
      Mark(Extraction::BranchOf(signal, branch).second);
    } else {
      MarkReaders(*signal);
    }
  }

  void MarkReaders(const Signal& signal) {
    for (const Signal::Fanout& reader : signal.GetFanouts()) {
      if (reader.first->GetMark() == 0) Mark(reader.first);
    }
  }

  bool Next(NodePos& node) {
    if (queue.empty()) return false;
    node = queue.front();
    queue.pop_front();
    return true;
  }

 private:
  void Mark(NodePos node) {
    node->SetMark(kReached);
    queue.push_back(node);
  }

  std::deque<NodePos> queue;
};

}  // namespace

uint32_t Network::GetComponents() {
  GenerateSignals();
  BuildNodeIndex();
  ComponentSearch search(*this);
  const uint32_t count = search.Run();
  componentOf = search.TakeNumbers();
  return count;
}

std::unique_ptr<Network> Network::ExtractCones(SignalPos signal, const Node* branch) {
  Extraction extraction(*this, "Network::ExtractCones");
  extraction.CheckStart(signal, branch);
  FanoutSearch search(*this, signal, branch);
  std::deque<NodePos> toCopy;
  const auto queueCopy = [&toCopy](NodePos node) {
    if (node->GetMark() == kToCopy) return;
    node->SetMark(kToCopy);
    toCopy.push_back(node);
  };
  if (signal->IsOutput()) queueCopy(extraction.DriverOf(signal));
  // Every primary output the search reaches brings its driver, and with it its whole fan-in.
  for (NodePos node; search.Next(node);) {
    const PLA& pla = node->GetPLA();
    for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) {
      const SignalPos output = extraction.Lookup(pla.getOName(j));
      search.MarkReaders(*output);
      if (output->IsOutput()) queueCopy(node);
    }
  }
  while (!toCopy.empty()) {
    const NodePos node = toCopy.front();
    toCopy.pop_front();
    extraction.Copy(*node);
    const PLA& pla = node->GetPLA();
    for (uint32_t i = 0; i < pla.getNumInputs(); ++i) {
      const SignalPos input = extraction.Lookup(pla.getIName(i));
      if (input->HasNodeDriver()) queueCopy(input->GetDriver().first);
    }
  }
  return extraction.Finish();
}

std::unique_ptr<Network> Network::ExtractFanoutCone(SignalPos signal, const Node* branch) {
  Extraction extraction(*this, "Network::ExtractCones");
  extraction.CheckStart(signal, branch);
  FanoutSearch search(*this, signal, branch);
  for (NodePos node; search.Next(node);) {
    extraction.Copy(*node);
    const PLA& pla = node->GetPLA();
    for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) {
      search.MarkReaders(*extraction.Lookup(pla.getOName(j)));
    }
  }
  return extraction.Finish();
}

std::unique_ptr<Network> Network::ExtractTFI(SignalPos signal) {
  Extraction extraction(*this, "Network::ExtractTFI");
  extraction.CheckStart(signal, nullptr);
  std::deque<NodePos> queue{extraction.DriverOf(signal)};
  std::unordered_set<const Node*> copied;
  while (!queue.empty()) {
    const NodePos node = queue.front();
    queue.pop_front();
    if (!copied.insert(&*node).second) continue;
    extraction.Copy(*node);
    const PLA& pla = node->GetPLA();
    for (uint32_t i = 0; i < pla.getNumInputs(); ++i) {
      const SignalPos input = extraction.Lookup(pla.getIName(i));
      if (input->HasNodeDriver()) queue.push_back(input->GetDriver().first);
    }
  }
  return extraction.Finish();
}

}  // namespace mirewick
