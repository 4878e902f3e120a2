// Gate covers: from gate type words to covers, standard gate builders, and naming a cover.
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "common/text.h"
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

  if (word == "AND" || word == "NAND") {
    phase = word == "AND";
    AppendTerm(std::string(n, '1'));
  } else if (word == "OR" || word == "NOR") {
    phase = word == "NOR";
    AppendTerm(std::string(n, '0'));
  } else if (IsParityWord(word)) {
    phase = true;
    const bool odd = word == "XOR";
    for (uint32_t i = 0; i < (1u << n); ++i) {
      if (OddParity(i) == odd) AppendTerm(IntToBin(i, n));
    }
  } else if (word == "BUF" || word == "BUFF") {
    phase = true;
    AppendTerm(std::string("1"));
  } else if (word == "INV" || word == "NOT") {
    phase = true;
    AppendTerm(std::string("0"));
  } else if (word == "ZERO" || word == "ONE") {
    phase = word == "ONE";
    AppendTerm(std::string("-"));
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

void SoPLA::makeGate(uint32_t n, bool phaseValue, const std::vector<std::string>& rows,
                     const std::string& name) {
  Clear();
  nInputs = n;
  phase = phaseValue;
  for (const std::string& row : rows) AppendTerm(row);
  funcName = name;
}

void SoPLA::makeAnd(uint32_t n) { makeGate(n, true, {std::string(n, '1')}, "and"); }
void SoPLA::makeNand(uint32_t n) { makeGate(n, false, {std::string(n, '1')}, "nand"); }
void SoPLA::makeOr(uint32_t n) { makeGate(n, false, {std::string(n, '0')}, "or"); }
void SoPLA::makeNor(uint32_t n) { makeGate(n, true, {std::string(n, '0')}, "nor"); }
void SoPLA::makeXor() { makeGate(2, true, {"01", "10"}, "xor"); }
void SoPLA::makeXnor() { makeGate(2, true, {"00", "11"}, "xnor"); }
void SoPLA::makeBuff() { makeGate(1, true, {"1"}, "buff"); }
void SoPLA::makeInv() { makeGate(1, true, {"0"}, "inv"); }
void SoPLA::makeOne() { makeGate(1, true, {"-"}, "one"); }
void SoPLA::makeZero() { makeGate(1, false, {"-"}, "zero"); }

bool SoPLA::NameFunction() {
  if (cubes.empty()) return false;
  const bool on = phase;
  const auto name = [this](const char* word, bool known) {
    funcName = word;
    return known;
  };
  // Constants are named like the builders that make them, so that every built gate is
  // recognised under its own name.
  if (nInputs == 0) return name(on ? "one" : "zero", true);

  const Cube& first = cubes.front();
  if (nInputs == 1) {
    if (cubes.size() != 1) return name("unknown", false);
    switch (first.getLit2(0)) {
      case Lit_1: return name(on ? "buff" : "inv", true);
      case Lit_0: return name(on ? "inv" : "buff", true);
      default: return name(on ? "one" : "zero", true);
    }
  }

  if (nInputs == 2) {
    if (cubes.size() == 1 && !on && first.getIM() == "10") return name("imply", true);
    if (cubes.size() == 2) {
      const std::string a = first.getIM();
      const std::string b = cubes.back().getIM();
      const auto pair = [&](const char* x, const char* y) {
        return (a == x && b == y) || (a == y && b == x);
      };
      if (pair("00", "11")) return name(on ? "xnor" : "xor", true);
      if (pair("01", "10")) return name(on ? "xor" : "xnor", true);
      if (on && pair("0-", "-1")) return name("imply", true);
    }
  }

  if (cubes.size() == 1) {
    const std::string im = first.getIM();
    if (im.find_first_not_of('0') == std::string::npos) return name(on ? "nor" : "or", true);
    if (im.find_first_not_of('1') == std::string::npos) return name(on ? "and" : "nand", true);
    return name("unknown", false);
  }

  if (cubes.size() == nInputs) {
    // One literal per cube on a diagonal, read from the first position or, when the first cube
    // leaves that open, from the last.
    Literal v = first.getLit2(0);
    const bool fromFront = v != Lit_dc;
    if (!fromFront) {
      v = first.getLit2(nInputs - 1);
      if (v == Lit_dc) return name("unknown", false);
    }
    uint32_t k = 0;
    for (const Cube& cube : cubes) {
      const uint32_t position = fromFront ? k : nInputs - 1 - k;
      if (cube.getLit2(position) != v) return name("unknown", false);
      ++k;
    }
    if (v == Lit_1) return name(on ? "or" : "nor", true);
    return name(on ? "nand" : "and", true);
  }
  return name("unknown", false);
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
