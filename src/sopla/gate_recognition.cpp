// Gate covers: from gate type words to covers, standard gate builders, and naming a cover.
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "common/text.h"
#include "sopla/standard_gates.h"
#include "sopla/sopla.h"

namespace mirewick {

namespace {

const char kLutPrefix[] = "LUT_0X";
constexpr std::size_t kLutPrefixLength = sizeof(kLutPrefix) - 1;

bool IsLutWord(const std::string& word) {
  if (word.size() <= kLutPrefixLength || word.compare(0, kLutPrefixLength, kLutPrefix) != 0) {
    return false;
  }
  // A table with a character that is not a hexadecimal digit is not a truth table at all, so
  // the word is an unknown gate type rather than some arbitrary function.
  for (std::size_t i = kLutPrefixLength; i < word.size(); ++i) {
    if (!IsHexDigit(word[i])) return false;
  }
  return true;
}

bool OddParity(uint32_t value) {
  bool odd = false;
  for (; value != 0; value &= value - 1) odd = !odd;
  return odd;
}

bool IsParityWord(const std::string& word) { return word == "XOR" || word == "XNOR"; }

}  // namespace

bool SoPLA::RecognizeFunction(const std::string& name, uint32_t n, const ResourceLimits& limits) {
  if (nInputs != 0 && nInputs != n) {
    throw RuntimeException("SoPLA::RecognizeFunction: incorrect number of inputs");
  }
  std::string word = name;
  ToUpper(word);
  // An exclusive-or lists half of all 2^n minterms, a table one n-wide row per set bit: both
  // grow far beyond the line that names them, so they are refused past the caller's limits.
  if (IsParityWord(word) && n > limits.maxParityInputs) {
    throw RuntimeException("SoPLA::RecognizeFunction: too many inputs for " + word);
  }
  if (IsLutWord(word) && n > limits.maxTableInputs) {
    throw RuntimeException("SoPLA::RecognizeFunction: too many inputs for " + std::string(kLutPrefix));
  }
  funcName = word;
  cubes.clear();
  invalidateIndex();
  nInputs = n;
  portsChanged();

  StandardGate gate;
  if (StandardGateOfWord(word, gate)) {
    const GateCover cover = StandardGateCover(gate, n);
    phase = cover.onSet;
    for (const std::string& row : cover.rows) AppendTerm(row);
  } else if (IsParityWord(word)) {
    phase = true;
    const bool odd = word == "XOR";
    for (uint32_t i = 0; i < (1u << n); ++i) {
      if (OddParity(i) == odd) AppendTerm(IntToBin(i, n));
    }
  } else if (IsLutWord(word)) {
    phase = true;
    // Bit j of the table is the j-th character from the end. A table shorter than 2^n bits
    // reads as if padded with leading zeros, as a hexadecimal number would be.
    const std::string bits = HexToBin(word.substr(kLutPrefixLength));
    const uint64_t rows = n < 64 ? (uint64_t{1} << n) : UINT64_MAX;
    for (uint64_t j = 0; j < rows && j < bits.size(); ++j) {
      if (bits[bits.size() - 1 - j] == '1') AppendTerm(IntToBin(static_cast<uint32_t>(j), n));
    }
  } else {
    return false;
  }
  return true;
}

void SoPLA::makeGate(StandardGate gate, uint32_t n) {
  const GateCover cover = StandardGateCover(gate, n);
  Clear();
  nInputs = cover.inputs;  // Clear took a new stamp
  phase = cover.onSet;
  for (const std::string& row : cover.rows) AppendTerm(row);
  funcName = cover.name;
}

void SoPLA::makeAnd(uint32_t n) { makeGate(StandardGate::And, n); }
void SoPLA::makeNand(uint32_t n) { makeGate(StandardGate::Nand, n); }
void SoPLA::makeOr(uint32_t n) { makeGate(StandardGate::Or, n); }
void SoPLA::makeNor(uint32_t n) { makeGate(StandardGate::Nor, n); }
void SoPLA::makeXor() { makeGate(StandardGate::Xor, 2); }
void SoPLA::makeXnor() { makeGate(StandardGate::Xnor, 2); }
void SoPLA::makeBuff() { makeGate(StandardGate::Buff, 1); }
void SoPLA::makeInv() { makeGate(StandardGate::Inv, 1); }
void SoPLA::makeOne() { makeGate(StandardGate::One, 1); }
void SoPLA::makeZero() { makeGate(StandardGate::Zero, 1); }

bool SoPLA::NameFunction() {
  if (cubes.empty()) return false;
  const GateName gate = NameCover(cubes, nInputs, phase);
  funcName = gate.name;
  return gate.known;
}

double SoPLA::getGateG() const {
  const double n = nInputs;
  if (funcName == "NOT") return 1.0;
  if (funcName == "NAND") return (n + 2.0) / 3.0;
  if (funcName == "NOR") return (2.0 * n + 1.0) / 3.0;
  if (funcName == "XOR") return 8.0;
  if (funcName == "C") return n;
  throw RuntimeException("SoPLA::getGateG: Unknown gate type");
}

double SoPLA::getGateP() const {
  if (funcName == "NOT") return 1.0;
  if (funcName == "NAND" || funcName == "NOR") return nInputs;
  if (funcName == "XOR") return 4.0;
  if (funcName == "C") return 2.0;
  throw RuntimeException("SoPLA::getGateP: Unknown gate type");
}

}  // namespace mirewick
