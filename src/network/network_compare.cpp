// Comparing two networks by pairing their nodes from the primary inputs forward. This side walks
// this network over its compiled view; detail::PairingCopy stands for the other network's working
// copy, finds partners and renames.
#include <algorithm>
#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "common/exceptions.h"
#include "network/detail/pairing_copy.h"
#include "network/network.h"
#include "network/network_view.h"
#include "pla/pla.h"

namespace mirewick {

namespace {

// Node marks during the pairing: a paired node is 1; a node waiting in the queue is kQueued, so
// that a node reading one signal twice is queued once.
constexpr int32_t kUnseen = 0;
constexpr int32_t kPaired = 1;
constexpr int32_t kQueued = 2;
constexpr uint32_t kNone = detail::PairingCopy::kNone;

const char* const kInconsistent = "Network::== : Something's wrong";

bool AllContained(const std::vector<std::string>& names, const std::vector<std::string>& in) {
  const std::unordered_set<std::string> known(in.begin(), in.end());
  return std::all_of(names.begin(), names.end(),
                     [&known](const std::string& name) { return known.count(name) != 0; });
}

// What the pairing asks of each node of this network: the pairing visits the nodes in no useful
// memory order.
struct NodeView {
  detail::ListedCubes::Cover cover;
  std::string_view output;  // name of output 0
  uint32_t outputKey = 0;   // its key in the copy's name table
  bool hasNames = false;    // the cover has input names ...
  bool named = false;       // ... and one of them is not empty
};

// This network as the pairing reads it, besides its view: every node's cover and names, read
// once in list order.
struct NodeViews {
  std::vector<NodeView> nodes;
  // Per node, how many of its inputs wait for their driver to be paired: all but the primary
  // inputs (an undriven name waits for ever).
  std::vector<uint32_t> waiting;
  // Node outputs renamed behind the signals (through Node::GetPLA): their signal, still under the
  // old name, has no driver of that name, so its readers wait for ever. Nearly always empty.
  std::vector<uint32_t> staleNets;

  // An input must read the net of its own name. The view follows the signals' reader lists, which
  // an edit of a cover behind them leaves describing the old names: an input renamed so has no
  // signal of its own, and the comparison fails as a lookup of its name would; an input whose
  // driver was renamed still reads the old signal, which no longer has a driver. A driver's output
  // 0 is known by name once the driver is read; the few inputs that read a later node wait for the
  // end.
  NodeViews(const std::list<Node>& list, const NetworkView& view, const std::vector<std::string>& inputs,
            const SignalHash& signals, detail::ListedCubes& cubes) {
    nodes.reserve(list.size());
    waiting.assign(list.size(), 0);
    struct Later {
      uint32_t net;
      std::string_view name;
    };
    std::vector<Later> later;
    // An input that does not name the net it reads: the net's driver was renamed, or the input.
    const auto mismatch = [&](uint32_t net, std::string_view name) {
      const auto [found, signal] = signals.Find(std::string(name));
      const bool driverRenamed = found && !signal->HasNoDriver() && !signal->IsInput() &&
                                 signal->GetDriver().first == view.PositionOf(view.DriverOf(net)) &&
                                 signal->GetDriver().second == view.OutputIndexOf(net);
      if (!driverRenamed) throw RuntimeException(kInconsistent);
      if (std::find(staleNets.begin(), staleNets.end(), net) == staleNets.end()) staleNets.push_back(net);
    };
    uint32_t t = 0;
    for (const Node& node : list) {
      const PLA& pla = node.GetPLA();
      NodeView& entry = nodes.emplace_back();
      entry.cover = cubes.Add(pla, node.IsConstant());
      // A view into the cover's own names, which the comparison never changes.
      const PortNames& ports = pla.getPortNames();
      if (pla.getNumOutputs() != 0) entry.output = pla.getONameView(0);
      entry.outputKey = detail::NameTable::Key(entry.output);
      entry.hasNames = ports.InputCount() != 0;
      for (uint32_t i = 0; i < ports.InputCount(); ++i) entry.named = entry.named || !ports.Input(i).empty();
      const uint32_t* const first = view.FaninBegin(t);
      for (const uint32_t* in = first; in != view.FaninEnd(t); ++in) {
        const std::string_view name = pla.getINameView(static_cast<uint32_t>(in - first));
        if (!NetworkView::IsNet(*in)) {
          if (!IsMarkerOf(signals, *in, name)) throw RuntimeException(kInconsistent);
        } else if (view.IsInputNet(*in)) {
          if (inputs[*in] != name) throw RuntimeException(kInconsistent);
        } else if (view.OutputIndexOf(*in) != 0) {
          if (view.NodeAt(view.DriverOf(*in)).GetPLA().getONameView(view.OutputIndexOf(*in)) != name) {
            mismatch(*in, name);
          }
        } else if (view.DriverOf(*in) <= t) {
          if (nodes[view.DriverOf(*in)].output != name) mismatch(*in, name);
        } else {
          later.push_back({*in, name});
        }
        waiting[t] += !view.IsInputNet(*in) && *in != NetworkView::kLostInput;
      }
      ++t;
    }
    for (const Later& input : later) {
      if (nodes[view.DriverOf(input.net)].output != input.name) mismatch(input.net, input.name);
    }
  }

