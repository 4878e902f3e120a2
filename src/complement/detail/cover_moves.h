// Cube moves shared by the cover complement and the personality-matrix complement.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "common/exceptions.h"
#include "cube/literal.h"

namespace mirewick {

class SoPLA;

namespace detail {

// Builds a T; an exhausted heap is reported as "<operation>: Not enough memory.", so that the
// operation that allocates names itself.
template <class T, class... Args>
std::unique_ptr<T> MakeOrReport(const char* operation, Args&&... args) {
  try {
    return std::make_unique<T>(std::forward<Args>(args)...);
  } catch (const std::bad_alloc&) {
    throw RuntimeException(std::string(operation) + ": Not enough memory.");
  }
}

// A new cover without cubes with the header of `source`.
std::unique_ptr<SoPLA> NewCoverLike(const SoPLA& source, const char* operation);

// Pairs the cubes of `first` with equal cubes of `second`: for each cube of `first` in order,
// the first still unpaired equal cube of `second`. One cube of each pair (from `first` when
// `keepFirst`, else from `second`) is moved to the end of `result`; both leave their covers.
// Equal cubes are found by their text, so the work is linear in the sizes of the covers.
void MoveEqualPairs(SoPLA& first, SoPLA& second, SoPLA& result, bool keepFirst);

// Sets position j of every cube of `from` to `value` and moves them all to the end of `to`.
void MoveWithLiteral(SoPLA& from, uint32_t j, Literal value, SoPLA& to);

}  // namespace detail
}  // namespace mirewick
