// Covers written as PLA text for the minimizer's tests.
#pragma once

#include <sstream>
#include <string>

#include "pla/pla.h"

namespace mirewick::test {

inline PLA CoverFromText(const std::string& text) {
  PLA pla;
  std::istringstream in(text);
  pla.ReadPLA(in, "cover.pla");
  return pla;
}

// Every point of every output: the value the cover of type f gives it (1 or 0).
inline std::string TruthTable(const PLA& pla) {
  std::string table;
  const uint32_t n = pla.getNumInputs();
  for (uint32_t x = 0; x < (1U << n); ++x) {
    Cube input(n);
    for (uint32_t i = 0; i < n; ++i) {
      if ((x >> i) & 1) input.setLit_1(i); else input.setLit_0(i);
    }
    for (Literal v : pla.Simulate(input)) table += v == Lit_1 ? '1' : '0';
  }
  return table;
}

}  // namespace mirewick::test
