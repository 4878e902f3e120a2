// Structural queries: connected components, and the sub-networks a signal influences (its cones)
// or that influence it (its transitive fan-in), each copied into a new network.
#include "analysis/cones.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/exceptions.h"
#include "network/analysis_record.h"

namespace mirewick {

namespace {

constexpr int32_t kReached = 1;
constexpr int32_t kToCopy = 2;

[[noreturn]] void ComponentsFail(const std::string& detail) {
  throw RuntimeException("Network::GetComponents: Something's wrong" + detail);
}

// Breadth-first numbering of the nodes joined by shared signals, over the compiled view: a node
// meets the drivers of its inputs, the other readers of its inputs and the readers of its outputs.
// A signal that has no net (an internal signal nothing drives, such as the unnamed input of the
// constants) has its readers only in the signal list, where it is looked up by name.
class ComponentSearch {
 public:
  explicit ComponentSearch(Network& target)
      : network(target), view(target.GetView()), number(view.NodeCount(), 0), queued(view.NodeCount(), 0),
        scannedIn(view.NetCount(), 0) {
    queue.reserve(view.NodeCount());
  }

  uint32_t Run() {
    uint32_t count = 0;
    for (std::size_t left = view.NodeCount(); left > 0;) {
      ++count;
      if (!SeedFromInputs()) SeedWithEveryUnnumberedNode();
      for (std::size_t next = 0; next < queue.size(); ++next) {
        const uint32_t node = queue[next];
        number[node] = count;
        --left;
        VisitNeighbours(node, count);
      }
      queue.clear();
      // A signal's readers need one look per component: afterwards they are all numbered.
      scannedSignals.clear();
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
      // A name listed twice has its readers on its first place, where they are numbered already.
      const std::size_t before = queue.size();
      for (const NetworkView::Reader* reader = view.FanoutBegin(nextInput); reader != view.FanoutEnd(nextInput);
           ++reader) {
        Enqueue(reader->node);
      }
      if (queue.size() > before) return true;
    }
    return false;
  }

  // Nodes that no input reaches (constants and what only they feed) share one number.
  void SeedWithEveryUnnumberedNode() {
    for (uint32_t node = 0; node < view.NodeCount(); ++node) Enqueue(node);
  }

  void Enqueue(uint32_t node) {
    if (number[node] != 0 || queued[node] != 0) return;
    queued[node] = 1;
    queue.push_back(node);
  }

  void Meet(uint32_t neighbour, uint32_t current) {
    const uint32_t other = number[neighbour];
    if (other != 0 && other != current) ComponentsFail("");
    Enqueue(neighbour);
  }

  void MeetNetReaders(uint32_t net, uint32_t current) {
    if (scannedIn[net] == current) return;
    scannedIn[net] = current;
    for (const NetworkView::Reader* reader = view.FanoutBegin(net); reader != view.FanoutEnd(net); ++reader) {
      Meet(reader->node, current);
    }
  }

  // The readers of a net, or of a signal without one.
  void MeetReaders(uint32_t entry, const Signal& signal, uint32_t current) {
    if (NetworkView::IsNet(entry)) return MeetNetReaders(entry, current);
    if (!scannedSignals.insert(&signal).second) return;
    for (const Signal::Fanout& reader : signal.GetFanouts()) Meet(reader.first->GetIndex(), current);
  }

  void VisitNeighbours(uint32_t node, uint32_t current) {
    const uint32_t* const first = view.FaninBegin(node);
    for (const uint32_t* in = first; in != view.FaninEnd(node); ++in) {
      if (*in == NetworkView::kNoSignal) ComponentsFail(" - node input not found");
      if (NetworkView::IsNet(*in)) {
        if (!view.IsInputNet(*in)) Meet(view.DriverOf(*in), current);
        MeetNetReaders(*in, current);
        continue;
      }
      const auto [found, signal] =
          network.FindSignal(view.NodeAt(node).GetPLA().getIName(static_cast<uint32_t>(in - first)));
      if (!found) ComponentsFail(" - node input not found");
      MeetReaders(*in, *signal, current);
    }
    for (uint32_t net = view.OutputNet(node); net < view.OutputNet(node + 1); ++net) MeetNetReaders(net, current);
  }

  Network& network;
  const NetworkView& view;
  std::vector<uint32_t> number;
  std::vector<uint8_t> queued;
  std::vector<uint32_t> queue;
  std::vector<uint32_t> scannedIn;  // per net: the component that last looked at its readers
  std::unordered_set<const Signal*> scannedSignals;
  uint32_t nextInput = 0;
};

// Builds one extracted network: copies of source nodes, each node copied once. The structure is
// read from the compiled view; the marks of the specified searches go into the nodes as they are set.
class Extraction {
 public:
  Extraction(Network& from, const char* what)
      : source(from), operation(what), view(from.GetView()), result(std::make_unique<Network>()) {
    result->SetName(source.GetName());
  }

  const NetworkView& View() const { return view; }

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
  uint32_t DriverOf(SignalPos signal) const {
    if (signal->HasNoDriver()) {
      throw RuntimeException(std::string(operation) + ": Signal without driver: " + signal->GetName());
    }
    return signal->GetDriver().first->GetIndex();
  }

