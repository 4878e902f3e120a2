// Three-valued simulation of a network on one input vector, optionally with one stuck-at fault.
#include "analysis/simulation.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "analysis/detail/ready_sweep.h"
#include "analysis/detail/view_inputs.h"
#include "common/exceptions.h"
#include "cube/literal.h"
#include "network/analysis_record.h"

namespace mirewick {

namespace {

constexpr int32_t kNotEvaluated = 3;

Literal StuckLiteral(const Fault& fault) { return fault.stuckAt ? Lit_1 : Lit_0; }

int32_t CharValue(char c) { return c == '0' ? 0 : c == '1' ? 1 : 2; }

// A fault on a name the network does not have would leave the result fault-free while the caller
// believes it faulty; so would a branch that does not read the signal, unless the signal is a primary
// output whose reported value the fault replaces.
void CheckFault(Network& network, const Fault& fault, bool allSignals) {
  const auto [found, signal] = network.FindSignal(fault.signal);
  if (!found) throw RuntimeException("Network::Simulate: Unknown fault signal: " + fault.signal);
  if (fault.branch.empty() || (signal->IsOutput() && !allSignals)) return;
  const auto& readers = std::as_const(*signal).GetFanouts();
  const bool read = std::any_of(readers.begin(), readers.end(), [&fault](const Signal::Fanout& f) {
    const PLA& pla = f.first->GetPLA();
    return pla.getNumOutputs() > 0 && pla.getOName(0) == fault.branch;
  });
  if (!read) {
    throw RuntimeException("Network::Simulate: Fault branch " + fault.branch + " does not read " +
                           fault.signal);
  }
}

// Values are kept by net and levels by node id while the nodes are evaluated, and stored in the
// nodes at the end.
class Simulator {
 public:
  Simulator(Network& target, const Cube& vector, const Fault* stuck)
      : network(target), input(vector), fault(stuck), view(target.GetView()), facts(view),
        net(view.NetCount()), level(view.NodeCount(), 0) {
    // Whether a net's signal is also a primary output is asked by every reader: one pass over
    // the view puts it beside the net's state, where the reader looks anyway.
    for (uint32_t id = view.InputCount(); id < view.NetCount(); ++id) net[id].outputSignal = view.IsOutputSignal(id);
    // The vector's literals are read once; a position past its end is left to the cube to refuse
    // when a reader needs it.
    const uint32_t known = std::min(input.getSize(), view.InputCount() + 1);
    literal.reserve(known);
    for (uint32_t i = 0; i < known; ++i) literal.push_back(static_cast<Literal>(CharValue(input.getLit(i))));
  }

  void Run(uint32_t& maxLevel, bool allSignals) {
    if (fault != nullptr) {
      CheckFault(network, *fault, allSignals);
      FindFaultyInputs();
    }
    maxLevel = 0;
    // Nodes evaluated before a failure keep their values, the others read "not evaluated".
    try {
      SweepUntilStable(
          view, [this, &maxLevel](uint32_t node) { return Evaluate(node, maxLevel); },
          [this](uint32_t node) { __builtin_prefetch(view.NodeAt(node).GetValues().data(), 1); });
    } catch (const RuntimeException&) {
      Store();
      throw;
    }
    Store();
  }

  const NetworkView& View() const { return view; }
  int32_t NetValue(uint32_t output) const { return net[output].value; }

  // The value of a primary input in the input vector; the cube reports a position it lacks.
  Literal InputLiteral(uint32_t position) const {
    return position < literal.size() ? literal[position] : static_cast<Literal>(CharValue(input.getLit(position)));
  }

 private:
  // The node inputs the fault forces: those that read its signal, in its branch if it names one.
  void FindFaultyInputs() {
    const auto [found, signal] = network.FindSignal(fault->signal);
    if (!found) return;
    for (const Signal::Fanout& reader : std::as_const(*signal).GetFanouts()) {
      const PLA& pla = reader.first->GetPLA();
      if (reader.second >= pla.getNumInputs() || pla.getINameView(reader.second) != fault->signal) continue;
      if (!fault->branch.empty() && (pla.getNumOutputs() == 0 || pla.getONameView(0) != fault->branch)) continue;
      faulty.push_back(view.FaninBegin(reader.first->GetIndex()) + reader.second);
    }
    std::sort(faulty.begin(), faulty.end());
  }

