// Complement of two-level covers by the unate recursive paradigm.
//
// A binate cover is split on its most binate variable, the two cofactors are complemented
// recursively and merged, adding the split literal only where it is needed; unate covers are
// complemented through their personality matrix (a 0/1 matrix of a monotone function).
//
// Covers are read as sums of products; every result is a new cover with the header of its
// source, owned by the caller. The routines that name themselves in their messages take
// pointers and report a null argument.
#pragma once

#include <cstdint>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <string>

#include "mirewick/common/resource_limits.h"
#include "mirewick/cube/cube.h"

namespace mirewick {

class PLA;
class SoPLA;

/// What BinateSelect learned about a cover.
struct SplitInfo {
  Cube common;              // the literals shared by all cubes of the cover
  int32_t splitVar = 0;     // the variable to split on
  bool hasUniversal = false;  // the cover holds a cube without literals
};

class Complementer {
 public:
  Complementer() = default;

  // Cover complement.

  /// The complement of every output's ON-set, as a new PLA of type "f" (built with the PLA, from
  /// ComplementCubes).
  std::unique_ptr<PLA> PLAComplement(const PLA* pla) const;
  /// The complement of `f`, which is left unchanged.
  std::unique_ptr<SoPLA> PLAComplement(const SoPLA* f) const;
  /// Hands the input part of every cube of the complement of `f` to `emit`, in order, and returns
  /// their number; a complement of more than `limit` cubes is refused as maxCubes refuses it. The
  /// complement of a PLA (built with the PLA, in src/pla) is made of these, output by output.
  uint32_t ComplementCubes(const SoPLA& f, uint32_t limit, const std::function<void(const std::string&)>& emit) const;
  /// The complement of `f`; `f`'s cubes may be replaced by their cofactor with respect to the
  /// literals common to all of them.
  std::unique_ptr<SoPLA> SingleOutputComplement(SoPLA* f) const;
  /// The common literals and the most binate variable of `f`; null when `f` has fewer than two
  /// cubes or is unate.
  std::unique_ptr<SplitInfo> BinateSelect(const SoPLA* f) const;
  /// Combines `a`, the complement of the cofactor for variable j = 0, and `b`, that for j = 1.
  /// Both are left without cubes.
  std::unique_ptr<SoPLA> MergeWithContainment(SoPLA* a, SoPLA* b, uint32_t j) const;

  // Personality-matrix complement of unate covers.

  /// One row per cube of `f`: '0' where the cube is don't-care, '1' elsewhere.
  std::unique_ptr<SoPLA> GeneratePersonalMatrix(const SoPLA* f) const;
  /// The polarity of each variable in `f` ('1', '0' or '-'); a later cube overrides an earlier.
  std::unique_ptr<Cube> Monotone(const SoPLA* f) const;
  /// Back from a matrix of a complement to a cover, with the polarities `v`.
  std::unique_ptr<SoPLA> Translate(const SoPLA* m, const Cube* v) const;
  /// which = true: every row with column j cleared; false: only the rows without column j.
  std::unique_ptr<SoPLA> PersCofactiors(const SoPLA* m, uint32_t j, bool which) const;
  /// The complement of the single row `row`: one row per '1' of it.
  std::unique_ptr<SoPLA> Demorgan(const Cube& row, const SoPLA& m) const;
  /// The column Pers_Unate_Complement splits `m` on.
  uint32_t UnateComplement_SplitSelect(const SoPLA* m) const;
  /// The matrix of the complement of the matrix `m`.
  std::unique_ptr<SoPLA> Pers_Unate_Complement(const SoPLA* m) const;
  /// The complement of the unate cover `f`.
  std::unique_ptr<SoPLA> UnateComplement(const SoPLA* f) const;
  /// Whether every variable occurs in `f` with one polarity only; false for a cover without cubes.
  bool IsUnate(const SoPLA* f) const;

  void PrintPersonalityMatrix(const SoPLA* m, std::ostream& out = std::cout) const;
  void PrintTranslationMatrix(const Cube* v, std::ostream& out = std::cout) const;

  /// Merge by containment instead of equality in MergeWithContainment.
  bool useContainment = false;
  /// Merge the rows of PLAComplement's result that share an input part.
  bool mergeTerms = true;
  /// Covers over more inputs are refused: the complement of one cube of n literals is already
  /// n cubes of width n. A caller who trusts a wider cover raises it.
  uint32_t maxInputs = ResourceLimits().maxComplementInputs;
  /// A complement (of all outputs, for PLAComplement of a PLA) of more cubes is refused as soon
  /// as one step of the recursion holds more: no step holds more cubes than the final result.
  /// Unbounded unless the caller sets it (see ResourceLimits::maxComplementCubes).
  uint32_t maxCubes = std::numeric_limits<uint32_t>::max();

  /// Throws a RuntimeException naming `operation` when a cover over `inputs` inputs is wider
  /// than maxInputs.
  void RequireWidth(uint32_t inputs, const std::string& operation) const;
};

}  // namespace mirewick
