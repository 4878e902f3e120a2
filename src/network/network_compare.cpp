// Comparing two networks by pairing their nodes from the primary inputs forward. This side walks
// this network; detail::PairingCopy stands for the other network's working copy, finds partners
// and renames.
#include <algorithm>
#include <cstddef>
#include <deque>
#include <list>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "common/exceptions.h"
#include "network/detail/pairing_copy.h"
#include "network/network.h"
#include "pla/pla.h"

namespace mirewick {

namespace {

// Node marks during the pairing: a paired node is 1; a node waiting in the queue is kQueued, so
// that a node reading one signal twice is queued once.
constexpr int32_t kUnseen = 0;
constexpr int32_t kPaired = 1;
constexpr int32_t kQueued = 2;
constexpr uint32_t kNone = detail::PairingCopy::kNone;
// An input slot that no signal of its name lists (yet).
constexpr uint32_t kUnlisted = kNone - 1;

const char* const kInconsistent = "Network::== : Something's wrong";

bool AllContained(const std::vector<std::string>& names, const std::vector<std::string>& in) {
  const std::unordered_set<std::string> known(in.begin(), in.end());
  return std::all_of(names.begin(), names.end(),
                     [&known](const std::string& name) { return known.count(name) != 0; });
}

// What the pairing asks of each node of this network, read once in list order: the pairing
// visits the nodes in no useful memory order.
struct NodeView {
  detail::ListedCubes::Cover cover;
  std::string_view output;  // name of output 0
  uint32_t outputKey = 0;   // its key in the copy's name table
  bool hasNames = false;    // the cover has input names ...
  bool named = false;       // ... and one of them is not empty
};

std::vector<NodeView> ViewNodes(const std::list<Node>& nodes, detail::ListedCubes& cubes) {
  std::vector<NodeView> views;
  views.reserve(nodes.size());
  for (const Node& node : nodes) {
    const PLA& pla = node.GetPLA();
    NodeView& view = views.emplace_back();
    view.cover = cubes.Add(pla, node.IsConstant());
    // A view into the cover's own names, which the comparison never changes.
    const PortNames& ports = pla.getPortNames();
    if (pla.getNumOutputs() != 0) view.output = pla.getONameView(0);
    view.outputKey = detail::NameTable::Key(view.output);
    view.hasNames = ports.InputCount() != 0;
    for (uint32_t i = 0; i < ports.InputCount(); ++i) view.named = view.named || !ports.Input(i).empty();
  }
  return views;
}

// This network's connections in plain arrays by node index, read once from its signals. The
// pairing visits the nodes in no useful memory order, and following signal and node positions
// there would wait on memory at every step.
struct Wiring {
  // Per node, where its input and output slots start (the next node's start ends them).
  std::vector<uint32_t> firstInput;
  std::vector<uint32_t> firstOutput;
  // Per input slot, the node driving the signal through its output 0 (kNone for other signals).
  std::vector<uint32_t> inputDriver;
  // Per output slot, the signal it drives (kNone when it has none).
  std::vector<uint32_t> outputSignal;
  // Per node, how many of its inputs are not primary inputs.
  std::vector<uint32_t> waiting;
  // Per signal, by its place in the signal list: flags and the reading nodes.
  std::vector<char> isInput;
  std::vector<char> isOutput;
  std::vector<uint32_t> firstReader;
  std::vector<uint32_t> readers;

  // The nodes carry their index. An input that no signal of its name lists has no signal: that
  // fails as the lookup of its name would.
  Wiring(const std::list<Node>& nodes, const std::list<Signal>& signals) {
    const auto count = static_cast<uint32_t>(nodes.size());
    firstInput.reserve(count + 1);
    firstOutput.reserve(count + 1);
    firstInput.push_back(0);
    firstOutput.push_back(0);
    for (const Node& node : nodes) {
      firstInput.push_back(firstInput.back() + node.GetInputs());
      firstOutput.push_back(firstOutput.back() + node.GetOutputs());
    }
    inputDriver.assign(firstInput.back(), kUnlisted);
    outputSignal.assign(firstOutput.back(), kNone);
    waiting.assign(count, 0);
    isInput.reserve(signals.size());
    isOutput.reserve(signals.size());
    firstReader.reserve(signals.size() + 1);
    readers.reserve(firstInput.back());
    for (const Signal& signal : signals) {
      const auto id = static_cast<uint32_t>(isInput.size());
      isInput.push_back(signal.IsInput());
      isOutput.push_back(signal.IsOutput());
      firstReader.push_back(static_cast<uint32_t>(readers.size()));
      // A port renamed behind the signals' back (its cover edited directly) has no signal: the
      // signal of its former name no longer speaks for it.
      uint32_t driver = kNone;
      if (!signal.HasNoDriver()) {
        const auto& [node, j] = signal.GetDriver();
        const uint32_t index = Check(node->GetIndex(), count);
        if (j < node->GetOutputs() && node->GetPLA().getONameView(j) == signal.GetName()) {
          outputSignal[firstOutput[index] + j] = id;
          if (j == 0) driver = index;
        }
      }
      for (const auto& [node, i] : signal.GetFanouts()) {
        const uint32_t index = Check(node->GetIndex(), count);
        if (i >= node->GetInputs() || node->GetPLA().getINameView(i) != signal.GetName()) continue;
        inputDriver[firstInput[index] + i] = driver;
        readers.push_back(index);
        if (!signal.IsInput()) ++waiting[index];
      }
    }
    firstReader.push_back(static_cast<uint32_t>(readers.size()));
    if (std::find(inputDriver.begin(), inputDriver.end(), kUnlisted) != inputDriver.end()) {
      throw RuntimeException(kInconsistent);
    }
  }