  bool Faulty(const uint32_t* in) const {
    return !faulty.empty() && std::binary_search(faulty.begin(), faulty.end(), in);
  }

  // Evaluates the node, or returns the driver whose value is still missing.
  uint32_t Evaluate(uint32_t node, uint32_t& maxLevel) {
    const Node& owner = view.NodeAt(node);
    const PLA& pla = owner.GetPLA();
    cube.resize(pla.getNumInputs());
    uint32_t highest = 0;
    uint32_t i = 0;
    for (const uint32_t* in = view.FaninBegin(node); in != view.FaninEnd(node); ++in, ++i) {
      if (NetworkView::IsNet(*in) && !view.IsInputNet(*in)) {
        // A node output: one load of the view and one of the net's state answer the common case.
        if (Faulty(in)) {
          cube[i] = StuckLiteral(*fault);
          continue;
        }
        const Net& read = net[*in];
        const bool constant = read.outputSignal == 0 &&
                              (read.level != 0 ? read.constant != 0 : facts.IsConstant(view.DriverOf(*in)));
        if (constant) {
          cube[i] = Checked(ConstantLiteral(*in));
          continue;
        }
        if (read.level == 0) return view.DriverOf(*in);
        highest = std::max(highest, read.level);
        // A value of 3 (a driver no row decided) is refused.
        cube[i] = Checked(static_cast<Literal>(read.value));
        continue;
      }
      const Source source = facts.Classify(*in);
      if (source == Source::kPrimaryInput) {
        cube[i] = Faulty(in) ? StuckLiteral(*fault) : InputLiteral(InputPosition(view, *in));
        continue;
      }
      if (source == Source::kUndefined) throw RuntimeException("Network::Simulate: Undefined signal");
      if (Faulty(in)) {
        cube[i] = StuckLiteral(*fault);
        continue;
      }
      if (source == Source::kConstant) {
        cube[i] = Lit_dc;  // an internal signal that nothing drives
        continue;
      }
      ThrowUndriven("Network::Simulate", pla.getIName(i));
    }
    level[node] = highest + 1;
    maxLevel = std::max(maxLevel, highest + 1);
    const uint32_t outputs = owner.GetOutputs();
    result.resize(outputs);
    const bool constant = facts.IsConstant(node, pla);
    if (constant && pla.getNumTerms() > 0) {
      // A constant's value is its row, as its readers see it: a BLIF constant leaves the cover's
      // type unset, and simulating such a cover decides nothing.
      const Term& row = pla.getTerms().front();
      for (uint32_t j = 0; j < outputs; ++j) result[j] = row.getOM(j);
    } else {
      pla.Simulate(cube.data(), result.data());
    }
    // Stored while the node is at hand; Store() sees to the nodes that are never evaluated.
    Node& target = *view.PositionOf(node);
    std::vector<int32_t>& kept = target.GetValues();
    kept.resize(outputs);
    Net* const nets = net.data() + view.OutputNet(node);
    // What the last simulation left is not written again: the walk is bound by memory traffic,
    // a written line costs its way back to memory, and the levels and most values repeat from
    // one vector to the next.
    for (uint32_t j = 0; j < outputs; ++j) {
      if (kept[j] != result[j]) kept[j] = result[j];
      nets[j].level = highest + 1;
      nets[j].value = static_cast<uint8_t>(result[j]);
      nets[j].constant = constant ? 1 : 0;
    }
    if (target.GetLevel() != highest + 1) target.SetLevel(highest + 1);
    ++evaluated;
    return kNoNode;
  }

  // The literals a cube position can hold; any other value gets the cube's own refusal.
  static Literal Checked(Literal literal) {
    if (literal != Lit_0 && literal != Lit_1 && literal != Lit_dc) Cube(1).setLit(0, literal);
    return literal;
  }

