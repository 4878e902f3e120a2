// The three sets of a PLA as packed covers, and the way back from a packed cover to PLA rows.
#pragma once

#include "engine/minimize/cover.h"

namespace mirewick {
class PLA;
}

namespace mirewick::minimize {

struct FunctionSets {
  explicit FunctionSets(const CubeShape& s) : on(s), dc(s), off(s) {}
  Cover on;
  Cover dc;
  Cover off;
};

// ON, DC and OFF of `pla` (of a type with f): the sets its type gives come from its rows (a row
// is one cube at all the outputs where it holds the set's entry), a missing one from the
// library's complement of the other two. DC never holds a point of ON: where the rows put a
// point in both, it is ON. Throws a RuntimeException when a given OFF-set meets the ON-set.
void ReadSets(const PLA& pla, FunctionSets& sets);

// Appends the cubes of `cover` to `pla` as rows: '1' at the cube's outputs, '~' elsewhere.
void AppendRows(const Cover& cover, PLA& pla);

}  // namespace mirewick::minimize
