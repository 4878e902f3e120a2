// Essential primes. A prime c of a prime cover is not essential exactly when the consensus terms
// of c with the other cubes of the cover and of D, taken inside c, cover c: cubes at distance 0
// give their intersection with c (all of c's outputs there when d holds an output c does not),
// cubes at distance 1 the consensus across the conflicting part (an input, or the output part
// when the two share no output).
#include "engine/minimize/containment.h"
#include "engine/minimize/steps.h"

namespace mirewick::minimize {

namespace {

// Appends to `H` the part of c that the consensus of c and d holds, when they are at distance
// at most 1.
void AppendConsensus(const CubeShape& shape, const uint64_t* c, const uint64_t* d, Cover& H,
                     std::vector<uint64_t>& term) {
  const uint32_t in = shape.inWords;
  const uint32_t inputConflicts = shape.InputDistance(c, d);
  const bool outputConflict = !shape.OutputsIntersect(c, d);
  if (inputConflicts + (outputConflict ? 1 : 0) > 1) return;
  for (uint32_t w = 0; w < in; ++w) {
    const uint64_t x = c[w] & d[w];
    const uint64_t conflict = ~(x | (x >> 1)) & shape.low[w];
    // Across the conflicting input the consensus takes both values, so inside c it takes c's.
    term[w] = x | (c[w] & (conflict | (conflict << 1)));
  }
  // Across the output part the consensus takes the outputs of both, so inside c all of c's, and
  // it lies in another prime as soon as d holds an output c does not.
  bool beyond = outputConflict;
  for (uint32_t w = in; w < shape.words && !beyond && inputConflicts == 0; ++w) beyond = (d[w] & ~c[w]) != 0;
  for (uint32_t w = in; w < shape.words; ++w) term[w] = beyond ? c[w] : (c[w] & d[w]);
  H.Append(term.data());
}

}  // namespace

Cover TakeEssentials(Cover& F, const Cover& D) {
  const CubeShape& shape = F.Shape();
  Containment check(shape, true);
  Cover essentials(shape);
  Cover H(shape);
  std::vector<uint64_t> term(shape.words);
  std::vector<char> keep(F.Size(), 1);
  for (uint32_t k = 0; k < F.Size(); ++k) {
    const uint64_t* c = F[k];
    H.Clear();
    for (uint32_t j = 0; j < F.Size(); ++j) {
      if (j != k) AppendConsensus(shape, c, F[j], H, term);
    }
    for (uint32_t j = 0; j < D.Size(); ++j) AppendConsensus(shape, c, D[j], H, term);
    if (!check.Covered(c, H, nullptr, nullptr, nullptr)) {
      essentials.Append(c);
      keep[k] = 0;
    }
  }
  F.Keep(keep);
  return essentials;
}

}  // namespace mirewick::minimize
