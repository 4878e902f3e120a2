// Exact minimization of small covers: all primes, the cyclic core of the covering problem, and a
// branch-and-bound search that proves the least number of cubes.
#pragma once

#include "engine/minimize/cover.h"
#include "engine/minimize/minimize.h"

namespace mirewick::minimize {

// Throws a RuntimeException when a cover of this shape is past the exact mode's input limit.
void CheckExactSize(const CubeShape& shape, const MinimizeOptions& options);

// Replaces F by a cover of the least number of cubes between ON (F) and ON ∪ D, R being the
// OFF-set; throws a RuntimeException when the primes or the search pass the options' limits.
void MinimizeExact(Cover& F, const Cover& D, const Cover& R, const MinimizeOptions& options);

// The same from a cover F already between ON and ON ∪ D (a heuristic result, whose primes are
// found faster than those of ON's rows).
void CoverExactly(Cover& F, const Cover& on, const Cover& D, const Cover& R, const MinimizeOptions& options);

}  // namespace mirewick::minimize
