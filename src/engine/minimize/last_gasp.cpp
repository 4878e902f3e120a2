// The last gasp: when the loop has stopped improving, every cube is reduced as far as the others
// allow (each on its own, so the reduced cubes together may no longer cover F), and reduced cubes
// that one prime can hold together point to a better cover than the loop found.
#include "engine/minimize/steps.h"

namespace mirewick::minimize {

bool LastGasp(Cover& F, const Cover& D, const Cover& R) {
  const Cover reduced = ReduceEach(F, D);
  if (reduced.Size() < 2) return false;
  const Cover primes = ExpandTowardsEachOther(reduced, R);
  if (primes.Empty()) return false;
  Cover candidate(F.Shape());
  candidate.Append(F);
  candidate.Append(primes);
  candidate.RemoveContained();
  Irredundant(candidate, D);
  if (candidate.Cost() >= F.Cost()) return false;
  F.Swap(candidate);
  return true;
}

}  // namespace mirewick::minimize
