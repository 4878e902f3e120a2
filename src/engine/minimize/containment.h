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
  explicit Containment(const CubeShape& s) : shape(&s), stack(s) {}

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
  bool Tautology(std::size_t base, uint32_t count);

  const CubeShape* shape;
  InputStack stack;
  CofactorSource aSource, bSource;
};

}  // namespace mirewick::minimize
