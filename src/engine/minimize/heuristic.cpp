#include "engine/minimize/heuristic.h"

#include "engine/minimize/steps.h"

namespace mirewick::minimize {

namespace {

// Reduce, expand and irredundant while the cover gets cheaper; a round that does not help is
// undone.
void Improve(Cover& F, const Cover& D, const Cover& R) {
  Cover best(F.Shape());
  std::vector<char> prime;
  for (;;) {
    best.Clear();
    best.Append(F);
    // The cubes reduction leaves as they were are primes still.
    Reduce(F, D, &prime);
    Expand(F, R, false, &prime);
    Irredundant(F, D);
    if (F.Cost() >= best.Cost()) {
      if (F.Cost() > best.Cost()) F.Swap(best);
      return;
    }
  }
}

}  // namespace

void MinimizeHeuristic(Cover& F, const Cover& dontCares, const Cover& R) {
  // The don't-care set only takes part in containment checks, so any cover of it will do: its
  // cubes expanded against ON and OFF are fewer and larger, and every check gets cheaper.
  Cover D = dontCares;
  if (D.Size() > 1) {
    Cover outside(F.Shape());
    outside.Append(F);
    outside.Append(R);
    Expand(D, outside);
  }
  F.RemoveContained();
  Expand(F, R);
  Irredundant(F, D);
  // The essential primes belong to every prime cover: they leave the loop, and stand for
  // don't-cares meanwhile, so that no other cube is kept for what they cover.
  Cover essentials = TakeEssentials(F, D);
  Cover dontCare(F.Shape());
  dontCare.Append(D);
  dontCare.Append(essentials);
  do {
    Improve(F, dontCare, R);
  } while (LastGasp(F, dontCare, R));
  F.Append(essentials);
  MakeSparse(F, D, R);
}

}  // namespace mirewick::minimize