  // Nodes left unevaluated (on a loop, or after a failure) read "not evaluated" and level 0, whatever
  // an earlier simulation left in them.
  void Store() {
    if (evaluated == view.NodeCount()) return;
    for (uint32_t id = 0; id < view.NodeCount(); ++id) {
      if (level[id] != 0) continue;
      Node& node = *view.PositionOf(id);
      node.GetValues().assign(node.GetOutputs(), kNotEvaluated);
      node.SetLevel(0);
    }
  }

  // The row of the constant driver, or don't-care for an internal signal that nothing drives.
  Literal ConstantLiteral(uint32_t entry) const {
    if (!NetworkView::IsNet(entry)) return Lit_dc;
    const PLA& pla = view.NodeAt(view.DriverOf(entry)).GetPLA();
    if (pla.getNumTerms() == 0) return Lit_dc;
    return pla.getTerms().front().getOM(view.OutputIndexOf(entry));
  }

  Network& network;
  const Cube& input;
  const Fault* fault;
  const NetworkView& view;
  CoverFacts facts;
  std::vector<Literal> literal;  // the input vector's, by position
  // What the readers of a node output need, side by side in eight bytes: the driver's level (0: not
  // evaluated), the value, whether the driver is a constant and whether the signal is also a
  // primary output.
  struct Net {
    uint32_t level = 0;
    uint8_t value = kNotEvaluated;
    uint8_t constant = 0;
    uint8_t outputSignal = 0;
  };
  std::vector<Net> net;          // by net
  std::vector<uint32_t> level;   // by node id; 0: not yet evaluated
  uint32_t evaluated = 0;
  std::vector<const uint32_t*> faulty;  // fan-in entries the fault forces, sorted
  // The node's input literals and output values, reused for every node.
  std::vector<Literal> cube;
  std::vector<Literal> result;
};

int32_t DriverValue(const Signal& signal) {
  const auto& [driver, k] = signal.GetDriver();
  return driver->GetValues()[k];
}

bool IsInternal(const Signal& signal) { return !signal.IsInput() && !signal.IsConstant(); }

}  // namespace

std::vector<std::string> GetInternalSignalNames(Network& network) {
  std::vector<std::string> names;
  for (const Signal& signal : network.GetSignals()) {
    if (IsInternal(signal)) names.push_back(signal.GetName());
  }
  return names;
}

std::vector<int32_t> Simulate(Network& network, const Cube& input, const Fault* fault, bool allSignals) {
  Simulator simulator(network, input, fault);
  uint32_t maxLevel = 0;
  try {
    simulator.Run(maxLevel, allSignals);
  } catch (...) {
    // The nodes not reached read level 0: the levels describe the network no longer.
    AnalysisRecord::ForgetLevels(network);
    throw;
  }
  AnalysisRecord::SetLevels(network, maxLevel);

  std::vector<int32_t> result;
  if (allSignals) {
    for (const Signal& signal : network.GetSignals()) {
      if (!IsInternal(signal)) continue;
      if (signal.HasNoDriver()) ThrowUndriven("Network::Simulate", signal.GetName());
      result.push_back(DriverValue(signal));
    }
    return result;
  }
  const NetworkView& view = simulator.View();
  const uint32_t outputs = static_cast<uint32_t>(view.OutputNets().size());
  result.reserve(outputs);
  for (uint32_t o = 0; o < outputs; ++o) {
    if (fault != nullptr && fault->signal == network.getOName(o)) {
      result.push_back(fault->stuckAt ? 1 : 0);
      continue;
    }
    const uint32_t net = view.OutputNets()[o];
    if (net == NetworkView::kNoSignal) throw RuntimeException("Network::Simulate: Undefined signal");
    if (net == NetworkView::kUndrivenOutput) ThrowUndriven("Network::Simulate", network.getOName(o));
    if (NetworkView::IsNet(net) && !view.IsInputNet(net)) {
      result.push_back(simulator.NetValue(net));
    } else {
      // An output that is an input passed straight through.
      result.push_back(simulator.InputLiteral(InputPosition(view, net)));
    }
  }
  return result;
}

}  // namespace mirewick
