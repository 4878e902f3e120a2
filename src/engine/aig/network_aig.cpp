// Compiling a network into an and-inverter graph: names resolved once into a flat table, nodes
// compiled in depth-first order from their drivers, each cover as sums of products.
#include "engine/aig/network_aig.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "common/exceptions.h"
#include "network/network.h"

namespace mirewick {

namespace {

const std::string kOperation = "BuildAig: ";

// A resolved name: a literal that is already known (a source), or the output of a node.
constexpr uint32_t kSourceFlag = 0x80000000U;

class Builder {
 public:
  explicit Builder(const Network& source) : network(source) {}

  AigCircuit Build() {
    for (const Node& node : network.GetNodes()) nodes.push_back(&node);
    AddSources();
    NameNodeOutputs();
    ResolveNodeInputs();
    for (uint32_t n = 0; n < nodes.size(); ++n) {
      if (state[n] == kNew && !nodes[n]->GetPLA().isDFF()) Visit(n);
    }
    // Next states are read once every node is compiled: a flip-flop may feed its own input.
    for (uint32_t k = 0; k < latchNodes.size(); ++k) {
      const PLA& pla = nodes[latchNodes[k]]->GetPLA();
      const AigLit input = LiteralOf(Lookup(pla.getINameView(0), "signal "));
      circuit.latches[k].next = AigNotIf(input, IsInvertingLatch(pla));
    }
    for (const std::string& name : network.GetOutputNames()) {
      circuit.outputs.push_back({name, LiteralOf(Lookup(name, "primary output "))});
    }
    return std::move(circuit);
  }

 private:
  enum State : uint8_t { kNew, kOpen, kDone };

  // Primary inputs, then one source per flip-flop output.
  void AddSources() {
    const std::vector<std::string> inputNames = network.GetInputNames();
    // The name table views these strings: they must not move.
    circuit.inputs.reserve(inputNames.size());
    for (const std::string& name : inputNames) {
      const AigLit lit = circuit.graph.AddInput();
      circuit.inputs.push_back({name, lit});
      names.emplace(circuit.inputs.back().name, kSourceFlag | lit);
    }
    for (uint32_t n = 0; n < nodes.size(); ++n) {
      const PLA& pla = nodes[n]->GetPLA();
      if (!pla.isDFF()) continue;
      if (pla.getNumInputs() != 1 || pla.getNumOutputs() != 1) {
        throw RuntimeException(kOperation + "flip-flop without one input and one output: " + FirstOutput(n));
      }
      const AigLit lit = circuit.graph.AddInput();
      circuit.latches.push_back({pla.getOName(0), lit, kAigFalse});
      latchNodes.push_back(n);
      Enter(pla.getONameView(0), kSourceFlag | lit);
    }
  }

  // Node outputs are numbered one after the other, node by node.
  void NameNodeOutputs() {
    outputStart.assign(nodes.size() + 1, 0);
    for (uint32_t n = 0; n < nodes.size(); ++n) {
      const PLA& pla = nodes[n]->GetPLA();
      outputStart[n + 1] = outputStart[n] + (pla.isDFF() ? 0 : pla.getNumOutputs());
      if (pla.isDFF()) continue;
      for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) Enter(pla.getONameView(j), outputStart[n] + j);
    }
    if (outputStart.back() >= kSourceFlag) throw RuntimeException(kOperation + "too many node outputs");
    value.assign(outputStart.back(), kAigFalse);
    state.assign(nodes.size(), kNew);
  }

  void Enter(std::string_view name, uint32_t code) {
    if (!names.emplace(name, code).second) {
      throw RuntimeException(kOperation + "signal driven twice: " + std::string(name));
    }
  }

  // One lookup per node input; constants read none of theirs.
  void ResolveNodeInputs() {
    inputStart.assign(nodes.size() + 1, 0);
    for (uint32_t n = 0; n < nodes.size(); ++n) {
      const Node& node = *nodes[n];
      // Flip-flops read their input once all nodes are compiled.
      const uint32_t count = node.IsConstant() || node.IsDFF() ? 0 : node.GetPLA().getNumInputs();
      inputStart[n + 1] = inputStart[n] + count;
    }
    inputs.reserve(inputStart.back());
    for (uint32_t n = 0; n < nodes.size(); ++n) {
      const PLA& pla = nodes[n]->GetPLA();
      for (uint32_t i = 0; i < inputStart[n + 1] - inputStart[n]; ++i) {
        inputs.push_back(Lookup(pla.getINameView(i), "signal "));
      }
    }
  }

  uint32_t Lookup(std::string_view name, const char* what) const {
    const auto found = names.find(name);
    if (found == names.end()) throw RuntimeException(kOperation + what + "without a driver: " + std::string(name));
    return found->second;
  }

  static bool IsSource(uint32_t code) { return (code & kSourceFlag) != 0; }
  uint32_t NodeOf(uint32_t code) const {
    return static_cast<uint32_t>(std::upper_bound(outputStart.begin(), outputStart.end(), code) - outputStart.begin()) - 1;
  }

  AigLit LiteralOf(uint32_t code) const { return IsSource(code) ? (code & ~kSourceFlag) : value[code]; }

