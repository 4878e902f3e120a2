// The standard gates as single-output covers, and the naming of a cover as one of them. SoPLA and
// PLA both build and name gates through these, so that a gate built by either is named alike by both.
// The header is installed: a cover built elsewhere can be named by the same rules.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "mirewick/cube/literal.h"

namespace mirewick {

/// The gates that SoPLA and PLA build (`makeAnd`, ...) and that gate type words name.
enum class StandardGate { And, Nand, Or, Nor, Xor, Xnor, Buff, Inv, One, Zero };

/// The canonical cover of a gate: the input parts of its rows in order, and whether they list where
/// the gate is 1 (`onSet`) or where it is 0. NAND and OR are covers of their 0s, so that each of the
/// four n-input gates is one row.
struct GateCover {
  uint32_t inputs;
  bool onSet;
  std::vector<std::string> rows;
  const char* name;  // the lower-case gate name
};

/// `n` is the width of AND, NAND, OR and NOR; the other gates have fixed widths and ignore it.
GateCover StandardGateCover(StandardGate gate, uint32_t n);

/// The gate of an upper-case gate type word that is built like the standard gate ("BUF" and "BUFF",
/// "INV" and "NOT" are the same gate); false for any other word, XOR and XNOR included (a type word
/// names the exclusive-or of any number of inputs).
bool StandardGateOfWord(const std::string& word, StandardGate& gate);

/// What NameCover calls a cover.
struct GateName {
  const char* name;  // a lower-case gate name, or "unknown"
  bool known;
};

/// The gate a single-output cover with at least one row stands for. `rows` holds the input parts
/// (cubes or terms) in list order over `nInputs` inputs; `onSet` says that they list where the
/// function is 1. The rules look at the rows' shape only, not at the function: the rows "11" and
/// "01" are named "or" (one literal per row on the diagonal), although they describe the second input.
template <class Rows>
GateName NameCover(const Rows& rows, uint32_t nInputs, bool onSet) {
  const auto known = [](const char* name) { return GateName{name, true}; };
  const GateName unknown{"unknown", false};
  // Constants are named like the builders that make them, so that every built gate is
  // recognised under its own name.
  if (nInputs == 0) return known(onSet ? "one" : "zero");

  const auto& first = *rows.begin();
  const std::size_t count = rows.size();
  if (nInputs == 1) {
    if (count != 1) return unknown;
    switch (first.getLit2(0)) {
      case Lit_1: return known(onSet ? "buff" : "inv");
      case Lit_0: return known(onSet ? "inv" : "buff");
      default: return known(onSet ? "one" : "zero");
    }
  }

  if (nInputs == 2) {
    const std::string a = first.getIM();
    if (count == 1 && !onSet && a == "10") return known("imply");
    if (count == 2) {
      const std::string b = std::next(rows.begin())->getIM();
      const auto pair = [&](const char* x, const char* y) {
        return (a == x && b == y) || (a == y && b == x);
      };
      if (pair("00", "11")) return known(onSet ? "xnor" : "xor");
      if (pair("01", "10")) return known(onSet ? "xor" : "xnor");
      if (onSet && pair("0-", "-1")) return known("imply");
    }
  }

  if (count == 1) {
    const std::string im = first.getIM();
    if (im.find_first_not_of('0') == std::string::npos) return known(onSet ? "nor" : "or");
    if (im.find_first_not_of('1') == std::string::npos) return known(onSet ? "and" : "nand");
    return unknown;
  }

  if (count == nInputs) {
    // One literal per row on a diagonal, read from the first position or, when the first row
    // leaves that open, from the last. Only the diagonal is examined.
    Literal v = first.getLit2(0);
    const bool fromFront = v != Lit_dc;
    if (!fromFront) {
      v = first.getLit2(nInputs - 1);
      if (v == Lit_dc) return unknown;
    }
    uint32_t k = 0;
    for (const auto& row : rows) {
      const uint32_t position = fromFront ? k : nInputs - 1 - k;
      if (row.getLit2(position) != v) return unknown;
      ++k;
    }
    if (v == Lit_1) return known(onSet ? "or" : "nor");
    return known(onSet ? "nand" : "and");
  }
  return unknown;
}

}  // namespace mirewick
