// Rewriting OFF-set node covers as ON-set covers of the same function.
#include "analysis/decomplement.h"

#include <utility>

#include "common/exceptions.h"
#include "complement/complementer.h"
#include "pla/pla.h"

namespace mirewick {

namespace {

// Only a combinational, non-constant cover listing the rows where the output is 0 is rewritten. A
// cover without rows that is not constant is a library gate known only by its name: it lists no
// OFF-set to rewrite, so it is left as it is (refusing it would make every network with such gates
// impossible to decomplement).
// The first row's output is asked first: it is 1 in nearly every node, and it settles the
// question without a look at the cover's name or the row's literals.
bool ListsOffSet(const PLA& pla) {
  return pla.getNumTerms() > 0 && pla.getTerms().front().isOM_0(0) && !pla.isDFF() && !pla.isConstant();
}

}  // namespace

void Decomplement(Network& network, const ResourceLimits& limits) {
  Complementer complementer;
  complementer.maxCubes = limits.maxComplementCubes;
  for (Node& node : network.GetNodes()) {
    PLA& pla = node.GetPLA();
    if (pla.getNumOutputs() != 1) throw RuntimeException("Network::Decomplement: multi-output node");
    if (!ListsOffSet(pla)) continue;
    // The negated OFF-set cover is an ON-set cover of the complement; its complement is the function.
    pla.Negate();
    pla = std::move(*complementer.PLAComplement(&pla));
  }
}

}  // namespace mirewick
