// Whether a cube lies in the union of other cubes: for each of its outputs, the cofactor of the
// cubes of that output by the cube's input part must be a tautology, which the unate recursive
// paradigm decides.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/minimize/cover.h"
#include "engine/minimize/input_stack.h"

namespace mirewick::minimize {

class Containment {
 public:
  // With `groups`, a check first looks for cubes over disjoint inputs among its cofactors, which
  // the consensus terms of a prime often split into (see TakeEssentials); elsewhere the search
  // costs more than it finds.
  explicit Containment(const CubeShape& s, bool groups = false) : shape(&s), stack(s), splitGroups(groups) {}

  // Whether `c` lies in the union of the cubes of `a` (those whose flag in `live` is set, when
  // `live` is given; never the cube at address `skip`) and of `b` (when given). The indexes, when
  // given, list the cubes of `a` and `b` at each output.
  bool Covered(const uint64_t* c, const Cover& a, const std::vector<char>* live, const uint64_t* skip,
               const Cover* b, const OutputIndex* aIndex = nullptr, const OutputIndex* bIndex = nullptr);
  // The same for output `o` of `c` alone.
  bool CoveredAt(const uint64_t* c, uint32_t o, const Cover& a, const std::vector<char>* live,
                 const uint64_t* skip, const Cover* b, const OutputIndex* aIndex = nullptr,
                 const OutputIndex* bIndex = nullptr);

 private:
  bool CoveredAt(const uint64_t* c, uint32_t o, const Cover& a, const std::vector<char>* live, const uint64_t* skip,
                 const Cover* b, const std::vector<uint32_t>* aCubes, const std::vector<uint32_t>* bCubes);
  bool Tautology(std::size_t base, uint32_t count, uint32_t depth);

  const CubeShape* shape;
  InputStack stack;
  CofactorSource aSource, bSource;
  bool splitGroups;
  std::vector<uint32_t> group;  // by cube of the check's first level
};

}  // namespace mirewick::minimize
