// Three-valued simulation of a network on one input vector, optionally with one stuck-at fault.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "analysis/detail/node_inputs.h"
#include "analysis/detail/ready_sweep.h"
#include "analysis/fault.h"
#include "common/exceptions.h"
#include "cube/literal.h"
#include "network/network.h"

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

// Values and levels are kept by node index while the nodes are evaluated, and stored in the nodes
// at the end.
class Simulator {
 public:
  Simulator(Network& target, const Cube& vector, const Fault* stuck)
      : network(target), input(vector), fault(stuck), inputs(target),
        value(inputs.OutputStart(target.GetNodeCount()), kNotEvaluated), level(target.GetNodeCount(), 0) {}

  void Run(uint32_t& maxLevel, bool allSignals) {
    if (fault != nullptr) CheckFault(network, *fault, allSignals);
    maxLevel = 0;
    // Nodes evaluated before a failure keep their values, the others read "not evaluated".
    try {
      SweepUntilStable(network, [this, &maxLevel](NodePos node, uint32_t index) {
        return Evaluate(*node, index, maxLevel);
      });
    } catch (const RuntimeException&) {
      Store();
      throw;
    }
    Store();
  }

  // The value of a primary input in the input vector; the cube reports a position it lacks.
  Literal InputLiteral(uint32_t position) const { return static_cast<Literal>(CharValue(input.getLit(position))); }
  Literal InputLiteral(const std::string& name) const { return InputLiteral(inputs.InputPosition(name)); }

 private:
  bool Faulty(const Node& reader, uint32_t i) const {
    return fault != nullptr && fault->signal == reader.GetPLA().getIName(i) &&
           (fault->branch.empty() ||
            (reader.GetOutputs() > 0 && reader.GetPLA().getOName(0) == fault->branch));
  }

  // Evaluates the node, or returns the driver whose value is still missing.
  uint32_t Evaluate(const Node& node, uint32_t index, uint32_t& maxLevel) {
    const PLA& pla = node.GetPLA();
    cube.reset(pla.getNumInputs());
    cube.setType(CUBE_AND);
    uint32_t highest = 0;
    uint32_t i = 0;
    for (const NodeInput* in = inputs.Begin(index); in != inputs.End(index); ++in, ++i) {
      if (in->kind == InputKind::kPrimaryInput) {
        cube.setLit(i, Faulty(node, i) ? StuckLiteral(*fault) : InputLiteral(in->position));
        continue;
      }
      if (in->kind == InputKind::kUndefined) throw RuntimeException("Network::Simulate: Undefined signal");
      if (Faulty(node, i)) {
        cube.setLit(i, StuckLiteral(*fault));
        continue;
      }
      if (in->kind == InputKind::kConstant) {
        cube.setLit(i, ConstantLiteral(*in->signal));
        continue;
      }
      if (in->kind == InputKind::kUndriven) ThrowUndriven("Network::Simulate", *in->signal);
      if (level[in->driver] == 0) return in->driver;
      highest = std::max(highest, level[in->driver]);
      // A value of 3 (a driver no row decided) is refused by the cube.
      cube.setLit(i, static_cast<Literal>(value[inputs.OutputStart(in->driver) + in->output]));
    }
    level[index] = highest + 1;
    maxLevel = std::max(maxLevel, highest + 1);
    int32_t* const values = value.data() + inputs.OutputStart(index);
    if (pla.isConstant() && pla.getNumTerms() > 0) {
      // A constant's value is its row, as its readers see it: a BLIF constant leaves the cover's
      // type unset, and simulating such a cover decides nothing.
      const Term& row = pla.getTerms().front();
      for (uint32_t j = 0; j < node.GetOutputs(); ++j) values[j] = row.getOM(j);
      return kNoNode;
    }
    const std::vector<Literal> result = pla.Simulate(cube);
    std::copy(result.begin(), result.end(), values);
    return kNoNode;
  }

  void Store() {
    StoreByIndex(network, [this](Node& node, uint32_t index) {
      node.GetValues().assign(value.begin() + inputs.OutputStart(index), value.begin() + inputs.OutputStart(index + 1));
      node.SetLevel(level[index]);
    });
  }

  // The row of the constant driver, or don't-care for an internal signal that nothing drives.
  static Literal ConstantLiteral(const Signal& signal) {
    if (signal.HasNoDriver()) return Lit_dc;
    const auto& [driver, k] = signal.GetDriver();
    const PLA& pla = driver->GetPLA();
    if (pla.getNumTerms() == 0) return Lit_dc;
    return pla.getTerms().front().getOM(k);
  }

  Network& network;
  const Cube& input;
  const Fault* fault;
  const NodeInputs inputs;
  std::vector<int32_t> value;  // the outputs of node i start at inputs.OutputStart(i)
  std::vector<uint32_t> level;  // 0: not yet evaluated
  // Reused for every node.
  Cube cube;
};

int32_t DriverValue(const Signal& signal) {
  const auto& [driver, k] = signal.GetDriver();
  return driver->GetValues()[k];
}

bool IsInternal(const Signal& signal) { return !signal.IsInput() && !signal.IsConstant(); }

}  // namespace

std::vector<std::string> Network::GetInternalSignalNames() {
  GenerateSignals();
  std::vector<std::string> names;
  for (const Signal& signal : signals) {
    if (IsInternal(signal)) names.push_back(signal.GetName());
  }
  return names;
}

std::vector<int32_t> Network::Simulate(const Cube& input, const Fault* fault, bool allSignals) {
  Simulator simulator(*this, input, fault);
  simulator.Run(maxLevel, allSignals);
  levelsValid = true;

  std::vector<int32_t> result;
  if (allSignals) {
    for (const Signal& signal : signals) {
      if (!IsInternal(signal)) continue;
      if (signal.HasNoDriver()) ThrowUndriven("Network::Simulate", signal);
      result.push_back(DriverValue(signal));
    }
    return result;
  }
  result.reserve(outputs.size());
  for (const std::string& output : outputs) {
    if (fault != nullptr && fault->signal == output) {
      result.push_back(fault->stuckAt ? 1 : 0);
      continue;
    }
    const auto [found, signal] = LookupSignal(output);
    if (!found) throw RuntimeException("Network::Simulate: Undefined signal");
    if (!signal->HasNoDriver()) {
      result.push_back(DriverValue(*signal));
    } else if (signal->IsInput()) {
      // An output that is an input passed straight through.
      result.push_back(simulator.InputLiteral(output));
    } else {
      ThrowUndriven("Network::Simulate", *signal);
    }
  }
  return result;
}

}  // namespace mirewick
