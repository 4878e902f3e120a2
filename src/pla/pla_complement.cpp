// The complement of a multi-output cover: every output's ON-set complemented by the cover
// complement of single-output covers, the rows of all outputs in one PLA.
#include <memory>
#include <new>
#include <string>

#include "common/exceptions.h"
#include "complement/complementer.h"
#include "pla/pla.h"
#include "sopla/sopla.h"

namespace mirewick {

std::unique_ptr<PLA> Complementer::PLAComplement(const PLA* pla) const {
  if (pla == nullptr) throw RuntimeException("PLAComplement: Argument cannot be NULL.");
  const PLAType type = pla->getType();
  if (!type.f || type.r) throw RuntimeException("Complement: PLA type not supported");

  const uint32_t outputs = pla->getNumOutputs();
  std::unique_ptr<PLA> result;
  try {
    result = std::make_unique<PLA>(pla->getNumInputs(), outputs);
  } catch (const std::bad_alloc&) {
    throw RuntimeException("Complement: Not enough memory.");
  }
  result->setINames(pla->getINames());
  result->setONames(pla->getONames());
  std::string outputPart(outputs, '~');
  // The limit holds for the cubes of all outputs together.
  uint32_t left = maxCubes;
  for (uint32_t o = 0; o < outputs; ++o) {
    const std::unique_ptr<SoPLA> onSet = pla->ToSoPLA(o);
    outputPart[o] = '1';
    left -= ComplementCubes(*onSet, left, [&](const std::string& cube) { result->AppendTerm(cube, outputPart); });
    outputPart[o] = '~';
  }
  if (mergeTerms) result->MergeTerms();
  result->setType("f");
  return result;
}

}  // namespace mirewick
