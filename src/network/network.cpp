/*
 * Keeps a logic network as a list of nodes with input and output names, and derives the rest from
 * them: signals, a signal index, a node index and levels. Signals and the node index are built
 * when first needed; an empty container means not built yet. Edits therefore either extend derived
 * data that exists or discard it, and they call DropView. The name queries answer from the signals
 * if there are any, and otherwise search the names and nodes without generating anything.
 */
#include "network/network.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "common/exceptions.h"
#include "pla/pla.h"

namespace mirewick {

namespace {

// Name list access with the messages of the given operation.
const std::string& NameAt(const std::vector<std::string>& names, uint32_t i, const char* operation) {
  if (i >= names.size()) throw RuntimeException(std::string(operation) + ": Wrong variable index");
  return names[i];
}

void SetNameAt(std::vector<std::string>& names, uint32_t i, const std::string& text,
               const char* operation) {
  // Only an empty list grows to the index; a list with names keeps its length.
  if (names.empty()) names.resize(static_cast<size_t>(i) + 1);
  // With an empty list and index 2 the list becomes two empty names and the text; a later call
  // with index 3 then throws.
  if (i >= names.size()) throw RuntimeException(std::string(operation) + ": Wrong variable index");
  names[i] = text;
}

// Gives the first match, or the size of the list when the name is missing: "c" in {a, b} gives 2.
uint32_t IndexOf(const std::vector<std::string>& names, const std::string& text) {
  return static_cast<uint32_t>(std::find(names.begin(), names.end(), text) - names.begin());
}

bool Contains(const std::vector<std::string>& names, const std::string& text) {
  return std::find(names.begin(), names.end(), text) != names.end();
}

// Port names as the signals see them: a cover without names has empty-named ports.
bool ReadsName(const Node& node, const std::string& text) {
  const PLA& pla = node.GetPLA();
  for (uint32_t i = 0; i < pla.getNumInputs(); ++i) {
    if (pla.getINameView(i) == text) return true;
  }
  return false;
}

bool DrivesName(const Node& node, const std::string& text) {
  const PLA& pla = node.GetPLA();
  for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) {
    if (pla.getONameView(j) == text) return true;
  }
  return false;
}

}  // namespace

// ---- Construction and copying

Network::Network(const PLA& pla) : inputs(pla.getINames()), outputs(pla.getONames()) {
  nodes.emplace_back(pla);
}

Network::Network(const std::vector<std::string>& inputNames,
                 const std::vector<std::string>& outputNames)
    : inputs(inputNames), outputs(outputNames) {}

// Copies the name and the port names only; the result has no nodes and no signals.
Network Network::FromHeader(const Network& other) {
  Network header(other.inputs, other.outputs);
  header.name = other.name;
  return header;
}

Network::Network(const Network& other) { CopyFrom(other); }

// The source is left with the members this object started with, so it ends up without nodes or
// signals.
Network::Network(Network&& other) noexcept { Swap(other); }

Network& Network::operator=(const Network& other) {
  if (this != &other) {
    // The copy is finished before this network is touched, so an exception while copying leaves it
    // as it was.
    Network copy(other);
    Swap(copy);
  }
  return *this;
}

Network& Network::operator=(Network&& other) noexcept {
  if (this != &other) {
    // The old contents of this network end up in the local object and are destroyed with it, and
    // the source is left empty instead of holding them.
    Network taken(std::move(other));
    Swap(taken);
  }
  return *this;
}

// Expects a newly constructed network, as the copy constructor provides: signals are appended, not
// replaced. Positions are list iterators into the source, so none of them may be taken over as
// they are.
void Network::CopyFrom(const Network& other) {
  name = other.name;
  inputs = other.inputs;
  outputs = other.outputs;
  nodes = other.nodes;
  componentOf = other.componentOf;
  levelsValid = other.levelsValid;
  maxLevel = other.maxLevel;
  // The source's index holds positions in its own list, so an equivalent one is built over the
  // copied nodes.
  if (!other.nodeIndex.empty()) BuildNodeIndex();
  if (other.signals.empty()) return;

  // The source's signals may differ from what generating them afresh would give (edits update them
  // in place), so they are copied one by one with every node and signal position translated.
  std::unordered_map<const Node*, NodePos> nodeOf;
  nodeOf.reserve(nodes.size());
  auto mine = nodes.begin();
  // Both lists have the same order, so walking them in step pairs each node with its copy.
  // Addresses serve as keys because list iterators have no standard hash.
  for (const Node& theirs : other.nodes) nodeOf.emplace(&theirs, mine++);
  const auto translate = [&nodeOf](const std::pair<NodePos, uint32_t>& port) {
    // Only the node changes; the port number means the same in the copy.
    return std::make_pair(nodeOf.at(&*port.first), port.second);
  };

  std::unordered_map<const Signal*, SignalPos> signalOf;
  signalOf.reserve(other.signals.size());
  for (const Signal& theirs : other.signals) {
    Signal& copy = signals.emplace_back();
    copy.network = this;
    copy.name = theirs.name;
    copy.noDriver = theirs.noDriver;
    // A signal without a driver has no driver position to translate, and looking one up could
    // fail.
    if (!theirs.noDriver) copy.driver = translate(theirs.driver);
    copy.fanouts.reserve(theirs.fanouts.size());
    for (const Signal::Fanout& fanout : theirs.fanouts) copy.fanouts.push_back(translate(fanout));
    copy.isInput = theirs.isInput;
    copy.isOutput = theirs.isOutput;
    signalOf.emplace(&theirs, std::prev(signals.end()));
  }
  // Runs after all signals are copied, since signalOf must know each position that the index
  // mentions.
  other.signalIndex.ForEach([this, &signalOf](const std::string& key, SignalPos position) {
    const SignalPos copied = signalOf.at(&*position);
    // An index key can differ from the name its signal carries. Such an entry is inserted under
    // its own key, so that the copy finds the signal by the same texts as the source.
    if (key == copied->name) {
      signalIndex.InsertSignal(copied);
    } else {
      signalIndex.Insert(key, copied);
    }
  });
}

