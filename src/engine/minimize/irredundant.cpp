// Irredundant cover: the cubes that the others and D do not cover stay (relatively essential);
// of the rest, those covered by the essential ones and D go; the partly redundant ones are then
// dropped one by one, smallest first, while the cover without them still holds F.
#include <algorithm>
#include <numeric>

#include "engine/minimize/containment.h"
#include "engine/minimize/steps.h"

namespace mirewick::minimize {

void Irredundant(Cover& F, const Cover& D) {
  const CubeShape& shape = F.Shape();
  Containment check(shape);
  const uint32_t n = F.Size();
  const OutputIndex fIndex(F);
  const OutputIndex dIndex(D);
  std::vector<char> all(n, 1);
  std::vector<char> essential(n, 0);
  for (uint32_t k = 0; k < n; ++k) essential[k] = !check.Covered(F[k], F, &all, F[k], &D, &fIndex, &dIndex);
  std::vector<uint32_t> partial;
  for (uint32_t k = 0; k < n; ++k) {
    if (!essential[k] && !check.Covered(F[k], F, &essential, F[k], &D, &fIndex, &dIndex)) partial.push_back(k);
  }
  std::vector<char> live = essential;
  for (uint32_t k : partial) live[k] = 1;
  std::vector<uint32_t> literals(n);
  for (uint32_t k = 0; k < n; ++k) literals[k] = shape.InputLiterals(F[k]) * 1024 - std::min<uint32_t>(1023, shape.OutputCount(F[k]));
  std::stable_sort(partial.begin(), partial.end(), [&](uint32_t a, uint32_t b) { return literals[a] < literals[b]; });
  for (uint32_t k : partial) {
    if (check.Covered(F[k], F, &live, F[k], &D, &fIndex, &dIndex)) live[k] = 0;
  }
  F.Keep(live);
}

}  // namespace mirewick::minimize