  static uint32_t Check(uint32_t index, uint32_t count) {
    if (index >= count) throw RuntimeException(kInconsistent);
    return index;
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
  BuildNodeIndex();
  Wiring wiring(nodes, signals);
  detail::ListedCubes cubes;
  const std::vector<NodeView> views = ViewNodes(nodes, cubes);

  // The marks are kept here and handed to the nodes once at the end (or when a cover fails), in
  // list order: writing them as the pairing wanders would wait on memory for every node.
  std::vector<int32_t> state(nodes.size(), kUnseen);
  const auto handOverMarks = [this, &state] {
    for (Node& node : nodes) node.SetMark(state[node.index]);
  };
  std::deque<uint32_t> queue;
  for (uint32_t t = 0; t < nodes.size(); ++t) {
    if (wiring.waiting[t] == 0) {
      state[t] = kQueued;
      queue.push_back(t);
    }
  }

  // The copy's signal that each paired node's output 0 became: its readers find the name there
  // without a lookup.
  std::vector<uint32_t> partnerOutputs(nodes.size(), kNone);
  detail::PairingQuery query;
  query.cubes = &cubes;
  const auto pairNext = [&]() {
    const uint32_t t = queue.front();
    queue.pop_front();
    if (!queue.empty()) copy.Prefetch(views[queue.front()].outputKey);
    const NodeView& view = views[t];
    // The conversion reports why the cover has no single-output form.
    if (!view.cover.valid) nodeIndex[t]->pla.ToSoPLA(0);
    query.cover = view.cover;
    query.hasNames = view.hasNames;
    query.named = view.named;
    query.inputSignals.clear();
    for (uint32_t k = wiring.firstInput[t]; k < wiring.firstInput[t + 1]; ++k) {
      const uint32_t driver = wiring.inputDriver[k];
      if (driver != kNone && state[driver] == kPaired) {
        query.inputSignals.push_back(partnerOutputs[driver]);
      } else {
        const std::string_view input = nodeIndex[t]->pla.getINameView(k - wiring.firstInput[t]);
        query.inputSignals.push_back(copy.FindSignal(input, detail::NameTable::Key(input)));
      }
    }

    const std::string_view outputName = view.output;
    const uint32_t sameName = copy.FindSignal(outputName, view.outputKey);
    const uint32_t partner = copy.FindPartner(query, sameName);
    if (partner == kNone) return false;
    copy.Pair(partner);

    const uint32_t signal = wiring.outputSignal[wiring.firstOutput[t]];
    const uint32_t partnerOutput = copy.GetOutputSignal(partner);
    if (copy.GetName(partnerOutput) != outputName) {
      if ((signal != kNone && wiring.isOutput[signal]) || sameName != kNone) return false;
      copy.Rename(partnerOutput, outputName, view.outputKey);
    }
    partnerOutputs[t] = partnerOutput;
    state[t] = kPaired;
    if (signal == kNone) throw RuntimeException(kInconsistent);

    // Readers of every output of the node have one input less to wait for; readers of output 0
    // that wait for nothing more join the queue.
    for (uint32_t k = wiring.firstOutput[t]; k < wiring.firstOutput[t + 1]; ++k) {
      const uint32_t output = wiring.outputSignal[k];
      if (output == kNone || wiring.isInput[output]) continue;
      for (uint32_t r = wiring.firstReader[output]; r < wiring.firstReader[output + 1]; ++r) {
        --wiring.waiting[wiring.readers[r]];
      }
    }
    for (uint32_t r = wiring.firstReader[signal]; r < wiring.firstReader[signal + 1]; ++r) {
      const uint32_t reader = wiring.readers[r];
      if (state[reader] == kUnseen && wiring.waiting[reader] == 0) {
        state[reader] = kQueued;
        queue.push_back(reader);
      }
    }
    return true;
  };

  bool equal = true;
  try {
    while (equal && !queue.empty()) equal = pairNext();
  } catch (...) {
    handOverMarks();
    throw;
  }
  handOverMarks();
  return equal;
}

}  // namespace mirewick
