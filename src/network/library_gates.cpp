/*
 * Picks out the row-less covers that BindLibraryGates tries to resolve.
 */
#include "network/library_gates.h"

#include "pla/pla.h"

namespace mirewick {

bool LacksFunction(const PLA& cover) {
  return cover.getNumTerms() == 0 && !cover.isDFF() && !cover.isEmpty();
}

}  // namespace mirewick