  bool IsStale(uint32_t net) const {
    return !staleNets.empty() && std::find(staleNets.begin(), staleNets.end(), net) != staleNets.end();
  }

  // Whether the signal of the name is one the marker stands for: a marker carries no name.
  static bool IsMarkerOf(const SignalHash& signals, uint32_t marker, std::string_view name) {
    const auto [found, signal] = signals.Find(std::string(name));
    if (!found) return false;
    if (signal->IsInput()) return marker == NetworkView::kLostInput;
    if (!signal->HasNoDriver()) return false;
    return marker == (signal->IsOutput() ? NetworkView::kUndrivenOutput : NetworkView::kUndriven);
  }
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

  GenerateSignals();
  detail::PairingCopy copy(other.inputs, other.outputs, other.nodes, equalCovers);
  const NetworkView& view = GetView();
  const uint32_t count = view.NodeCount();
  detail::ListedCubes cubes;
  NodeViews read(nodes, view, inputs, signalIndex, cubes);
  const std::vector<NodeView>& views = read.nodes;
  std::vector<uint32_t>& waiting = read.waiting;
  // A node whose output 0 drives the name of a primary input: that signal's readers read the
  // input, so they are found on the input's net (the name's first place in the list), and whether
  // the signal is a primary output is the signal's own flag.
  struct DrivenInput {
    uint32_t node;
    uint32_t net;
    bool output;
  };
  std::vector<DrivenInput> drivenInputs;
  for (uint32_t i = 0; i < inputs.size(); ++i) {
    const auto [found, signal] = signalIndex.Find(inputs[i]);
    if (!found || signal->HasNoDriver() || signal->GetDriver().second != 0) continue;
    const uint32_t driver = signal->GetDriver().first->GetIndex();
    const auto known = [driver](const DrivenInput& entry) { return entry.node == driver; };
    if (std::none_of(drivenInputs.begin(), drivenInputs.end(), known)) {
      drivenInputs.push_back({driver, i, signal->IsOutput()});
    }
  }
  // Whether the signal of the name is the node's output 0.
  const auto drivesItsName = [this](NodePos node, std::string_view text) {
    const auto [found, signal] = signalIndex.Find(std::string(text));
    return found && !signal->HasNoDriver() && signal->GetDriver() == Signal::Driver(node, 0);
  };
  const auto drivenInput = [&drivenInputs](uint32_t t) -> const DrivenInput* {
    for (const DrivenInput& entry : drivenInputs) {
      if (entry.node == t) return &entry;
    }
    return nullptr;
  };

