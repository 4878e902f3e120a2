/*
 * Packed cubes on a stack, and the tests on them that help decide whether they cover the whole
 * input space. The cofactors of a cover against one cube are pushed for a single output, and from
 * then on a run of cubes is known by its base and count. Analyze comes first on a run, because its
 * polarity masks drive DropUnate, SplitVariable, HasFewInputs and Groups. Splitting by a value or
 * a group copies cubes to a new run at the top and leaves the old run intact for the next branch.
 * These functions only raise top and sideTop, so their user has to restore both.
 */
#include "engine/minimize/input_stack.h"

#include <algorithm>
#include <cmath>

namespace mirewick::minimize {

// Inputs where c has a literal are raised to 11 in g, as c already fixes them; what is left is g
// seen from inside c. This assumes that g and c meet in their inputs, which PushOutputCofactors
// checks first.
void InputStack::PushCofactor(const uint64_t* g, const uint64_t* c) {
  Reserve(top + width);
  uint64_t* out = At(top);
  for (uint32_t w = 0; w < width; ++w) {
    const uint64_t fixed = LiteralBits(c[w], shape->low[w]);
    out[w] = g[w] | fixed | (fixed << 1);
  }
  top += width;
}

// Estimates how many cubes separate scans for c's outputs would visit, and builds one shared list
// when that exceeds a single pass over the cover. Without an index, a cube at 3 outputs against
// 100 cubes gives 300 > 100, so the list is built; at one output, 100 > 100 fails. When meets is
// false, meeting still holds an earlier cube's list and must not be read.
void CofactorSource::Prepare(const uint64_t* c, const Cover& from, const std::vector<char>* live,
                             const uint64_t* skip, const OutputIndex* outputIndex) {
  const CubeShape& shape = from.Shape();
  index = outputIndex;
  std::size_t looks = 0;
  for (uint32_t w = shape.inWords; w < shape.words; ++w) {
    ForEachBit(c[w], [&](uint32_t bit) {
      looks += index != nullptr ? index->At((w - shape.inWords) * 64 + bit).size() : from.Size();
    });
  }
  meets = looks > from.Size();
  if (!meets) return;
  meeting.clear();
  for (uint32_t k = 0; k < from.Size(); ++k) {
    const uint64_t* g = from[k];
    if (g != skip && (live == nullptr || (*live)[k]) && shape.InputsIntersect(g, c)) meeting.push_back(k);
  }
}

// Returns true at the first cube that contains c's inputs at output o, since its cofactor would be
// universal; cofactors pushed before it stay on the stack. Entries of `cubes` pass the same tests
// as a full scan, so the list may hold too many cubes but must not lack a relevant one.
bool InputStack::PushOutputCofactors(const uint64_t* c, uint32_t o, const Cover& from,
                                     const std::vector<char>* live, const uint64_t* skip,
                                     const std::vector<uint32_t>* cubes) {
  const uint32_t word = shape->OutputWord(o);
  const uint64_t bit = CubeShape::OutputBit(o);
  auto visit = [&](uint32_t k) {
    const uint64_t* g = from[k];
    if (g == skip || (g[word] & bit) == 0 || (live != nullptr && !(*live)[k])) return false;
    if (!shape->InputsIntersect(g, c)) return false;
    if (shape->InputsContain(g, c)) return true;
    PushCofactor(g, c);
    return false;
  };
  if (cubes != nullptr) {
    for (uint32_t k : *cubes) {
      if (visit(k)) return true;
    }
    return false;
  }
  for (uint32_t k = 0; k < from.Size(); ++k) {
    if (visit(k)) return true;
  }
  return false;
}

InputStack::Scan InputStack::Analyze(std::size_t base, uint32_t count) {
  Scan scan;
  // Kept as offsets, not pointers, because this resize or that of a later scan can move the
  // storage.
  scan.zeros = sideTop;
  scan.ones = sideTop + width;
  sideTop += 2 * width;
  if (side.size() < sideTop) side.resize(sideTop * 2);
  uint64_t* zeros = side.data() + scan.zeros;
  uint64_t* ones = side.data() + scan.ones;
  for (uint32_t w = 0; w < width; ++w) zeros[w] = ones[w] = 0;
  for (uint32_t k = 0; k < count; ++k) {
    const uint64_t* cube = At(base + static_cast<std::size_t>(k) * width);
    uint64_t any = 0;
    for (uint32_t w = 0; w < width; ++w) {
      const uint64_t z = ZeroLiterals(cube[w]);
      const uint64_t o = OneLiterals(cube[w]);
      zeros[w] |= z;
      ones[w] |= o;
      any |= z | o;
    }
    // A cube without literals covers everything. The masks are then incomplete and binate is
    // unset, so only `universal` may be used.
    if (any == 0) {
      scan.universal = true;
      return scan;
    }
  }
  for (uint32_t w = 0; w < width; ++w) {
    if ((zeros[w] & ones[w]) != 0) scan.binate = true;
  }
  return scan;
}

// An input is unate when its literals all have one polarity. On the half where they are false,
// every cube with such a literal vanishes, so the rest must cover everything alone and the dropped
// cubes cannot matter. The run is compacted in place; the scan then describes the old run, and
// inputs may have become unate.
uint32_t InputStack::DropUnate(std::size_t base, uint32_t count, const Scan& scan) {
  const uint64_t* zeros = side.data() + scan.zeros;
  const uint64_t* ones = side.data() + scan.ones;
  uint32_t n = 0;
  for (uint32_t k = 0; k < count; ++k) {
    uint64_t* cube = At(base + static_cast<std::size_t>(k) * width);
    bool keep = true;
    for (uint32_t w = 0; w < width && keep; ++w) {
      const uint64_t unate = (zeros[w] | ones[w]) & ~(zeros[w] & ones[w]);
      if ((LiteralBits(cube[w], shape->low[w]) & unate) != 0) keep = false;
    }
    if (!keep) continue;
    if (n != k) {
      uint64_t* to = At(base + static_cast<std::size_t>(n) * width);
      for (uint32_t w = 0; w < width; ++w) to[w] = cube[w];
    }
    ++n;
  }
  return n;
}

// Picks the binate input with the most literals, the lowest on a tie. Without a binate input it
// returns 0, which means nothing, so test scan.binate first.
uint32_t InputStack::SplitVariable(std::size_t base, uint32_t count, const Scan& scan) {
  const uint64_t* zeros = side.data() + scan.zeros;
  const uint64_t* ones = side.data() + scan.ones;
  for (uint32_t k = 0; k < count; ++k) {
    const uint64_t* cube = At(base + static_cast<std::size_t>(k) * width);
    for (uint32_t w = 0; w < width; ++w) {
      ForEachBit(LiteralBits(cube[w], shape->low[w]) & zeros[w] & ones[w],
                 [&](uint32_t bit) { ++counts[w * 32 + bit / 2]; });
    }
  }
  uint32_t best = 0;
  uint32_t bestCount = 0;
  for (uint32_t w = 0; w < width; ++w) {
    ForEachBit(zeros[w] & ones[w], [&](uint32_t bit) {
      const uint32_t var = w * 32 + bit / 2;
      if (counts[var] > bestCount) {
        bestCount = counts[var];
        best = var;
      }
      // Cleared as it is read, because the next call and Groups both expect zeros.
      counts[var] = 0;
    });
  }
  return best;
}

// Drops the cubes that exclude the value and raises var to 11 in the others. For var 33 and value
// 1, w is 1, bit is 1 << 3 and both is 3 << 2.
uint32_t InputStack::PushCofactor(std::size_t base, uint32_t count, uint32_t var, uint32_t value) {
  const uint32_t w = var / 32;
  const uint64_t bit = 1ULL << (2 * (var % 32) + value);
  const uint64_t both = 3ULL << (2 * (var % 32));
  Reserve(top + static_cast<std::size_t>(count) * width);
  uint32_t n = 0;
  for (uint32_t k = 0; k < count; ++k) {
    const uint64_t* cube = At(base + static_cast<std::size_t>(k) * width);
    if ((cube[w] & bit) == 0) continue;
    uint64_t* out = At(top);
    for (uint32_t x = 0; x < width; ++x) out[x] = cube[x];
    out[w] |= both;
    top += width;
    ++n;
  }
  return n;
}

// A cube with n literals covers 2^-n of the space. Literal counts 1, 2 and 3 give at most 0.875,
// so some point stays uncovered. False proves nothing, since cubes may overlap.
bool InputStack::TooSmall(std::size_t base, uint32_t count) const {
  double sum = 0;
  for (uint32_t k = 0; k < count; ++k) {
    const uint64_t* cube = At(base + static_cast<std::size_t>(k) * width);
    int literals = 0;
    for (uint32_t w = 0; w < width; ++w) literals += static_cast<int>(CountBits(LiteralBits(cube[w], shape->low[w])));
    sum += std::ldexp(1.0, -literals);
    if (sum >= 1.0) return false;
  }
  return true;
}

// On false the list is cut short and must not be given to Table.
bool InputStack::HasFewInputs(const Scan& scan, FewInputs& few) const {
  few.count = 0;
  for (uint32_t w = 0; w < width; ++w) {
    uint64_t bits = side[scan.zeros + w] | side[scan.ones + w];
    for (; bits != 0; bits &= bits - 1) {
      if (few.count == kTableInputs) return false;
      few.inputs[few.count++] = w * 32 + static_cast<uint32_t>(__builtin_ctzll(bits)) / 2;
    }
  }
  return true;
}

// Bit p of mask j is bit j of p, so each bit of a table stands for one assignment of the listed
// inputs.
uint64_t InputStack::Ones(uint32_t j) {
  static constexpr uint64_t kOnes[kTableInputs] = {0xAAAAAAAAAAAAAAAAULL, 0xCCCCCCCCCCCCCCCCULL, 0xF0F0F0F0F0F0F0F0ULL,
                                                   0xFF00FF00FF00FF00ULL, 0xFFFF0000FFFF0000ULL, 0xFFFFFFFF00000000ULL};
  return kOnes[j];
}

// Ors the truth tables of the cubes; all ones means they cover everything. A 1 at input 0 with a 0
// at input 1 gives 0x2222222222222222. With fewer inputs the pattern repeats, so the test still
// holds.
uint64_t InputStack::Table(std::size_t base, uint32_t count, const FewInputs& few) const {
  uint64_t table = 0;
  for (uint32_t k = 0; k < count && table != ~0ULL; ++k) {
    const uint64_t* cube = At(base + static_cast<std::size_t>(k) * width);
    uint64_t points = ~0ULL;
    for (uint32_t j = 0; j < few.count; ++j) {
      const uint32_t i = few.inputs[j];
      const uint64_t part = cube[i / 32] >> (2 * (i % 32)) & 3;
      if (part == 1) points &= ~Ones(j);
      if (part == 2) points &= Ones(j);
    }
    table |= points;
  }
  return table;
}

// Joins inputs that share a cube, so that different groups have no input in common and can be
// tested apart: the run covers everything only if one group does. Cubes ab, bc and d get groups 0,
// 0 and 1. Each cube needs a literal, or `first` stays UINT32_MAX and root reads out of range.
uint32_t InputStack::Groups(std::size_t base, uint32_t count, const Scan& scan, std::vector<uint32_t>& group) {
  parent.resize(shape->inputs);
  for (uint32_t w = 0; w < width; ++w) {
    ForEachBit(side[scan.zeros + w] | side[scan.ones + w], [&](uint32_t bit) {
      const uint32_t i = w * 32 + bit / 2;
      parent[i] = i;
    });
  }
  const auto root = [&](uint32_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  group.resize(count);
  for (uint32_t k = 0; k < count; ++k) {
    const uint64_t* cube = At(base + static_cast<std::size_t>(k) * width);
    uint32_t first = UINT32_MAX;
    for (uint32_t w = 0; w < width; ++w) {
      ForEachBit(LiteralBits(cube[w], shape->low[w]), [&](uint32_t bit) {
        const uint32_t i = root(w * 32 + bit / 2);
        if (first == UINT32_MAX) {
          first = i;
        } else if (i != first) {
          // The other root goes below `first`, which thus remains a root for the rest of this
          // cube.
          parent[i] = first;
        }
      });
    }
    group[k] = first;
  }
  // Number the groups by their roots, in the order their first cubes come.
  uint32_t groups = 0;
  std::vector<uint32_t>& number = counts;  // zero outside a call of SplitVariable
  for (uint32_t k = 0; k < count; ++k) {
    const uint32_t r = root(group[k]);
    // Numbers are stored plus one, so that 0 can mark a root not yet numbered.
    if (number[r] == 0) number[r] = ++groups;
    group[k] = number[r] - 1;
  }
  for (uint32_t k = 0; k < count; ++k) {
    const uint64_t* cube = At(base + static_cast<std::size_t>(k) * width);
    for (uint32_t w = 0; w < width; ++w) {
      ForEachBit(LiteralBits(cube[w], shape->low[w]), [&](uint32_t bit) { number[root(w * 32 + bit / 2)] = 0; });
    }
  }
  return groups;
}

// Space for all `count` cubes is reserved up front, so no growth is needed while copying.
uint32_t InputStack::PushGroup(std::size_t base, uint32_t count, const std::vector<uint32_t>& group, uint32_t g) {
  Reserve(top + static_cast<std::size_t>(count) * width);
  uint32_t n = 0;
  for (uint32_t k = 0; k < count; ++k) {
    if (group[k] != g) continue;
    const uint64_t* cube = At(base + static_cast<std::size_t>(k) * width);
    std::copy_n(cube, width, At(top));
    top += width;
    ++n;
  }
  return n;
}

}  // namespace mirewick::minimize