  // Depth first from the node, without recursion: a node is compiled once all its drivers are.
  void Visit(uint32_t root) {
    struct Frame {
      uint32_t node;
      uint32_t next;  // the next input to look at
    };
    std::vector<Frame> stack{{root, inputStart[root]}};
    state[root] = kOpen;
    while (!stack.empty()) {
      Frame& top = stack.back();
      if (top.next == inputStart[top.node + 1]) {
        Compile(top.node);
        state[top.node] = kDone;
        stack.pop_back();
        continue;
      }
      const uint32_t code = inputs[top.next++];
      if (IsSource(code)) continue;
      const uint32_t driver = driverOf(code);
      if (state[driver] == kDone) continue;
      if (state[driver] == kOpen) {
        throw RuntimeException(kOperation + "combinational loop through " + FirstOutput(driver));
      }
      state[driver] = kOpen;
      stack.push_back({driver, inputStart[driver]});
    }
  }

  uint32_t driverOf(uint32_t code) {
    // Outputs of one node are consecutive; most nodes have one, so the last answer usually holds.
    if (code >= outputStart[lastDriver] && code < outputStart[lastDriver + 1]) return lastDriver;
    lastDriver = NodeOf(code);
    return lastDriver;
  }

  std::string FirstOutput(uint32_t n) const {
    const PLA& pla = nodes[n]->GetPLA();
    return pla.getNumOutputs() > 0 ? pla.getOName(0) : std::string("(a node without outputs)");
  }

  void Compile(uint32_t n);
  AigLit Balanced(std::vector<AigLit>& lits, bool conjunction);

  const Network& network;
  AigCircuit circuit;
  std::vector<const Node*> nodes;
  std::unordered_map<std::string_view, uint32_t> names;
  std::vector<uint32_t> latchNodes;
  // Reused for every node.
  std::vector<AigLit> fanin;
  std::vector<AigLit> rowLits;
  std::vector<AigLit> terms;
  std::vector<uint32_t> outputStart;
  std::vector<uint32_t> inputStart;
  std::vector<uint32_t> inputs;  // resolved names of the node inputs, node by node
  std::vector<AigLit> value;     // the literal of each node output
  std::vector<State> state;
  uint32_t lastDriver = 0;
};

// Which set a cover's rows list: its type says so; a constant read without one (BLIF constants
// leave it unset) says it with the value of its row.
enum class Rows { kOnSet, kOffSet, kNone };

Rows RowsOf(const PLA& pla, bool constant) {
  if (pla.getType().f) return Rows::kOnSet;
  if (pla.getType().r) return Rows::kOffSet;
  if (!constant || pla.getNumTerms() == 0) return Rows::kNone;
  return Rows::kOnSet;  // decided per output from the row's value
}

// Pairs neighbours until one literal is left, so that a wide cover becomes a tree of logarithmic
// depth rather than a chain.
AigLit Builder::Balanced(std::vector<AigLit>& lits, bool conjunction) {
  if (lits.empty()) return conjunction ? kAigTrue : kAigFalse;
  while (lits.size() > 1) {
    size_t kept = 0;
    for (size_t k = 0; k + 1 < lits.size(); k += 2) {
      lits[kept++] = conjunction ? circuit.graph.And(lits[k], lits[k + 1]) : circuit.graph.Or(lits[k], lits[k + 1]);
    }
    if (lits.size() % 2 == 1) lits[kept++] = lits.back();
    lits.resize(kept);
  }
  return lits.front();
}

void Builder::Compile(uint32_t n) {
  const Node& node = *nodes[n];
  const PLA& pla = node.GetPLA();
  AigLit* const out = value.data() + outputStart[n];
  const bool constant = node.IsConstant();
  const Rows rows = RowsOf(pla, constant);
  if (rows == Rows::kNone) throw RuntimeException(kOperation + "node without a function: " + FirstOutput(n));
  if (constant && !pla.getType().f && !pla.getType().r) {
    // An untyped constant: each output is the value its row gives.
    const Term& row = pla.getTerms().front();
    for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) {
      const char entry = row.getOMchar(j);
      if (entry != '0' && entry != '1') throw RuntimeException(kOperation + "node without a function: " + FirstOutput(n));
      out[j] = entry == '1' ? kAigTrue : kAigFalse;
    }
    return;
  }
  fanin.clear();
  for (uint32_t k = inputStart[n]; k < inputStart[n + 1]; ++k) fanin.push_back(LiteralOf(inputs[k]));
  const char listed = rows == Rows::kOnSet ? '1' : '0';
  // Each row's product once, for all the outputs that list it.
  terms.clear();
  for (const Term& row : pla) {
    if (constant) {
      terms.push_back(kAigTrue);
      continue;
    }
    rowLits.clear();
    row.forEachLiteral([this](uint32_t i, Literal lit) { rowLits.push_back(AigNotIf(fanin[i], lit == Lit_0)); });
    terms.push_back(Balanced(rowLits, true));
  }
  for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) {
    rowLits.clear();
    uint32_t k = 0;
    for (const Term& row : pla) {
      if (row.getOMchar(j) == listed) rowLits.push_back(terms[k]);
      ++k;
    }
    out[j] = AigNotIf(Balanced(rowLits, false), rows == Rows::kOffSet);
  }
}

}  // namespace

AigCircuit BuildAig(const Network& network) { return Builder(network).Build(); }

}  // namespace mirewick
