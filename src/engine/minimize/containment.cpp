/*
 * Decides cube containment by a tautology check per output. Covered walks the output bits of the
 * cube, CoveredAt pushes the cofactors for one output onto the shared stack, and Tautology shrinks
 * or splits that block recursively. The levels share one stack, so each pops back to the mark it
 * took before pushing.
 */
#include "engine/minimize/containment.h"

namespace mirewick::minimize {

bool Containment::CoveredAt(const uint64_t* c, uint32_t o, const Cover& a, const std::vector<char>* live,
                            const uint64_t* skip, const Cover* b, const OutputIndex* aIndex,
                            const OutputIndex* bIndex) {
  return CoveredAt(c, o, a, live, skip, b, aIndex != nullptr ? &aIndex->At(o) : nullptr,
                   bIndex != nullptr ? &bIndex->At(o) : nullptr);
}

bool Containment::CoveredAt(const uint64_t* c, uint32_t o, const Cover& a, const std::vector<char>* live,
                            const uint64_t* skip, const Cover* b, const std::vector<uint32_t>* aCubes,
                            const std::vector<uint32_t>* bCubes) {
  const std::size_t base = stack.Top();
  // A push that returns true settles the answer by itself, so the second cover and the tautology
  // check are skipped; the Pop below clears whatever was pushed by then.
  bool covered = stack.PushOutputCofactors(c, o, a, live, skip, aCubes) ||
                 (b != nullptr && stack.PushOutputCofactors(c, o, *b, nullptr, nullptr, bCubes));
  if (!covered) {
    const uint32_t count = static_cast<uint32_t>((stack.Top() - base) / stack.Width());
    covered = Tautology(base, count, 0);
  }
  stack.Pop(base);
  return covered;
}

bool Containment::Covered(const uint64_t* c, const Cover& a, const std::vector<char>* live, const uint64_t* skip,
                          const Cover* b, const OutputIndex* aIndex, const OutputIndex* bIndex) {
  // The sources are prepared once per cube and then serve every output in the loop.
  aSource.Prepare(c, a, live, skip, aIndex);
  if (b != nullptr) bSource.Prepare(c, *b, nullptr, nullptr, bIndex);
  for (uint32_t w = shape->inWords; w < shape->words; ++w) {
    uint64_t bits = c[w];
    while (bits != 0) {
      const uint32_t o = (w - shape->inWords) * 64 + static_cast<uint32_t>(__builtin_ctzll(bits));
      bits &= bits - 1;
      if (!CoveredAt(c, o, a, live, skip, b, aSource.At(o), b != nullptr ? bSource.At(o) : nullptr)) return false;
    }
  }
  return true;
}

bool Containment::Tautology(std::size_t base, uint32_t count, uint32_t depth) {
  for (;;) {
    if (count == 0) return false;
    const std::size_t sideBase = stack.SideTop();
    const InputStack::Scan scan = stack.Analyze(base, count);
    // A unate set of cubes is a tautology only if it holds the universal cube, so without binate
    // inputs the scan alone decides.
    if (scan.universal || !scan.binate) {
      stack.PopSide(sideBase);
      return scan.universal;
    }
    // Dropping cubes can leave further inputs unate, so the smaller set is scanned again from the
    // start.
    const uint32_t kept = stack.DropUnate(base, count, scan);
    if (kept < count) {
      stack.PopSide(sideBase);
      count = kept;
      continue;
    }
    if (stack.TooSmall(base, count)) {
      stack.PopSide(sideBase);
      return false;
    }
    InputStack::FewInputs few;
    if (stack.HasFewInputs(scan, few)) {
      stack.PopSide(sideBase);
      return stack.Table(base, count, few) == ~0ULL;
    }
    // Groups are looked for where the cofactors of a check start; deeper down the search costs
    // more than it finds.
    const uint32_t groups = splitGroups && depth == 0 ? stack.Groups(base, count, scan, group) : 1;
    if (groups > 1) {
      stack.PopSide(sideBase);
      const std::size_t top = stack.Top();
      // Groups share no inputs, so a point missed by every group can be put together from one
      // missed point of each; one tautologous group is therefore both enough and necessary.
      for (uint32_t g = 0; g < groups; ++g) {
        const uint32_t n = stack.PushGroup(base, count, group, g);
        const bool taut = Tautology(top, n, depth + 1);
        stack.Pop(top);
        if (taut) return true;
      }
      return false;
    }
    const uint32_t var = stack.SplitVariable(base, count, scan);
    stack.PopSide(sideBase);
    const std::size_t top = stack.Top();
    // Both cofactors must be tautologies. They are pushed above the parent's cubes, which stay
    // intact for the second value.
    for (uint32_t value = 0; value < 2; ++value) {
      const uint32_t n = stack.PushCofactor(base, count, var, value);
      const bool taut = Tautology(top, n, depth + 1);
      stack.Pop(top);
      if (!taut) return false;
    }
    return true;
  }
}

}  // namespace mirewick::minimize
