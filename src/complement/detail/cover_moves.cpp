/*
 * Pairs equal cubes of two covers through a hash map keyed by cube text, and moves whole covers
 * after setting one literal, so that a merge can take the pairs first and then the rest of each
 * cover.
 */
#include "complement/detail/cover_moves.h"

#include <unordered_map>
#include <vector>

#include "sopla/sopla.h"

namespace mirewick::detail {

std::unique_ptr<SoPLA> NewCoverLike(const SoPLA& source, const char* operation) {
  return MakeOrReport<SoPLA>(operation, SoPLA::FromHeader(source));
}

void MoveEqualPairs(SoPLA& first, SoPLA& second, SoPLA& result, bool keepFirst) {
  if (first.isEmpty() || second.isEmpty()) return;
  // The cubes of `second` by text; each bucket holds its positions latest first, so the
  // earliest unpaired one is at the back.
  std::unordered_map<std::string, std::vector<CubePos>> unpaired;
  unpaired.reserve(second.getCubeCount());
  for (CubePos it = second.end(); it != second.begin();) {
    --it;
    unpaired[it->getIM()].push_back(it);
  }
  for (CubePos it = first.begin(); it != first.end();) {
    const auto bucket = unpaired.find(it->getIM());
    if (bucket == unpaired.end() || bucket->second.empty()) {
      ++it;
      continue;
    }
    const CubePos partner = bucket->second.back();
    // Dropping the position keeps this cube from being paired again after its erasure below.
    bucket->second.pop_back();
    // The cube is handed over while both positions are still valid, so the erasures have to
    // follow.
    result.AppendTerm(std::move(keepFirst ? *it : *partner));
    second.EraseTerm(partner);
    it = first.EraseTerm(it);
  }
}

void MoveWithLiteral(SoPLA& from, uint32_t j, Literal value, SoPLA& to) {
  for (Cube& cube : from) cube.setLit(j, value);
  to.Splice(from);
}

}  // namespace mirewick::detail
