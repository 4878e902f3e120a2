// Reduction: each cube shrinks to the smallest cube containing the part of it that nothing else
// covers. Per output, that part is the cube's input part intersected with the complement of the
// other cubes' cofactor by it; the smallest cube containing a complement comes from the unate
// recursion without building the complement: split on the most binate input and take the
// supercube of the two halves. A unate cover's complement is contained in the cube that holds
// the opposite of each single-literal cube of the cover, and is that cube's supercube.
#include <algorithm>
#include <numeric>

#include "engine/minimize/input_stack.h"
#include "engine/minimize/steps.h"

namespace mirewick::minimize {

namespace {

class CubeReducer {
 public:
  explicit CubeReducer(const CubeShape& s) : shape(s), stack(s), result(s.words) {}

  // Reduces `c` against the cubes of `a` flagged in `live` (other than the one at `self`) and
  // `b`; false when nothing of `c` is left.
  bool Reduce(uint64_t* c, const uint64_t* self, const Cover& a, const std::vector<char>* live, const Cover& b,
              const OutputIndex& aIndex, const OutputIndex& bIndex);

 private:
  // The smallest cube containing the complement of the `count` cubes at `base`, written to the
  // scratch at `out`; false when the complement is empty.
  bool Sccc(std::size_t base, uint32_t count, std::size_t out);

  uint64_t* Scratch(std::size_t offset) { return scratch.data() + offset; }

