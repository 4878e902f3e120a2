// Standard gate covers, recognition of a single-output cover as one of them, and size measures
// of a cover as a two-level AND-OR circuit.
#include <vector>

#include "pla/pla.h"
#include "sopla/standard_gates.h"

namespace mirewick {

namespace {

// Replaces the PLA by the one-output cover of `gate`: an "f" cover of its 1s or an "r" cover of its
// 0s, as the gate's rows list.
void BuildGate(PLA& pla, StandardGate gate, uint32_t n) {
  const GateCover cover = StandardGateCover(gate, n);
  pla.Clear();
  pla.SetInputs(cover.inputs);
  pla.SetOutputs(1);
  pla.setType(cover.onSet ? "f" : "r");
  const std::string outputs(1, cover.onSet ? '1' : '0');
  for (const std::string& inputs : cover.rows) pla.AppendTerm(inputs, outputs);
  pla.setName(cover.name);
}

}  // namespace

void PLA::makeAnd(uint32_t n) { BuildGate(*this, StandardGate::And, n); }
void PLA::makeBuff() { BuildGate(*this, StandardGate::Buff, 1); }
void PLA::makeInv() { BuildGate(*this, StandardGate::Inv, 1); }
void PLA::makeNand(uint32_t n) { BuildGate(*this, StandardGate::Nand, n); }
void PLA::makeNor(uint32_t n) { BuildGate(*this, StandardGate::Nor, n); }
void PLA::makeOne() { BuildGate(*this, StandardGate::One, 1); }
void PLA::makeOr(uint32_t n) { BuildGate(*this, StandardGate::Or, n); }
void PLA::makeXnor() { BuildGate(*this, StandardGate::Xnor, 2); }
void PLA::makeXor() { BuildGate(*this, StandardGate::Xor, 2); }
void PLA::makeZero() { BuildGate(*this, StandardGate::Zero, 1); }

bool PLA::NameFunction() {
  if (terms.empty()) return false;
  const GateName gate = nOutputs == 1 ? NameCover(terms, nInputs, terms.front().isOM_1(0))
                                      : GateName{"unknown", false};
  setName(gate.name);
  return gate.known;
}

uint32_t PLA::getLiteralCount() const {
  uint32_t count = 0;
  for (const Term& row : terms) count += row.getSize() - static_cast<uint32_t>(row.getDCCount());
  return count;
}

uint32_t PLA::getOutputLiteralCount() const {
  uint32_t count = 0;
  for (const Term& row : terms) count += row.countOM_1();
  return count;
}

uint32_t PLA::getGateInputCount() const {
  uint32_t count = 0;
  std::vector<uint32_t> onesPerOutput(nOutputs, 0);
  for (const Term& row : terms) {
    const uint32_t literals = row.getSize() - static_cast<uint32_t>(row.getDCCount());
    if (literals >= 2) count += literals;  // a one-literal row needs no AND gate
    const std::string& om = row.getOM();
    for (uint32_t j = 0; j < nOutputs && j < om.size(); ++j) {
      if (om[j] == '1') ++onesPerOutput[j];
    }
  }
  count += getOutputLiteralCount();
  for (uint32_t ones : onesPerOutput) {
    if (ones == 1) --count;  // an output fed by one row needs no OR gate
  }
  return count;
}

}  // namespace mirewick
