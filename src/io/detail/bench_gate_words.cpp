#include "io/detail/bench_gate_words.h"

#include <algorithm>
#include <list>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/exceptions.h"
#include "common/resource_limits.h"
#include "common/text.h"
#include "cube/cube.h"
#include "network/library_gates.h"
#include "network/output_cover.h"
#include "pla/pla.h"

namespace mirewick::detail {

namespace {

const char kUnrecognized[] = "Network::SaveBench: Gate name not recoginzed";
const char kMultiOutput[] = "Network::SaveBench: Multi-output node";

// The node is named by its first output, as a BENCH line names its gate.
[[noreturn]] void Refuse(const char* message, const PLA& pla) {
  throw IOException(message, pla.getNumOutputs() > 0 ? "node " + pla.getOName(0) : "a node without outputs");
}

struct WordPair {
  const char* name;  // NameFunction's word
  const char* iscas;
};

constexpr WordPair kIscasWords[] = {
    {"inv", "NOT"}, {"buff", "BUFF"}, {"and", "AND"}, {"nand", "NAND"},
    {"or", "OR"},   {"nor", "NOR"},   {"xor", "XOR"}, {"xnor", "XNOR"},
};

// BLIF latches carry the flag; the BENCH reader's flip-flops have none.
bool IsFlipFlop(PLA& pla) { return pla.isDFF() || IsReadBenchFlipFlop(pla); }

// NameFunction looks at one position per row when a cover has as many rows as inputs, so the
// rows "11 1" and "01 1" (the second input alone) pass as an OR. A word that another reader turns
// back into a gate must be the cover's function: every row lists the same output value, that
// value agrees with the set the type says the rows list, and each row of a many-row AND-type
// gate holds a single literal.
bool NameIsExact(PLA& pla) {
  const std::list<Term>& rows = pla.getTerms();
  const char value = rows.front().getOMchar(0);
  // The BLIF reader leaves the type of constants and empty covers unset: their rows' value says
  // which set they list.
  const PLAType type = pla.getType();
  if (value == '1' ? (type.r && !type.f) : (value != '0' || type.f)) return false;
  for (const Term& row : rows) {
    if (row.getOMchar(0) != value) return false;
  }
  const std::string& name = pla.getName();
  const bool andType = name == "and" || name == "nand" || name == "or" || name == "nor";
  if (rows.size() == 1 || !andType) return true;
  for (const Term& row : rows) {
    if (static_cast<uint32_t>(row.getDCCount()) + 1 != pla.getNumInputs()) return false;
  }
  return true;
}

BenchGate FlipFlop(const PLA& pla) {
  // A second input (an enable or a clock) would be read as the data input by other tools.
  if (pla.getNumInputs() != 1) Refuse("Network::SaveBench: Strange DFF", pla);
  return {"DFF"};
}

BenchGate IscasGate(PLA& pla) {
  const std::string& name = pla.getName();
  // Those tools know constants only as the words vdd and gnd without arguments: a constant is
  // written so, and its unused input (if any) is dropped.
  if (name == "one") return {"vdd", false};
  if (name == "zero") return {"gnd", false};
  for (const WordPair& pair : kIscasWords) {
    if (name == pair.name) return {pair.iscas};
  }
  // imply has no ISCAS word; writing it from two gates would need a signal the network lacks.
  Refuse(kUnrecognized, pla);
}

// The value of the cover for the input combination `bits` (character i for input i).
bool ValueAt(const PLA& pla, const std::string& bits) { return pla.Simulate(Cube(bits))[0] == Lit_1; }

// The truth table in hexadecimal, the last digit holding bits 0 to 3. In our LUT_0X words bit j is
// the value at minterm j with input 0 as its most significant bit; in berkeley-abc's LUT lines input
// 0 is the least significant bit.
// A cover that lists one set only (ON or OFF, no don't-cares) is the union of its listed rows,
// whatever their order: its table is filled row by row, each distinct row visiting only its own
// minterms, instead of evaluating every row at every minterm. Other covers are evaluated.
bool FillByRows(const PLA& pla, bool firstInputLeast, std::vector<char>& value) {
  const PLAType type = pla.getType();
  if (type.d || type.f == type.r) return false;
  const uint32_t n = pla.getNumInputs();
  const char listed = type.f ? '1' : '0';
  for (const Term& row : pla.getTerms()) {
    if (row.getType() != CUBE_AND || row.getSize() != n) return false;
  }
  std::fill(value.begin(), value.end(), type.f ? 0 : 1);
  std::unordered_set<std::string> seen;
  for (const Term& row : pla.getTerms()) {
    if (row.getOMchar(0) != listed || !seen.insert(row.getIM()).second) continue;
    // The minterm's bit of input i, and the inputs the row leaves free.
    uint32_t fixed = 0;
    std::vector<uint32_t> free;
    for (uint32_t i = 0; i < n; ++i) {
      const uint32_t bit = uint32_t{1} << (firstInputLeast ? i : n - 1 - i);
      const char literal = row.getLit(i);
      if (literal == '1') fixed |= bit;
      if (literal == '-') free.push_back(bit);
    }
    for (uint32_t k = 0; k < (uint32_t{1} << free.size()); ++k) {
      uint32_t minterm = fixed;
      for (uint32_t b = 0; b < free.size(); ++b) {
        if ((k >> b) & 1) minterm |= free[b];
      }
      value[minterm] = type.f ? 1 : 0;
    }
  }
  return true;
}

std::string TableDigits(const PLA& pla, bool firstInputLeast) {
  const uint32_t n = pla.getNumInputs();
  const uint32_t minterms = uint32_t{1} << n;
  std::string digits(std::max<uint32_t>(1, minterms / 4), 0);
  std::vector<char> value(minterms, 0);
  if (!FillByRows(pla, firstInputLeast, value)) {
    for (uint32_t j = 0; j < minterms; ++j) {
      std::string bits = IntToBin(j, n);
      if (firstInputLeast) std::reverse(bits.begin(), bits.end());
      value[j] = ValueAt(pla, bits);
    }
  }
  for (uint32_t j = 0; j < minterms; ++j) {
    if (value[j]) digits[digits.size() - 1 - j / 4] |= static_cast<char>(1 << (j % 4));
  }
  for (char& digit : digits) digit = "0123456789ABCDEF"[static_cast<int>(digit)];
  return digits;
}

BenchGate TableGate(const PLA& pla, BenchStyle style) {
  // Wider tables would not be read back under the readers' default limits.
  if (pla.getNumInputs() > ResourceLimits().maxTableInputs) {
    Refuse("Network::SaveBench: too many inputs for LUT_0X", pla);
  }
  // The BLIF reader leaves the type of constants unset; their rows' value says what they list.
  std::optional<PLA> typed;
  const PLA& cover = WithEffectiveType(pla, typed);
  if (style == BenchStyle::Abc) return {"LUT 0x" + TableDigits(cover, true)};
  return {"LUT_0X" + TableDigits(cover, false)};
}

}  // namespace

bool IsReadBenchFlipFlop(PLA& pla) { return pla.getNumTerms() == 0 && pla.getName() == "DFF"; }

BenchGate BenchGateOf(PLA& pla, BenchStyle style) {
  if (style == BenchStyle::Plain) {
    if (!pla.NameFunction()) Refuse(kUnrecognized, pla);
    if (pla.getNumOutputs() > 1) Refuse(kMultiOutput, pla);
    return {pla.getName()};
  }
  if (pla.getNumOutputs() != 1) Refuse(pla.getNumOutputs() > 1 ? kMultiOutput : kUnrecognized, pla);
  if (IsFlipFlop(pla)) return FlipFlop(pla);
  const bool named = pla.NameFunction() && NameIsExact(pla);
  if (style == BenchStyle::Iscas || (style == BenchStyle::Abc && named && pla.getName() != "imply")) {
    if (!named) Refuse(kUnrecognized, pla);
    return IscasGate(pla);
  }
  // Our reader knows every word but imply.
  if (style == BenchStyle::Tables && named && pla.getName() != "imply") return {pla.getName()};
  // A gate that was not understood when read is no constant 0.
  if (LacksFunction(pla)) Refuse(kUnrecognized, pla);
  return TableGate(pla, style);
}

}  // namespace mirewick::detail
