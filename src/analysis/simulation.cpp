// Three-valued simulation of a network on one input vector, optionally with one stuck-at fault.
#include <algorithm>
#include <string_view>
#include <unordered_map>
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

// A fault on a name the network does not have, or on a branch that does not read it, would leave
// the result fault-free while the caller believes it faulty.
void CheckFault(Network& network, const Fault& fault) {
  const auto [found, signal] = network.FindSignal(fault.signal);
  if (!found) throw RuntimeException("Network::Simulate: Unknown fault signal: " + fault.signal);
  if (fault.branch.empty()) return;
  const auto& readers = signal->GetFanouts();
  const bool read = std::any_of(readers.begin(), readers.end(), [&fault](const Signal::Fanout& f) {
    const PLA& pla = f.first->GetPLA();
    return pla.getNumOutputs() > 0 && pla.getOName(0) == fault.branch;
  });
  if (!read) {
    throw RuntimeException("Network::Simulate: Fault branch " + fault.branch + " does not read " +
                           fault.signal);
  }
}

class Simulator {
 public:
  Simulator(Network& target, const Cube& vector, const Fault* stuck)
      : network(target), input(vector), fault(stuck), inputs(target), inputNames(target.GetInputNames()) {
    for (uint32_t i = 0; i < inputNames.size(); ++i) inputIndex.emplace(inputNames[i], i);
  }

  void Run(uint32_t& maxLevel) {
    if (fault != nullptr) CheckFault(network, *fault);
    maxLevel = 0;
    for (Node& node : network.GetNodes()) {
      node.GetValues().assign(node.GetOutputs(), kNotEvaluated);
      node.SetLevel(0);
    }
    SweepUntilStable(network, [this, &maxLevel](NodePos node) { return Evaluate(*node, maxLevel); });
  }

  // The value of a primary input in the input vector; the cube reports a position it lacks.
  Literal InputLiteral(const std::string& name) const {
    const auto entry = inputIndex.find(name);
    const uint32_t position =
        entry == inputIndex.end() ? static_cast<uint32_t>(inputNames.size()) : entry->second;
    return static_cast<Literal>(CharValue(input.getLit(position)));
  }

 private:
  bool Faulty(const std::string& name, const Node& reader) const {
    return fault != nullptr && fault->signal == name &&
           (fault->branch.empty() ||
            (reader.GetOutputs() > 0 && reader.GetPLA().getOName(0) == fault->branch));
  }

  // Evaluates the node, or returns the driver whose value is still missing.
  const Node* Evaluate(Node& node, uint32_t& maxLevel) {
    const PLA& pla = node.GetPLA();
    cube.reset(pla.getNumInputs());
    cube.setType(CUBE_AND);
    uint32_t highest = 0;
    for (uint32_t i = 0; i < pla.getNumInputs(); ++i) {
      const std::string& name = pla.getIName(i);
      const NodeInput& in = inputs.At(node, i);
      if (in.kind == InputKind::kPrimaryInput) {
        cube.setLit(i, Faulty(name, node) ? StuckLiteral(*fault) : InputLiteral(name));
        continue;
      }
      if (in.kind == InputKind::kUndefined) throw RuntimeException("Network::Simulate: Undefined signal");
      if (Faulty(name, node)) {
        cube.setLit(i, StuckLiteral(*fault));
        continue;
      }
      if (in.kind == InputKind::kConstant) {
        cube.setLit(i, ConstantLiteral(*in.signal));
        continue;
      }
      if (in.kind == InputKind::kUndriven) ThrowUndriven("Network::Simulate", *in.signal);
      const auto& [driver, k] = in.signal->GetDriver();
      if (driver->GetLevel() == 0) return &*driver;
      highest = std::max(highest, driver->GetLevel());
      // A value of 3 (a driver no row decided) is refused by the cube.
      cube.setLit(i, static_cast<Literal>(driver->GetValues()[k]));
    }
    node.SetLevel(highest + 1);
    maxLevel = std::max(maxLevel, highest + 1);
    std::vector<int32_t>& values = node.GetValues();
    if (pla.isConstant() && pla.getNumTerms() > 0) {
      // A constant's value is its row, as its readers see it: a BLIF constant leaves the cover's
      // type unset, and simulating such a cover decides nothing.
      const Term& row = pla.getTerms().front();
      for (uint32_t j = 0; j < values.size(); ++j) values[j] = row.getOM(j);
      return nullptr;
    }
    const std::vector<Literal> result = pla.Simulate(cube);
    std::copy(result.begin(), result.end(), values.begin());
    return nullptr;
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
  std::vector<std::string> inputNames;
  // First position of each primary input name in the input list.
  std::unordered_map<std::string_view, uint32_t> inputIndex;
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
  simulator.Run(maxLevel);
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
