// What the cover targets do with a PLA they have read: written, it must read back as the same
// cover (sizes, type, names and rows in order); on small covers the complement and the minimizer
// must keep to the function, which is checked at every input combination by simulating the rows.
// A wrong answer aborts with "fuzz finding", so that libFuzzer reports the input.
#pragma once

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cube/literal.h"
#include "engine/minimize/minimize.h"
#include "fuzz_support.h"
#include "pla/pla.h"

namespace mirewick::fuzz {

// The function is enumerated: 2^8 combinations of at most 64 rows.
constexpr uint32_t kMaxEnumeratedInputs = 8;
constexpr uint32_t kMaxEnumeratedRows = 64;
constexpr uint32_t kMaxEnumeratedOutputs = 8;

// The file keeps the letters of the type, not the ESOP mark.
inline bool SameCover(const PLA& a, const PLA& b) {
  const PLAType x = a.getType();
  const PLAType y = b.getType();
  if (a.getNumInputs() != b.getNumInputs() || a.getNumOutputs() != b.getNumOutputs() ||
      a.getNumTerms() != b.getNumTerms() || x.f != y.f || x.d != y.d || x.r != y.r ||
      a.getINames() != b.getINames() || a.getONames() != b.getONames()) {
    return false;
  }
  auto other = b.getTerms().begin();
  for (const Term& row : a.getTerms()) {
    if (row.getIM() != other->getIM() || row.getOM() != other->getOM()) return false;
    ++other;
  }
  return true;
}

// The PLA writer gives names as they are (the DOT writer shows its text), so a name holding a
// backslash, which only a doubled one in the file gives, reads back without it.
inline bool HoldsBackslash(const PLA& pla) {
  for (const std::vector<std::string>& names : {pla.getINames(), pla.getONames()}) {
    for (const std::string& name : names) {
      if (name.find('\\') != std::string::npos) return true;
    }
  }
  return false;
}

// Input combination k (input 0 the most significant bit).
inline void Combination(uint32_t k, std::vector<Literal>& input) {
  const auto n = static_cast<uint32_t>(input.size());
  for (uint32_t i = 0; i < n; ++i) input[i] = (k >> (n - 1 - i)) & 1 ? Lit_1 : Lit_0;
}

// What the rows say of every output at every combination, output by output within one: Lit_1 in
// ON, Lit_0 in OFF, Lit_dc where either value is right. The set a type leaves out is the rest:
// OFF without r, don't-care with it. Worked out here from the rows, not by the library's
// simulation, which reads the rest as 0 whenever f is set. False when ON meets OFF.
inline bool CareValues(const PLA& pla, std::vector<Literal>& values) {
  const uint32_t n = pla.getNumInputs();
  const uint32_t m = pla.getNumOutputs();
  const PLAType type = pla.getType();
  values.assign((std::size_t{1} << n) * m, Lit_undef);
  std::vector<Literal> input(n);
  for (uint32_t k = 0; k < (uint32_t{1} << n); ++k) {
    Combination(k, input);
    Literal* out = values.data() + std::size_t{k} * m;
    std::vector<char> on(m, 0), off(m, 0), free(m, 0);
    for (const Term& row : pla.getTerms()) {
      if (row.Simulate(input.data(), n) != 1) continue;
      for (uint32_t j = 0; j < m; ++j) {
        const char entry = row.getOMchar(j);
        on[j] |= entry == '1' && type.f;
        off[j] |= entry == '0' && type.r;
        free[j] |= entry == '-' && type.d;
      }
    }
    for (uint32_t j = 0; j < m; ++j) {
      if (on[j] && off[j]) return false;
      out[j] = on[j] ? Lit_1 : off[j] ? Lit_0 : free[j] || type.r ? Lit_dc : Lit_0;
    }
  }
  return true;
}

// `derived`, a cover of type f, must agree with `values` wherever they are 0 or 1, negated when
// `negated`.
inline void CheckAgainst(const std::vector<Literal>& values, const PLA& derived, bool negated, const char* what) {
  const uint32_t n = derived.getNumInputs();
  const uint32_t m = derived.getNumOutputs();
  if (values.size() != (std::size_t{1} << n) * m) Finding(what);
  std::vector<Literal> input(n);
  std::vector<Literal> got(m);
  for (uint32_t k = 0; k < (uint32_t{1} << n); ++k) {
    Combination(k, input);
    if (!Survives([&] { derived.Simulate(input.data(), got.data()); })) Finding(what);
    for (uint32_t j = 0; j < m; ++j) {
      const Literal value = values[std::size_t{k} * m + j];
      if (value == Lit_dc) continue;
      if (got[j] != ((value == Lit_1) != negated ? Lit_1 : Lit_0)) Finding(what);
    }
  }
}

// `read(pla, stream)` is the reader the cover came from. A cover without inputs or outputs has no
// file form (".i 0" is refused).
template <class Read>
void ExerciseCover(const PLA& pla, Read read) {
  if (pla.getNumInputs() == 0 || pla.getNumOutputs() == 0) return;
  std::ostringstream written;
  if (!Survives([&] { pla.WritePLA(written); })) return;
  if (!HoldsBackslash(pla)) {
    PLA back;
    std::istringstream in(written.str());
    if (!Survives([&] { read(back, in); })) Finding("a PLA written is refused by the reader it came from");
    if (!SameCover(pla, back)) Finding("the PLA written does not read back as the cover");
  }

  if (pla.getType().esop || pla.getNumInputs() > kMaxEnumeratedInputs || pla.getNumTerms() > kMaxEnumeratedRows ||
      pla.getNumOutputs() > kMaxEnumeratedOutputs) {
    return;
  }
  std::vector<Literal> values;
  if (!CareValues(pla, values)) return;
  std::unique_ptr<PLA> complement;
  if (Survives([&] { complement = pla.Complement(); })) {
    CheckAgainst(values, *complement, true, "the complement meets the cover or misses a point of neither");
  }
  std::unique_ptr<PLA> minimized;
  if (Survives([&] { minimized = Minimize(pla); })) {
    CheckAgainst(values, *minimized, false, "the minimized cover changes the function");
  }
}

// The body of a cover target: the input read with `read`, then exercised.
template <class Read>
int CoverTarget(const uint8_t* data, std::size_t size, Read read) {
  PLA pla;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  if (Survives([&] { read(pla, in); })) ExerciseCover(pla, read);
  return 0;
}

}  // namespace mirewick::fuzz
