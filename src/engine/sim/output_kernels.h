// The evaluation of one compiled node output over a block of words, shared by the pattern
// simulator and the fault simulator. `words(net)` gives where a net's block lies (for three-valued
// evaluation the value words, then the X words), so that a caller can show a node faulty inputs.
#pragma once

#include <cstdint>

#include "common/exceptions.h"
#include "engine/sim/program.h"
#include "engine/sim/simulator.h"

namespace mirewick::engine::detail {

constexpr uint32_t W = kBlockWords;

template <class Words>
inline void EvaluateTwoValued(const Program& p, uint32_t output, Words&& words, uint64_t* out) {
  uint64_t sum[W] = {};
  const uint32_t lastCube = p.cubeStart[output + 1];
  for (uint32_t c = p.cubeStart[output]; c < lastCube; ++c) {
    uint64_t product[W];
    for (uint32_t w = 0; w < W; ++w) product[w] = ~uint64_t{0};
    const uint32_t last = p.literalStart[c + 1];
    for (uint32_t l = p.literalStart[c]; l < last; ++l) {
      const NetLiteral literal = p.literals[l];
      const uint64_t* in = words(NetOf(literal));
      const uint64_t flip = IsComplemented(literal) ? ~uint64_t{0} : 0;
      for (uint32_t w = 0; w < W; ++w) product[w] &= in[w] ^ flip;
    }
    for (uint32_t w = 0; w < W; ++w) sum[w] |= product[w];
  }
  const uint64_t flip = p.kind[output] == OutputKind::kOff ? ~uint64_t{0} : 0;
  for (uint32_t w = 0; w < W; ++w) out[w] = sum[w] ^ flip;
}

// A cube is 1 where every literal holds, X where its first literal (in input order) that does not
// hold reads X, 0 elsewhere. `one` and `unknown` come back disjoint.
template <class Words>
inline void EvaluateCube(const Program& p, uint32_t c, Words& words, uint64_t* one, uint64_t* unknown) {
  for (uint32_t w = 0; w < W; ++w) {
    one[w] = ~uint64_t{0};
    unknown[w] = 0;
  }
  const uint32_t last = p.literalStart[c + 1];
  for (uint32_t l = p.literalStart[c]; l < last; ++l) {
    const NetLiteral literal = p.literals[l];
    const uint64_t* value = words(NetOf(literal));
    const uint64_t* x = value + W;
    if (IsComplemented(literal)) {
      for (uint32_t w = 0; w < W; ++w) {
        unknown[w] |= one[w] & x[w];
        one[w] &= ~(value[w] | x[w]);
      }
    } else {
      // An X reads 0 in the value words, so that it leaves `one` like a 0 does.
      for (uint32_t w = 0; w < W; ++w) {
        unknown[w] |= one[w] & x[w];
        one[w] &= value[w];
      }
    }
  }
}

// Rows of several kinds, each deciding what it holds in order, as a cover with more than one set
// does; `valid` marks the patterns that count for the intersection check.
template <class Words>
inline void EvaluateRows(const Program& p, uint32_t output, Words& words, const uint64_t* valid,
                         uint64_t* value, uint64_t* unknown) {
  uint64_t r0[W] = {}, r1[W] = {}, r2[W] = {}, clash[W] = {};
  const uint32_t lastCube = p.cubeStart[output + 1];
  for (uint32_t c = p.cubeStart[output]; c < lastCube; ++c) {
    uint64_t one[W], two[W];
    EvaluateCube(p, c, words, one, two);
    // An ON or OFF row decides what it holds, unless the other kind decided it already (a clash);
    // where it may hold, the output is X unless its own kind decided it.
    const auto decide = [&](uint64_t* same, uint64_t* other) {
      for (uint32_t w = 0; w < W; ++w) {
        clash[w] |= one[w] & other[w];
        same[w] |= one[w];
        other[w] &= ~one[w];
        r2[w] &= ~one[w];
        const uint64_t open = two[w] & ~same[w];
        r2[w] |= open;
        other[w] &= ~open;
      }
    };
    switch (p.rowKind[c]) {
      case RowKind::kOn:
        decide(r1, r0);
        break;
      case RowKind::kOff:
        decide(r0, r1);
        break;
      case RowKind::kDontCare:
        for (uint32_t w = 0; w < W; ++w) {
          clash[w] |= one[w] & r1[w];
          r2[w] |= one[w];
          r0[w] &= ~one[w];
        }
        break;
    }
  }
  const uint64_t fill = p.rowsDefaultOne[output] != 0 ? ~uint64_t{0} : 0;
  uint64_t clashes = 0;
  for (uint32_t w = 0; w < W; ++w) {
    clashes |= clash[w] & valid[w];
    value[w] = r1[w] | (fill & ~(r0[w] | r1[w] | r2[w]));
    unknown[w] = r2[w];
  }
  if (clashes != 0) throw RuntimeException("PLA::Simulate: ON- and OFF-sets intersect");
}

template <class Words>
inline void EvaluateThreeValued(const Program& p, uint32_t output, Words&& words, const uint64_t* valid,
                                uint64_t* value, uint64_t* unknown) {
  const OutputKind kind = p.kind[output];
  if (kind == OutputKind::kRows) {
    EvaluateRows(p, output, words, valid, value, unknown);
    return;
  }
  if (kind == OutputKind::kUnknown) {
    for (uint32_t w = 0; w < W; ++w) {
      value[w] = 0;
      unknown[w] = ~uint64_t{0};
    }
    return;
  }
  uint64_t ones[W] = {}, twos[W] = {};
  const uint32_t lastCube = p.cubeStart[output + 1];
  for (uint32_t c = p.cubeStart[output]; c < lastCube; ++c) {
    uint64_t one[W], two[W];
    EvaluateCube(p, c, words, one, two);
    for (uint32_t w = 0; w < W; ++w) {
      ones[w] |= one[w];
      twos[w] |= two[w];
    }
  }
  // Any row holding decides; else any row that may hold leaves X; else the implicit value.
  for (uint32_t w = 0; w < W; ++w) {
    unknown[w] = twos[w] & ~ones[w];
    value[w] = kind == OutputKind::kOn ? ones[w] : ~(ones[w] | twos[w]);
  }
}

}  // namespace mirewick::engine::detail
