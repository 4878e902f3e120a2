// The heuristic minimization loop over packed covers.
#pragma once

#include "engine/minimize/cover.h"

namespace mirewick::minimize {

// Replaces F (the ON-set, or any cover between ON and ON ∪ D) by a prime and irredundant cover
// of few cubes and literals between the same bounds. D is the don't-care set and R the OFF-set;
// F ∪ D ∪ R must be everything, and F must not meet R.
void MinimizeHeuristic(Cover& F, const Cover& D, const Cover& R);

}  // namespace mirewick::minimize