  static std::pair<bool, uint32_t> BranchOf(SignalPos signal, const Node* branch) {
    for (const Signal::Fanout& reader : std::as_const(*signal).GetFanouts()) {
      if (&*reader.first == branch) return {true, reader.first->GetIndex()};
    }
    return {false, 0};
  }

  // Calls follow(driver) for every input of the node that a node drives; an input without a signal
  // fails.
  template <class Follow>
  void ForEachDriver(uint32_t node, Follow&& follow) const {
    for (const uint32_t* in = view.FaninBegin(node); in != view.FaninEnd(node); ++in) {
      if (*in == NetworkView::kNoSignal) throw RuntimeException(std::string(operation) + ": Signal not found");
      if (NetworkView::IsNet(*in) && !view.IsInputNet(*in)) follow(view.DriverOf(*in));
    }
  }

  void Copy(uint32_t node) { result->AddNode(view.NodeAt(node)); }

  std::unique_ptr<Network> Finish() {
    result->RebuildPorts();
    return std::move(result);
  }

 private:
  Network& source;
  const char* operation;
  const NetworkView& view;
  std::unique_ptr<Network> result;
};

// The fan-out search from a signal (or from one reading node only), breadth first: every node
// reached is marked and comes out of Next() once; MarkReaders() extends the search through one of
// its output nets.
class FanoutSearch {
 public:
  FanoutSearch(Network& network, const NetworkView& compiled, SignalPos signal, const Node* branch)
      : view(compiled) {
    network.SetMarks(0);
    if (branch != nullptr) {
      Mark(Extraction::BranchOf(signal, branch).second);
    } else {
      for (const Signal::Fanout& reader : std::as_const(*signal).GetFanouts()) {
        if (reader.first->GetMark() == 0) Mark(reader.first->GetIndex());
      }
    }
  }

  void MarkReaders(uint32_t net) {
    for (const NetworkView::Reader* reader = view.FanoutBegin(net); reader != view.FanoutEnd(net); ++reader) {
      if (view.PositionOf(reader->node)->GetMark() == 0) Mark(reader->node);
    }
  }

  bool Next(uint32_t& node) {
    if (next == queue.size()) return false;
    node = queue[next++];
    return true;
  }

 private:
  void Mark(uint32_t node) {
    view.PositionOf(node)->SetMark(kReached);
    queue.push_back(node);
  }

  const NetworkView& view;
  std::vector<uint32_t> queue;
  std::size_t next = 0;
};

}  // namespace

uint32_t GetComponents(Network& network) {
  ComponentSearch search(network);
  const uint32_t count = search.Run();
  AnalysisRecord::SetComponents(network, search.TakeNumbers());
  return count;
}

std::unique_ptr<Network> ExtractCones(Network& network, SignalPos signal, const Node* branch) {
  Extraction extraction(network, "Network::ExtractCones");
  extraction.CheckStart(signal, branch);
  const NetworkView& view = extraction.View();
  FanoutSearch search(network, view, signal, branch);
  std::vector<uint32_t> toCopy;
  const auto queueCopy = [&](uint32_t node) {
    Node& copied = *view.PositionOf(node);
    if (copied.GetMark() == kToCopy) return;
    copied.SetMark(kToCopy);
    toCopy.push_back(node);
  };
  if (signal->IsOutput()) queueCopy(extraction.DriverOf(signal));
  // Every primary output the search reaches brings its driver, and with it its whole fan-in.
  for (uint32_t node; search.Next(node);) {
    for (uint32_t net = view.OutputNet(node); net < view.OutputNet(node + 1); ++net) {
      search.MarkReaders(net);
      if (view.IsOutputSignal(net)) queueCopy(node);
    }
  }
  for (std::size_t next = 0; next < toCopy.size(); ++next) {
    const uint32_t node = toCopy[next];
    extraction.Copy(node);
    extraction.ForEachDriver(node, queueCopy);
  }
  return extraction.Finish();
}

std::unique_ptr<Network> ExtractFanoutCone(Network& network, SignalPos signal, const Node* branch) {
  Extraction extraction(network, "Network::ExtractCones");
  extraction.CheckStart(signal, branch);
  const NetworkView& view = extraction.View();
  FanoutSearch search(network, view, signal, branch);
  for (uint32_t node; search.Next(node);) {
    extraction.Copy(node);
    for (uint32_t net = view.OutputNet(node); net < view.OutputNet(node + 1); ++net) search.MarkReaders(net);
  }
  return extraction.Finish();
}

std::unique_ptr<Network> ExtractTFI(Network& network, SignalPos signal) {
  Extraction extraction(network, "Network::ExtractTFI");
  extraction.CheckStart(signal, nullptr);
  std::vector<uint32_t> queue{extraction.DriverOf(signal)};
  std::vector<uint8_t> copied(extraction.View().NodeCount(), 0);
  for (std::size_t next = 0; next < queue.size(); ++next) {
    const uint32_t node = queue[next];
    if (copied[node] != 0) continue;
    copied[node] = 1;
    extraction.Copy(node);
    extraction.ForEachDriver(node, [&queue](uint32_t driver) { queue.push_back(driver); });
  }
  return extraction.Finish();
}

}  // namespace mirewick
