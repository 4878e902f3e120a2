// Standard gate covers, recognition of a single-output cover as one of them, and size measures
// of a cover as a two-level AND-OR circuit.
#include <initializer_list>
#include <vector>

#include "pla/pla.h"

namespace mirewick {

namespace {

// Replaces the PLA by a one-output gate cover with the given rows, all with output `output`.
void BuildGate(PLA& pla, uint32_t n, const char* typeLetters,
               std::initializer_list<std::string> inputParts, char output, const char* gateName) {
  pla.Clear();
  pla.SetInputs(n);
  pla.SetOutputs(1);
  pla.setType(typeLetters);
  const std::string outputs(1, output);
  for (const std::string& inputs : inputParts) pla.AppendTerm(inputs, outputs);
  pla.setName(gateName);
}

bool SamePair(const std::string& s1, const std::string& s2, const char* a, const char* b) {
  return (s1 == a && s2 == b) || (s1 == b && s2 == a);
}

// The gate that a literal e repeated along the diagonal of one-literal rows describes.
const char* DiagonalGate(Literal e, bool onSet) {
  if (e == Lit_1) return onSet ? "or" : "nor";
  return onSet ? "nand" : "and";
}

// Whether row k holds `e` at position (reversed ? n - 1 - k : k), for every row k.
bool OnDiagonal(const std::list<Term>& terms, uint32_t n, Literal e, bool reversed) {
  uint32_t k = 0;
  for (const Term& row : terms) {
    if (row.getLit2(reversed ? n - 1 - k : k) != e) return false;
    ++k;
  }
  return true;
}

}  // namespace

void PLA::makeAnd(uint32_t n) { BuildGate(*this, n, "f", {std::string(n, '1')}, '1', "and"); }
void PLA::makeBuff() { BuildGate(*this, 1, "f", {"1"}, '1', "buff"); }
void PLA::makeInv() { BuildGate(*this, 1, "f", {"0"}, '1', "inv"); }
void PLA::makeNand(uint32_t n) { BuildGate(*this, n, "r", {std::string(n, '1')}, '0', "nand"); }
void PLA::makeNor(uint32_t n) { BuildGate(*this, n, "f", {std::string(n, '0')}, '1', "nor"); }
void PLA::makeOne() { BuildGate(*this, 1, "f", {"-"}, '1', "one"); }
void PLA::makeOr(uint32_t n) { BuildGate(*this, n, "r", {std::string(n, '0')}, '0', "or"); }
void PLA::makeXnor() { BuildGate(*this, 2, "f", {"00", "11"}, '1', "xnor"); }
void PLA::makeXor() { BuildGate(*this, 2, "f", {"01", "10"}, '1', "xor"); }
void PLA::makeZero() { BuildGate(*this, 1, "r", {"-"}, '0', "zero"); }

bool PLA::NameFunction() {
  if (terms.empty()) return false;
  auto result = [this](const char* gate, bool known) {
    setName(gate);
    return known;
  };
  if (nOutputs != 1) return result("unknown", false);

  const Term& first = terms.front();
  const bool p = first.isOM_1(0);  // the rows list where the function is 1
  if (nInputs == 0) return result(p ? "one" : "zero", true);
  if (nInputs == 1) {
    if (terms.size() != 1) return result("unknown", false);
    switch (first.getLit2(0)) {
      case Lit_dc: return result(p ? "one" : "zero", true);
      case Lit_1: return result(p ? "buff" : "inv", true);
      default: return result(p ? "inv" : "buff", true);
    }
  }
  if (nInputs == 2) {
    const std::string s1 = first.getIM();
    if (terms.size() == 1 && !p && s1 == "10") return result("imply", true);
    if (terms.size() == 2) {
      const std::string s2 = std::next(terms.begin())->getIM();
      if (SamePair(s1, s2, "00", "11")) return result(p ? "xnor" : "xor", true);
      if (SamePair(s1, s2, "01", "10")) return result(p ? "xor" : "xnor", true);
      if (p && SamePair(s1, s2, "0-", "-1")) return result("imply", true);
    }
  }
  if (terms.size() == 1) {
    const std::string im = first.getIM();
    if (im.find_first_not_of(im[0]) == std::string::npos) {
      if (im[0] == '0') return result(p ? "nor" : "or", true);
      if (im[0] == '1') return result(p ? "and" : "nand", true);
    }
    return result("unknown", false);
  }
  if (terms.size() == nInputs) {
    // Only one position per row is examined: row k must hold the first row's literal on the
    // diagonal, read from the left, or from the right when the first row starts with a '-'.
    Literal e = first.getLit2(0);
    const bool reversed = e == Lit_dc;
    if (reversed) e = first.getLit2(nInputs - 1);
    if (e != Lit_dc && OnDiagonal(terms, nInputs, e, reversed)) {
      return result(DiagonalGate(e, p), true);
    }
  }
  return result("unknown", false);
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
