/*
 * Stores the gates in a list and, in parallel, their addresses in gateOrder, from which GetView
 * compiles the connections the analyses share. Edits of ports or gates drop the compiled view
 * first, and the next GetView builds it again. Appending a gate updates list and address sequence
 * together, so both keep the same gates in the same order. Lookups and measures walk the list
 * linearly by name, while comparisons first index the other netlist's gates by output name.
 */
#include "netlist/blif.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "common/exceptions.h"
#include "netlist/detail/gate_index.h"

namespace mirewick {

Blif::Blif(const std::vector<std::string>& inputNames, const std::vector<std::string>& outputNames)
    : inputs(inputNames), outputs(outputNames) {}

// The addresses in other.gateOrder point into the other list, so they are collected anew from the
// copied gates. The compiled view is not copied either; the first GetView on the copy builds one.
Blif::Blif(const Blif& other)
    : name(other.name), inputs(other.inputs), outputs(other.outputs), gates(other.gates) {
  for (SoPLA& gate : gates) gateOrder.push_back(&gate);
}

Blif& Blif::operator=(const Blif& other) {
  // The copy is completed before anything here changes, so a failed copy leaves this netlist as it
  // was. Moving the temporary in keeps its list nodes, and with them the addresses in its
  // gateOrder; its empty view replaces the old one.
  if (this != &other) *this = Blif(other);
  return *this;
}

Blif Blif::FromHeader(const Blif& other) {
  Blif header(other.inputs, other.outputs);
  header.name = other.name;
  return header;
}

void Blif::Clear() {
  DropView();
  inputs.clear();
  outputs.clear();
  gates.clear();
  gateOrder.clear();
}

void Blif::AddInput(const std::string& text) {
  DropView();
  inputs.push_back(text);
}

void Blif::AddOutput(const std::string& text) {
  DropView();
  outputs.push_back(text);
}

void Blif::AddGate(const SoPLA& gate) {
  DropView();
  gates.push_back(gate);
  RecordLastGate();
}

void Blif::AddGate(SoPLA&& gate) {
  DropView();
  gates.push_back(std::move(gate));
  RecordLastGate();
}

// Expects the new gate to be at the back of the list already. If the address cannot be stored, the
// gate is taken off again, so that no gate exists that the analyses would miss.
void Blif::RecordLastGate() {
  try {
    gateOrder.push_back(&gates.back());
  } catch (...) {
    gates.pop_back();
    throw;
  }
}

void Blif::AddGates(const Blif& other) {
  // Counted first: adding a netlist to itself copies each gate once.
  std::size_t count = other.gates.size();
  // The end of the list cannot serve as the stop, since it moves away with each gate added when
  // other is this netlist. With 3 gates, the count ends the loop at 6.
  for (auto gate = other.gates.begin(); count > 0; ++gate, --count) AddGate(*gate);
}

const NetlistView& Blif::GetView() {
  // Edits through the members leave no view behind, so IsCurrent is what catches ports changed
  // through a gate position.
  if (compiled != nullptr && compiled->IsCurrent()) return *compiled;
  // Dropped before the new one is built, so a failing build leaves no stale view. References
  // returned earlier end here.
  DropView();
  compiled = std::make_unique<NetlistView>(gateOrder, inputs);
  return *compiled;
}

const std::string& Blif::getIName(uint32_t i) const {
  if (i >= inputs.size()) throw RuntimeException("Bilf:: getIName: wrong name index");
  return inputs[i];
}

const std::string& Blif::getOName(uint32_t i) const {
  if (i >= outputs.size()) throw RuntimeException("Bilf:: getOName: wrong name index");
  return outputs[i];
}

GatePos Blif::FindGate(const std::string& text) {
  return std::find_if(gates.begin(), gates.end(),
                      [&](const SoPLA& gate) { return gate.getOutName() == text; });
}

std::list<SoPLA>::const_iterator Blif::FindGate(const std::string& text) const {
  return std::find_if(gates.begin(), gates.end(),
                      [&](const SoPLA& gate) { return gate.getOutName() == text; });
}

bool Blif::IsOutput(GatePos gate) const {
  return std::find(outputs.begin(), outputs.end(), gate->getOutName()) != outputs.end();
}

namespace {

// Gates of `mine` that have no equal partner (the first gate of `theirs` with the same output
// name), counted up to `limit`.
int32_t CountUnpartnered(const std::list<SoPLA>& mine, const std::list<SoPLA>& theirs,
                         int32_t limit) {
  // Only the first gate of each output name is a partner, so several gates of the same name in
  // mine are all compared with that one.
  const auto partners = detail::FirstGateByOutput(theirs);
  int32_t count = 0;
  for (const SoPLA& gate : mine) {
    const auto partner = partners.find(gate.getOutName());
    if (partner == partners.end() || !(gate == *partner->second)) {
      // The limit is tested after counting: a limit of 1 stops at the first mismatch, which is all
      // that equality needs.
      if (++count >= limit) break;
    }
  }
  return count;
}

}  // namespace

bool Blif::operator==(const Blif& other) const {
  // Only the numbers of ports are compared, not their names or the netlist's name.
  if (inputs.size() != other.inputs.size() || outputs.size() != other.outputs.size() ||
      gates.size() != other.gates.size()) {
    return false;
  }
  return CountUnpartnered(gates, other.gates, 1) == 0;
}

int32_t Blif::CountDifferences(const Blif& other) const {
  if (inputs.size() != other.inputs.size() || outputs.size() != other.outputs.size()) return -1;
  int32_t count = CountUnpartnered(gates, other.gates, INT32_MAX);
  // With 3 gates here, one of them unpartnered, and 5 in other, the result is 1 + 2 = 3. The test
  // also keeps the unsigned subtraction from wrapping when other has fewer gates.
  if (other.gates.size() > gates.size()) count += static_cast<int32_t>(other.gates.size() - gates.size());
  return count;
}

uint32_t Blif::GetSize() const {
  uint32_t total = 0;
  for (const SoPLA& gate : gates) total += gate.getSize();
  return total;
}

uint32_t Blif::GetLiteralCount() const {
  uint32_t total = 0;
  for (const SoPLA& gate : gates) total += gate.getLiteralCount();
  return total;
}

uint32_t Blif::GetCost() const {
  uint32_t total = 0;
  for (const SoPLA& gate : gates) total += gate.getCost();
  return total;
}

uint32_t Blif::GetTermCount() const {
  uint32_t total = 0;
  for (const SoPLA& gate : gates) total += gate.getCubeCount();
  return total;
}

uint32_t Blif::GetNonTrivialCount() const {
  return static_cast<uint32_t>(
      std::count_if(gates.begin(), gates.end(), [](const SoPLA& gate) { return !gate.isTrivial(); }));
}

uint32_t Blif::GetFanoutCount(const std::string& text) const {
  uint32_t count = 0;
  for (const SoPLA& gate : gates) {
    count += static_cast<uint32_t>(
        std::count(gate.getInputNames().begin(), gate.getInputNames().end(), text));
  }
  return count;
}

uint32_t Blif::GetLoad(const std::string& text) const {
  uint32_t load = 0;
  for (const SoPLA& gate : gates) {
    for (const std::string& input : gate.getInputNames()) {
      // The cast applies to each reader before adding: two readers of effort 1.5 give 2, not 3.
      if (input == text) load += static_cast<uint32_t>(gate.getGateG());
    }
  }
  return load;
}

void Blif::Check() const {
  for (const SoPLA& gate : gates) {
    const auto broken = [&](const std::string& what) {
      throw RuntimeException("Blif::Check: gate " + gate.getOutName() + ": " + what);
    };
    const uint32_t n = gate.getInputs();
    // A gate without input names passes this test, but its cubes are still measured against the
    // input count.
    if (!gate.getInputNames().empty() && gate.getInputNames().size() != n) {
      broken("input names do not match the input count");
    }
    for (const Cube& cube : gate.getCubes()) {
      if (cube.getSize() != n) broken("a cube does not match the input count");
    }
  }
}

}  // namespace mirewick
