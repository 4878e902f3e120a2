#include "network/detail/yosys_cells.h"

#include <sstream>

#include "network/gate_library.h"

namespace mirewick::detail {

namespace {

// Functions as yosys's cell library documents them.
constexpr const char* kCells = R"(
GATE $_BUF_   1 Y=A;                        PIN * NONINV 1 999 1 0 1 0
GATE $_NOT_   1 Y=!A;                       PIN * INV 1 999 1 0 1 0
GATE $_AND_   1 Y=A*B;                      PIN * NONINV 1 999 1 0 1 0
GATE $_NAND_  1 Y=!(A*B);                   PIN * INV 1 999 1 0 1 0
GATE $_OR_    1 Y=A+B;                      PIN * NONINV 1 999 1 0 1 0
GATE $_NOR_   1 Y=!(A+B);                   PIN * INV 1 999 1 0 1 0
GATE $_XOR_   1 Y=A^B;                      PIN * UNKNOWN 1 999 1 0 1 0
GATE $_XNOR_  1 Y=!(A^B);                   PIN * UNKNOWN 1 999 1 0 1 0
GATE $_ANDNOT_ 1 Y=A*!B;                    PIN * UNKNOWN 1 999 1 0 1 0
GATE $_ORNOT_ 1 Y=A+!B;                     PIN * UNKNOWN 1 999 1 0 1 0
GATE $_MUX_   1 Y=A*!S+B*S;                 PIN * UNKNOWN 1 999 1 0 1 0
GATE $_NMUX_  1 Y=!(A*!S+B*S);              PIN * UNKNOWN 1 999 1 0 1 0
GATE $_AOI3_  1 Y=!(A*B+C);                 PIN * INV 1 999 1 0 1 0
GATE $_OAI3_  1 Y=!((A+B)*C);               PIN * INV 1 999 1 0 1 0
GATE $_AOI4_  1 Y=!(A*B+C*D);               PIN * INV 1 999 1 0 1 0
GATE $_OAI4_  1 Y=!((A+B)*(C+D));           PIN * INV 1 999 1 0 1 0
GATE $_MUX4_  1 Y=!T*(!S*A+S*B)+T*(!S*C+S*D); PIN * UNKNOWN 1 999 1 0 1 0
)";

bool IsPolarity(char c) { return c == 'P' || c == 'N'; }
std::string Active(char polarity, const char* port) {
  return polarity == 'P' ? std::string(port) : "!" + std::string(port);
}
// A synchronous reset to `value` when active, else `otherwise`.
std::string Reset(char polarity, char value, const std::string& otherwise) {
  const std::string reset = Active(polarity, "R");
  return value == '1' ? "(" + reset + "+(" + otherwise + "))" : "(!" + reset + "*(" + otherwise + "))";
}
std::string Enable(char polarity, const std::string& when) {
  const std::string enable = Active(polarity, "E");
  return "(" + enable + "*(" + when + ")+!" + enable + "*Q)";
}

// The letters after `prefix` up to the closing underscore, when the word has that form.
bool Letters(const std::string& word, const std::string& prefix, std::size_t count, std::string& letters) {
  if (word.size() != prefix.size() + count + 1 || word.compare(0, prefix.size(), prefix) != 0 ||
      word.back() != '_') {
    return false;
  }
  letters = word.substr(prefix.size(), count);
  for (std::size_t k = 0; k < count; ++k) {
    // Polarities everywhere but the reset value (the third letter of the reset forms).
    const bool value = k == 2 && prefix != "$_DFFE_";
    if (value ? (letters[k] != '0' && letters[k] != '1') : !IsPolarity(letters[k])) return false;
  }
  return true;
}

}  // namespace

const GateLibrary& YosysGateCells() {
  static const GateLibrary cells = [] {
    GateLibrary library;
    std::istringstream text(kCells);
    library.ReadGenlib(text, "yosys cells");
    return library;
  }();
  return cells;
}

bool YosysFlipFlop(const std::string& word, std::string& nextState) {
  std::string l;
  // The first letter is always the clock's polarity, which a latch does not keep; $_FF_ has the
  // global clock.
  if (word == "$_FF_" || Letters(word, "$_DFF_", 1, l)) {
    nextState = "D";
  } else if (Letters(word, "$_DFFE_", 2, l)) {
    nextState = Enable(l[1], "D");
  } else if (Letters(word, "$_SDFF_", 3, l)) {
    nextState = Reset(l[1], l[2], "D");
  } else if (Letters(word, "$_SDFFE_", 4, l)) {
    nextState = Enable(l[3], "D");
    nextState = Reset(l[1], l[2], nextState);  // the reset wins over the enable
  } else if (Letters(word, "$_SDFFCE_", 4, l)) {
    nextState = Enable(l[3], Reset(l[1], l[2], "D"));  // the reset acts only when enabled
  } else {
    return false;
  }
  return true;
}

}  // namespace mirewick::detail