  // The marks are kept here and handed to the nodes once at the end (or when a cover fails), in
  // list order: writing them as the pairing wanders would wait on memory for every node.
  std::vector<int32_t> state(count, kUnseen);
  const auto handOverMarks = [this, &state] {
    for (Node& node : nodes) node.SetMark(state[node.index]);
  };
  // Every node joins the queue at most once.
  std::vector<uint32_t> queue;
  queue.reserve(count);
  for (uint32_t t = 0; t < count; ++t) {
    if (waiting[t] == 0) {
      state[t] = kQueued;
      queue.push_back(t);
    }
  }

  // Per net, the copy's signal that it became once its driver is paired, for a node's output 0:
  // its readers find the name there without a lookup.
  std::vector<uint32_t> partnerOf(view.NetCount(), kNone);
  detail::PairingQuery query;
  query.cubes = &cubes;
  std::size_t head = 0;
  const auto pairNext = [&]() {
    const uint32_t t = queue[head++];
    if (head < queue.size()) copy.Prefetch(views[queue[head]].outputKey);
    const NodeView& node = views[t];
    // The conversion reports why the cover has no single-output form.
    if (!node.cover.valid) view.NodeAt(t).GetPLA().ToSoPLA(0);
    query.cover = node.cover;
    query.hasNames = node.hasNames;
    query.named = node.named;
    query.inputSignals.clear();
    const uint32_t* const first = view.FaninBegin(t);
    for (const uint32_t* in = first; in != view.FaninEnd(t); ++in) {
      const uint32_t partnerSignal = NetworkView::IsNet(*in) ? partnerOf[*in] : kNone;
      if (partnerSignal != kNone) {
        query.inputSignals.push_back(partnerSignal);
      } else {
        const std::string_view input = view.NodeAt(t).GetPLA().getINameView(static_cast<uint32_t>(in - first));
        query.inputSignals.push_back(copy.FindSignal(input, detail::NameTable::Key(input)));
      }
    }

    const std::string_view outputName = node.output;
    const uint32_t sameName = copy.FindSignal(outputName, node.outputKey);
    const uint32_t partner = copy.FindPartner(query, sameName);
    if (partner == kNone) return false;
    copy.Pair(partner);

    const uint32_t partnerOutput = copy.GetOutputSignal(partner);
    const DrivenInput* const input = drivenInputs.empty() ? nullptr : drivenInput(t);
    // Output 0 must have a signal of its name: not so when it was renamed behind the signals.
    const uint32_t output = view.OutputNet(t);
    const bool unnamed = read.IsStale(output) || (view.FanoutBegin(output) == view.FanoutEnd(output) &&
                                                  !drivesItsName(view.PositionOf(t), outputName));
    if (copy.GetName(partnerOutput) != outputName) {
      const bool port = unnamed ? false : input != nullptr ? input->output : view.IsOutputSignal(output);
      if (port || sameName != kNone) return false;
      copy.Rename(partnerOutput, outputName, node.outputKey);
    }
    partnerOf[output] = partnerOutput;
    state[t] = kPaired;
    if (unnamed) throw RuntimeException(kInconsistent);

    // Readers of every output of the node have one input less to wait for; readers of output 0
    // that wait for nothing more join the queue.
    for (uint32_t net = output; net < view.OutputNet(t + 1); ++net) {
      if (read.IsStale(net)) continue;
      for (const NetworkView::Reader* reader = view.FanoutBegin(net); reader != view.FanoutEnd(net); ++reader) {
        --waiting[reader->node];
      }
    }
    const uint32_t net = input != nullptr ? input->net : output;
    for (const NetworkView::Reader* reader = view.FanoutBegin(net); reader != view.FanoutEnd(net); ++reader) {
      if (state[reader->node] == kUnseen && waiting[reader->node] == 0) {
        state[reader->node] = kQueued;
        queue.push_back(reader->node);
      }
    }
    return true;
  };

  bool equal = true;
  try {
    while (equal && head < queue.size()) equal = pairNext();
  } catch (...) {
    handOverMarks();
    throw;
  }
  handOverMarks();
  return equal;
}

}  // namespace mirewick
