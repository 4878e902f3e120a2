// Two-level minimization of multi-output covers.
//
// Minimize reads a PLA whose type gives its ON-set (f), optionally with its don't-care set (d)
// and/or its OFF-set (r); the set a type leaves out is the complement of the others. It returns
// a new cover of type f between ON and ON ∪ DC at every output, with the names, the function
// name and the output order of the source. The heuristic mode repeats reduce, expand and
// irredundant (essential primes set apart, a last gasp when the loop stalls) while the number of
// cubes, then of literals, falls; a cube serves several outputs where it can. A heuristic result
// of at most 128 cubes over at most 12 inputs is handed to the exact covering within tight limits
// (512 primes, 20,000 search nodes), and its cover is kept when cheaper. The exact mode
// finds all primes and proves the least number of cubes by a covering search; it is meant for
// small covers and refuses larger ones.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/resource_limits.h"
#include "pla/pla.h"

namespace mirewick {

struct MinimizeOptions {
  /// All primes and a covering search that proves the least number of cubes.
  bool exact = false;
  /// Covers over more inputs are refused (the complements that give the OFF- and don't-care
  /// sets are paid in width squared).
  uint32_t maxInputs = ResourceLimits().maxMinimizeInputs;
  /// The exact mode enumerates the points of ON: it refuses covers over more inputs, ...
  uint32_t maxExactInputs = 16;
  /// ... with more primes, ...
  uint32_t maxExactPrimes = 2000;
  /// ... and covering searches that visit more nodes than this without a proof.
  uint64_t maxExactNodes = 1000000;
};

/// The minimized cover of `cover`, a new PLA of type "f" owned by the caller. Throws a
/// RuntimeException naming "Minimize" for a cover without outputs or inputs, a type without
/// "f" (or esop), a cover wider than the limit, ON- and OFF-sets that meet (type fr or fdr),
/// and in exact mode a cover past the exact limits.
std::unique_ptr<PLA> Minimize(const PLA& cover, const MinimizeOptions& options = MinimizeOptions());

/// Checks that `result` implements `cover`: per output, ON ⊆ result ⊆ ON ∪ DC, where the sets
/// of `cover` come from its type as in Minimize. Decided by intersections with complements
/// computed by the library's Complementer, not by the minimizer. Returns an empty text when it
/// holds, otherwise what is wrong and where.
std::string VerifyMinimized(const PLA& cover, const PLA& result);

}  // namespace mirewick