  const CubeShape& shape;
  InputStack stack;
  CofactorSource aSource, bSource;
  std::vector<uint64_t> result;
  std::vector<uint64_t> scratch;
};

bool CubeReducer::Sccc(std::size_t base, uint32_t count, std::size_t out) {
  const uint32_t width = shape.inWords;
  if (scratch.size() < out + 3 * width) scratch.resize((out + 3 * width) * 2);
  if (count == 0) {
    std::copy_n(shape.full.begin(), width, Scratch(out));
    return true;
  }
  const std::size_t sideBase = stack.SideTop();
  const InputStack::Scan scan = stack.Analyze(base, count);
  if (scan.universal) {
    stack.PopSide(sideBase);
    return false;
  }
  if (!scan.binate) {
    stack.PopSide(sideBase);
    uint64_t* r = Scratch(out);
    std::copy_n(shape.full.begin(), width, r);
    for (uint32_t k = 0; k < count; ++k) {
      const uint64_t* cube = stack.At(base + static_cast<std::size_t>(k) * width);
      uint32_t literals = 0;
      for (uint32_t w = 0; w < width; ++w) literals += CountBits(LiteralBits(cube[w], shape.low[w]));
      if (literals != 1) continue;
      // The complement never takes this cube's one literal: keep the other value only.
      for (uint32_t w = 0; w < width; ++w) r[w] &= ~cube[w] | (shape.full[w] & ~(LiteralBits(cube[w], shape.low[w]) * 3));
    }
    return true;
  }
  InputStack::FewInputs few;
  if (stack.HasFewInputs(scan, few)) {
    stack.PopSide(sideBase);
    // The points the cubes leave out, and the smallest cube holding them all.
    const uint64_t outside = ~stack.Table(base, count, few);
    if (outside == 0) return false;
    uint64_t* r = Scratch(out);
    std::copy_n(shape.full.begin(), width, r);
    for (uint32_t j = 0; j < few.count; ++j) {
      const uint32_t i = few.inputs[j];
      const uint64_t zero = (outside & ~InputStack::Ones(j)) != 0 ? 1 : 0;
      const uint64_t one = (outside & InputStack::Ones(j)) != 0 ? 2 : 0;
      r[i / 32] &= ~((3ULL & ~(zero | one)) << (2 * (i % 32)));
    }
    return true;
  }
  const uint32_t var = stack.SplitVariable(base, count, scan);
  stack.PopSide(sideBase);
  const std::size_t top = stack.Top();
  bool found[2];
  for (uint32_t value = 0; value < 2; ++value) {
    const uint32_t n = stack.PushCofactor(base, count, var, value);
    found[value] = Sccc(top, n, out + (1 + value) * width);
    stack.Pop(top);
  }
  if (!found[0] && !found[1]) return false;
  uint64_t* r = Scratch(out);
  const uint64_t* r0 = Scratch(out + width);
  const uint64_t* r1 = Scratch(out + 2 * width);
  const uint32_t w = var / 32;
  const uint64_t pair = 3ULL << (2 * (var % 32));
  if (found[0] && found[1]) {
    for (uint32_t x = 0; x < width; ++x) r[x] = r0[x] | r1[x];
  } else {
    const uint64_t* half = found[0] ? r0 : r1;
    for (uint32_t x = 0; x < width; ++x) r[x] = half[x];
    r[w] = (r[w] & ~pair) | (1ULL << (2 * (var % 32) + (found[0] ? 0 : 1)));
  }
  return true;
}

bool CubeReducer::Reduce(uint64_t* c, const uint64_t* self, const Cover& a, const std::vector<char>* live,
                         const Cover& b, const OutputIndex& aIndex, const OutputIndex& bIndex) {
  const uint32_t in = shape.inWords;
  std::fill(result.begin(), result.end(), 0);
  aSource.Prepare(c, a, live, self, &aIndex);
  bSource.Prepare(c, b, nullptr, nullptr, &bIndex);
  bool any = false;
  for (uint32_t w = in; w < shape.words; ++w) {
    ForEachBit(c[w], [&](uint32_t bit) {
      const uint32_t o = (w - in) * 64 + bit;
      const std::size_t base = stack.Top();
      if (!stack.PushOutputCofactors(c, o, a, live, self, aSource.At(o)) &&
          !stack.PushOutputCofactors(c, o, b, nullptr, nullptr, bSource.At(o))) {
        const uint32_t count = static_cast<uint32_t>((stack.Top() - base) / in);
        if (Sccc(base, count, 0)) {
          const uint64_t* part = Scratch(0);
          for (uint32_t x = 0; x < in; ++x) result[x] |= c[x] & part[x];
          result[w] |= 1ULL << bit;
          any = true;
        }
      }
      stack.Pop(base);
    });
  }
  if (any) std::copy(result.begin(), result.end(), c);
  return any;
}

// The largest cube first, then the others by their distance from it, farthest first: cubes
// far from the large one give up the least to it, so they are settled before it grows again.
std::vector<uint32_t> ReductionOrder(const Cover& F) {
  const CubeShape& shape = F.Shape();
  std::vector<uint32_t> order(F.Size());
  std::iota(order.begin(), order.end(), 0);
  if (F.Empty()) return order;
  uint32_t largest = 0;
  uint64_t largestSize = 0;
  for (uint32_t k = 0; k < F.Size(); ++k) {
    const uint64_t size = (static_cast<uint64_t>(shape.inputs - shape.InputLiterals(F[k])) << 20) + shape.OutputCount(F[k]);
    if (size > largestSize) {
      largestSize = size;
      largest = k;
    }
  }
  std::vector<uint32_t> distance(F.Size());
  for (uint32_t k = 0; k < F.Size(); ++k) {
    distance[k] = k == largest ? UINT32_MAX : shape.InputDistance(F[largest], F[k]) * 2 + (shape.OutputsIntersect(F[largest], F[k]) ? 0 : 1);
  }
  std::stable_sort(order.begin(), order.end(), [&](uint32_t x, uint32_t y) { return distance[x] > distance[y]; });
  return order;
}

}  // namespace

void Reduce(Cover& F, const Cover& D, std::vector<char>* unchanged) {
  const CubeShape& shape = F.Shape();
  CubeReducer reducer(shape);
  std::vector<uint64_t> before(shape.words);
  std::vector<char> same(F.Size(), 1);
  std::vector<char> live(F.Size(), 1);
  const OutputIndex fIndex(F);
  const OutputIndex dIndex(D);
  for (uint32_t k : ReductionOrder(F)) {
    std::copy_n(F[k], shape.words, before.data());
    if (!reducer.Reduce(F[k], F[k], F, &live, D, fIndex, dIndex)) live[k] = 0;
    same[k] = std::equal(before.begin(), before.end(), F[k]);
  }
  F.Keep(live);
  if (unchanged != nullptr) {
    unchanged->clear();
    for (uint32_t k = 0; k < live.size(); ++k) {
      if (live[k]) unchanged->push_back(same[k]);
    }
  }
}

Cover ReduceEach(const Cover& F, const Cover& D) {
  const CubeShape& shape = F.Shape();
  CubeReducer reducer(shape);
  const OutputIndex fIndex(F);
  const OutputIndex dIndex(D);
  Cover reduced = F;
  std::vector<char> kept(F.Size(), 0);
  for (uint32_t k = 0; k < F.Size(); ++k) kept[k] = reducer.Reduce(reduced[k], F[k], F, nullptr, D, fIndex, dIndex);
  reduced.Keep(kept);
  return reduced;
}

}  // namespace mirewick::minimize