void Network::Swap(Network& other) noexcept {
  // List swaps keep every position valid; only the back references of the signals must follow.
  std::swap(name, other.name);
  nodes.swap(other.nodes);
  inputs.swap(other.inputs);
  outputs.swap(other.outputs);
  signals.swap(other.signals);
  std::swap(signalIndex, other.signalIndex);
  nodeIndex.swap(other.nodeIndex);
  componentOf.swap(other.componentOf);
  std::swap(levelsValid, other.levelsValid);
  std::swap(maxLevel, other.maxLevel);
  topologicalOrder.swap(other.topologicalOrder);
  compiled.swap(other.compiled);
  // Each signal points to its network and the compiled view points to a nodeIndex member. Those
  // addresses belong to the objects and do not move with the contents, so both networks must set
  // them again.
  AdoptSignals();
  other.AdoptSignals();
}

void Network::AdoptSignals() {
  for (Signal& signal : signals) signal.network = this;
  // The view may have come from the other network and would otherwise keep using that one's node
  // index.
  if (compiled != nullptr) compiled->nodePositions = &nodeIndex;
}

// The network's name and the levelsValid flag are left alone; ClearForLoad resets the flag as
// well.
void Network::Clear() {
  inputs.clear();
  outputs.clear();
  nodes.clear();
  ClearSignals();
  nodeIndex.clear();
  componentOf.clear();
  DropView();
}

void Network::ClearForLoad() {
  Clear();
  InvalidateLevels();
}

// maxLevel keeps its old value, so it means something only while levelsValid is set.
void Network::InvalidateLevels() {
  levelsValid = false;
  DropView();
}

// ---- Names

std::string Network::getIName(uint32_t i) const {
  // Without a name list any index gives an empty name; the range is checked only once names exist.
  if (inputs.empty()) return std::string();
  return NameAt(inputs, i, "Network::getIName");
}

std::string Network::getOName(uint32_t i) const {
  if (outputs.empty()) return std::string();
  return NameAt(outputs, i, "Network::getOName");
}

void Network::setIName(uint32_t i, const std::string& text) {
  DropView();
  SetNameAt(inputs, i, text, "Network::setIName");
}

void Network::setOName(uint32_t i, const std::string& text) {
  DropView();
  SetNameAt(outputs, i, text, "Network::setOName");
}

void Network::AddInput(const std::string& text) {
  DropView();
  inputs.push_back(text);
  // With no signals yet there is nothing to mark. Once they exist, the name is given a signal at
  // once, even if no node uses it.
  if (!signals.empty()) FindOrAddSignal(text)->isInput = true;
}

void Network::AddOutput(const std::string& text) {
  DropView();
  outputs.push_back(text);
  if (!signals.empty()) FindOrAddSignal(text)->isOutput = true;
}

// A result equal to the number of inputs means that the name was not found.
uint32_t Network::GetInputIndex(const std::string& text) const { return IndexOf(inputs, text); }

uint32_t Network::GetOutputIndex(const std::string& text) const { return IndexOf(outputs, text); }

// ---- Nodes

NodePos Network::AddNode(const Node& node) { return AddNode(Node(node)); }

NodePos Network::AddNode(Node&& node) {
  nodes.push_back(std::move(node));
  const NodePos position = std::prev(nodes.end());
  position->index = static_cast<uint32_t>(nodes.size() - 1);
  // An index already in use is extended, because BuildNodeIndex would not rebuild it. An empty one
  // stays empty until somebody asks for it.
  if (!nodeIndex.empty()) nodeIndex.push_back(position);
  // The new node is not levelled, whether or not its signals can be generated.
  InvalidateLevels();
  // Signals that exist must cover the new node too; without any, the work is left to the next full
  // generation.
  if (!signals.empty()) GenerateSignals(position);
  return position;
}

void Network::BuildNodeIndex() {
  // An index that exists is taken as current, so code that changes the node list has to extend or
  // clear it.
  if (!nodeIndex.empty()) return;
  nodeIndex.reserve(nodes.size());
  uint32_t index = 0;
  for (auto it = nodes.begin(); it != nodes.end(); ++it) {
    it->index = index++;
    nodeIndex.push_back(it);
  }
}

