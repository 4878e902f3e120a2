#include "network/output_cover.h"

#include <optional>

#include "pla/pla.h"
#include "sopla/sopla.h"

namespace mirewick {

// Covers without any set flag are those the BLIF reader leaves untyped:
// constants (a row "-" with output 1 or 0), ".gate" and ".latch" nodes (no rows). They are read as
// the reader reads every other cover, by the output value of the first row, and as ON-set covers
// when they have none (an empty cover is constant 0). Converted as they are, they would fail, and
// no network read from BLIF with a constant or a latch could be split or become a netlist.
PLAType EffectiveType(const PLA& pla) {
  const PLAType type = pla.getType();
  if (type.f || type.d || type.r) return type;
  const bool offSet = pla.getNumTerms() > 0 && pla.getTerms().front().isOM_0(0);
  return PLAType(offSet ? "r" : "f");
}

const PLA& WithEffectiveType(const PLA& pla, std::optional<PLA>& storage) {
  const PLAType type = EffectiveType(pla);
  if (type == pla.getType()) return pla;
  storage.emplace(pla);
  storage->setType(type);
  return *storage;
}

bool ListsOnSet(const PLA& pla) { return EffectiveType(pla).f; }

std::unique_ptr<SoPLA> OutputCover(const PLA& pla, uint32_t j, bool positive) {
  std::optional<PLA> typed;
  std::unique_ptr<SoPLA> cover = WithEffectiveType(pla, typed).ToSoPLA(j, positive);
  // Without rows every input would count as unused: a library gate known by its type word would
  // lose the inputs it reads.
  if (!cover->isEmpty()) cover->RemoveRedundantInputs();
  // A flip-flop stays a flip-flop (the cover conversion does not carry the flag).
  cover->setDFF(pla.isDFF());
  return cover;
}

}  // namespace mirewick
