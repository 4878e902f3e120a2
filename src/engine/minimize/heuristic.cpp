#include "engine/minimize/heuristic.h"

#include "engine/minimize/steps.h"

namespace mirewick::minimize {

namespace {

// Reduce, expand and irredundant while the cover gets cheaper; a round that does not help is
// undone.
void Improve(Cover& F, const Cover& D, const Cover& R) {
  Cover best(F.Shape());
  for (;;) {
    best.Clear();
    best.Append(F);
    Reduce(F, D);
    Expand(F, R);
    Irredundant(F, D);
    if (F.Cost() >= best.Cost()) {
      if (F.Cost() > best.Cost()) F.Swap(best);
      return;
    }
  }
}

}  // namespace

void MinimizeHeuristic(Cover& F, const Cover& D, const Cover& R) {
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