uint32_t Network::GetNodeIndex(NodePos node) {
  BuildNodeIndex();
  // The number stored in the node can be relied on only after the index has been built, hence the
  // call above.
  return node->index;
}

NodePos Network::GetNodeByIndex(uint32_t i) {
  BuildNodeIndex();
  if (i >= nodeIndex.size()) throw RuntimeException("Network::GetNodeByIndex: Wrong index");
  return nodeIndex[i];
}

void Network::SetMarks(int32_t value) {
  for (Node& node : nodes) node.SetMark(value);
}

// ---- Measures

uint32_t Network::GetLatchCount() const {
  return static_cast<uint32_t>(
      std::count_if(nodes.begin(), nodes.end(), [](const Node& node) { return node.IsDFF(); }));
}

uint32_t Network::GetTermCount() const {
  uint32_t total = 0;
  for (const Node& node : nodes) total += node.pla.getNumTerms();
  return total;
}

uint32_t Network::GetLiteralCount() const {
  uint32_t total = 0;
  for (const Node& node : nodes) total += node.pla.getLiteralCount();
  return total;
}

uint32_t Network::GetGateInputCount() const {
  uint32_t total = 0;
  for (const Node& node : nodes) total += node.pla.getGateInputCount();
  return total;
}

// ---- Signal lookup

ListView<Signal> Network::GetSignals() {
  GenerateSignals();
  return ListView<Signal>(signals);
}

// Searches only the signals that exist now, while FindSignal generates them first. For a missing
// name the position is the end of the signal list and must not be dereferenced.
std::pair<bool, SignalPos> Network::LookupSignal(const std::string& text) {
  const auto [found, position] = signalIndex.Find(text);
  return {found, found ? position : signals.end()};
}

std::pair<bool, SignalPos> Network::FindSignal(const std::string& text) {
  GenerateSignals();
  return LookupSignal(text);
}

SignalPos Network::FindOrAddSignal(const std::string& text) {
  // A name that had no signal now has one: inputs that read nothing read it.
  DropView();
  return SignalOf(text);
}

// Leaves the view alone, unlike FindOrAddSignal. The callback creates the signal with its name and
// hands its position to the index, so list and index grow together.
SignalPos Network::SignalOf(std::string_view text) {
  return signalIndex.FindOrInsertSignal(text, [&] {
    Signal& signal = signals.emplace_back();
    signal.network = this;
    signal.name = text;
    return std::prev(signals.end());
  });
}

// The index holds positions in the signal list, so the two have to be emptied together.
void Network::ClearSignals() {
  DropView();
  signals.clear();
  signalIndex.Clear();
}

// ---- Name queries

const Node* Network::FindFirstOutputNode(const std::string& text) const {
  for (const Node& node : nodes) {
    // Compares output 0 only, whereas DrivesName looks at all outputs of a node.
    if (node.pla.getNumOutputs() > 0 && node.pla.getONameView(0) == text) return &node;
  }
  return nullptr;
}

bool Network::IsPrimaryInput(const std::string& text) const {
  if (!signals.empty()) {
    const auto [found, signal] = signalIndex.Find(text);
    return found && signal->isInput;
  }
  if (!inputs.empty()) return Contains(inputs, text);
  // With neither signals nor input names, a name counts as an input if no node drives it. Whether
  // it occurs at all is a separate question, answered by HasSignal.
  return std::none_of(nodes.begin(), nodes.end(),
                      [&text](const Node& node) { return DrivesName(node, text); });
}

bool Network::IsPrimaryOutput(const std::string& text) const {
  if (!signals.empty()) {
    const auto [found, signal] = signalIndex.Find(text);
    return found && signal->isOutput;
  }
  if (!outputs.empty()) return Contains(outputs, text);
  // The mirror case: without signals and output names, a name that no node reads counts as an
  // output.
  return std::none_of(nodes.begin(), nodes.end(),
                      [&text](const Node& node) { return ReadsName(node, text); });
}

bool Network::IsConstant(const std::string& text) const {
  if (!signals.empty()) {
    const auto [found, signal] = signalIndex.Find(text);
    // A primary input is not reported as a constant, whatever its signal says.
    return found && !signal->isInput && signal->IsConstant();
  }
  const Node* driver = FindFirstOutputNode(text);
  // Without signals the cover of the first driving node decides; a name that no node drives gives
  // false.
  return driver != nullptr && driver->pla.isConstant();
}

bool Network::IsLatchOutput(const std::string& text) const {
  if (!signals.empty()) {
    const auto [found, signal] = signalIndex.Find(text);
    return found && !signal->isInput && signal->IsLatchOutput();
  }
  const Node* driver = FindFirstOutputNode(text);
  return driver != nullptr && driver->IsDFF();
}

bool Network::HasSignal(const std::string& text) const {
  // An unused port name counts here if it was given a signal, while the search below sees only
  // names on the nodes.
  if (!signals.empty()) return signalIndex.Find(text).first;
  return std::any_of(nodes.begin(), nodes.end(), [&text](const Node& node) {
    return ReadsName(node, text) || DrivesName(node, text);
  });
}

}  // namespace mirewick
