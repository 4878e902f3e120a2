// ON-, OFF- and don't-care sets per output, the implicant and consistency tests, and simulation.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "complement/complementer.h"
#include "pla/pla.h"

namespace mirewick {

namespace {

enum SetKind { kOnSet, kOffSet, kDCSet };

// How one of the three sets is obtained: directly from the rows when the type gives it,
// otherwise as the complement of the union of the other two (in the listed order).
struct SetRecipe {
  const char* generator;     // operation name in the generator's messages
  const char* getter;        // operation name in the getter's messages
  const char* sizeMessage;   // a cache vector of the wrong length
  char entry;                // the output entry that puts a row in this set
  bool PLAType::*given;      // the type flag that gives this set
  SoPLA& (PLA::*get)(uint32_t);
  SetKind sources[2];
};

const SetRecipe kRecipes[] = {
    {"PLA::GenerateOnSet", "PLA::getOnSet", "Wrong on-set size", '1', &PLAType::f,
     &PLA::getOnSet, {kOffSet, kDCSet}},
    {"PLA::GenerateOffSet", "PLA::getOffSet", "Wrong off-set size", '0', &PLAType::r,
     &PLA::getOffSet, {kOnSet, kDCSet}},
    {"PLA::GenerateDCSet", "PLA::getDCSet", "Wrong dc-set size", '-', &PLAType::d,
     &PLA::getDCSet, {kOnSet, kOffSet}},
};

void Fail(const char* operation, const char* detail) {
  throw RuntimeException(std::string(operation) + ": " + detail);
}

// (Re)computes the entry of output `o` in `cache`, the cache vector of the set `kind`.
void GenerateSet(PLA& pla, std::vector<SoPLA>& cache, SetKind kind, uint32_t o) {
  const SetRecipe& recipe = kRecipes[kind];
  const uint32_t outputs = pla.getNumOutputs();
  if (o >= outputs) Fail(recipe.generator, "Wrong output index");
  if (!cache.empty() && cache.size() != outputs) Fail(recipe.generator, recipe.sizeMessage);
  if (cache.empty()) cache.resize(outputs);

  SoPLA& entry = cache[o];
  entry.Clear();
  entry.setPhase(true);
  const PLAType type = pla.getType();
  if (type.*recipe.given) {
    for (const Term& row : pla.getTerms()) {
      if (row.getOMchar(o) == recipe.entry) entry.AppendTerm(row.getIM());
    }
    return;
  }

  SoPLA known;
  bool anySource = false;
  for (SetKind source : recipe.sources) {
    const SetRecipe& from = kRecipes[source];
    if (!(type.*from.given)) continue;
    anySource = true;
    known.AppendCubes((pla.*from.get)(o));
  }
  if (!anySource) Fail(recipe.generator, "Cannot generate");

  // Checked before anything is built: a cover without rows has a width that only its header
  // vouches for, and the set of such a cover is one cube that wide.
  const Complementer complementer;
  complementer.RequireWidth(pla.getNumInputs(), recipe.generator);
  std::unique_ptr<SoPLA> complement = complementer.PLAComplement(&known);
  // Nothing known means the set is everything. Decided on the known cubes rather than on the
  // complement's input count, which is 0 for every complement of a cover without inputs.
  if (known.isEmpty()) {
    complement = std::make_unique<SoPLA>(std::string(pla.getNumInputs(), '-'));
  }
  entry.Splice(*complement);
}

// The cached entry of output `o`, generated when missing. An entry without cubes counts as
// missing, so a set that is really empty is recomputed on every request.
SoPLA& CachedSet(PLA& pla, std::vector<SoPLA>& cache, SetKind kind, uint32_t o) {
  if (o >= pla.getNumOutputs()) Fail(kRecipes[kind].getter, "Wrong output index");
  if (o >= cache.size() || cache[o].isEmpty()) GenerateSet(pla, cache, kind, o);
  return cache[o];
}

}  // namespace

SoPLA& PLA::getOnSet(uint32_t o) { return CachedSet(*this, Caches().onSets, kOnSet, o); }
SoPLA& PLA::getOffSet(uint32_t o) { return CachedSet(*this, Caches().offSets, kOffSet, o); }
SoPLA& PLA::getDCSet(uint32_t o) { return CachedSet(*this, Caches().dcSets, kDCSet, o); }

void PLA::GenerateOnSet(uint32_t o) { GenerateSet(*this, Caches().onSets, kOnSet, o); }
void PLA::GenerateOffSet(uint32_t o) { GenerateSet(*this, Caches().offSets, kOffSet, o); }
void PLA::GenerateDCSet(uint32_t o) { GenerateSet(*this, Caches().dcSets, kDCSet, o); }

bool PLA::isImplicantNoOMCheck(const Term& t, uint32_t o) {
  if (t.getSize() != nInputs) {
    throw RuntimeException("PLA::isImplicantNoOMCheck: Comparing terms of different sizes");
  }
  std::vector<SoPLA>& offSets = Caches().offSets;
  // A bad `o` is left to the generator, which reports it.
  if (o >= offSets.size() || offSets[o].isEmpty()) GenerateOffSet(o);
  const SoPLA& off = offSets[o];
  if (!off.getPhase() && off.isConstant()) return true;
  const Cube& cube = t;
  for (const Cube& offCube : off) {
    if (offCube.intersects(cube)) return false;
  }
  return true;
}

bool PLA::isImplicant(const Term& t, uint32_t o) {
  return !t.isOM_0(o) && isImplicantNoOMCheck(t, o);
}

bool PLA::isImplicant(const Term& t) {
  for (uint32_t o = 0; o < t.getOutputs(); ++o) {
    if (t.isOM_1(o) && !isImplicantNoOMCheck(t, o)) return false;
  }
  return true;
}

bool PLA::isConsistent() {
  for (uint32_t o = 0; o < nOutputs; ++o) {
    const SoPLA& on = getOnSet(o);
    const SoPLA& off = getOffSet(o);
    for (const Cube& a : on) {
      for (const Cube& b : off) {
        if (a.intersects(b)) return false;
      }
    }
  }
  return true;
}

std::vector<Literal> PLA::Simulate(const Cube& input) const {
  std::vector<Literal> result(nOutputs);
  Simulate(input, result.data());
  return result;
}

template <class RowValue>
void PLA::SimulateRows(RowValue&& rowValue, Literal* result) const {
  std::fill(result, result + nOutputs, Lit_undef);
  for (const Term& row : terms) {
    const int32_t v = rowValue(row);
    if (v == 0) continue;  // the input lies outside the row: it decides nothing
    const bool inside = v == 1;
    // An ON or OFF row that holds the input decides the output, unless the other kind already
    // decided it; one that may hold it leaves the output unknown unless that kind decided it.
    const auto decide = [inside](Literal& out, Literal value, Literal opposite) {
      if (inside && out == opposite) {
        throw RuntimeException("PLA::Simulate: ON- and OFF-sets intersect");
      }
      if (inside) out = value;
      else if (out != value) out = Lit_dc;
    };
    for (uint32_t j = 0; j < nOutputs; ++j) {
      const char entry = row.getOMchar(j);
      if (entry == '1' && type.f) decide(result[j], Lit_1, Lit_0);
      if (entry == '0' && type.r) decide(result[j], Lit_0, Lit_1);
      // A don't-care row that holds the input leaves it unknown, but cannot undo a decided 1.
      if (entry == '-' && type.d && inside) decide(result[j], Lit_dc, Lit_1);
    }
  }
  // Outputs no row decided take the value the cover leaves implicit.
  for (Literal* out = result; out != result + nOutputs; ++out) {
    if (*out != Lit_undef) continue;
    if (type.f) *out = Lit_0;
    else if (type.r) *out = Lit_1;
  }
}

void PLA::Simulate(const Cube& input, Literal* result) const {
  SimulateRows([&input](const Term& row) { return row.Simulate(input); }, result);
}

void PLA::Simulate(const Literal* input, Literal* result) const {
  SimulateRows([this, input](const Term& row) { return row.Simulate(input, nInputs); }, result);
}

}  // namespace mirewick
