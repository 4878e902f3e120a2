// Expansion of cubes into primes against the OFF-set.
//
// A cube stays disjoint from an OFF cube r as long as one part in which they conflict stays
// lowered. Each round first lowers for good the parts that are the only conflict with some r,
// then raises the cube towards the nearest other cube of F that it can swallow whole without
// meeting R; when none is left, the input parts still free are raised except a small set (chosen
// greedily) that keeps every OFF cube out. Output parts are raised only to swallow cubes.
#include <algorithm>
#include <numeric>

#include "engine/minimize/steps.h"

namespace mirewick::minimize {

namespace {

class CubeExpander {
 public:
  CubeExpander(const CubeShape& s, const Cover& offSet)
      : shape(s), R(offSet), free(s.words), raised(s.words), votes(s.inputs, 0) {
    for (uint32_t k = 0; k < R.Size(); ++k) {
      if (shape.Intersect(shape.full.data(), R[k])) proper.push_back(k);
    }
  }

  // Expands `c` (a cube of F at position `self`); the cubes of F flagged in `gone` are ignored.
  void Expand(uint64_t* c, const Cover& F, const std::vector<char>& gone, uint32_t self, bool inputsOnly);

 private:
  // True when some part was lowered, which is all that can take OFF cubes out of reach.
  bool LowerEssentialParts(const uint64_t* c);
  void KeepActive(const uint64_t* c);
  void RaiseRest(uint64_t* c);

  const CubeShape& shape;
  const Cover& R;
  std::vector<uint64_t> free;    // the parts that may still be raised
  std::vector<uint64_t> raised;  // scratch: c raised by a candidate
  std::vector<uint32_t> proper;  // OFF cubes that any cube may meet: those that are not empty
  std::vector<uint32_t> active;  // OFF cubes that raising the free parts could still meet
  std::vector<uint32_t> candidates;
  std::vector<std::pair<uint32_t, uint32_t>> reachable;  // (parts to raise, cube)
  std::vector<std::pair<uint32_t, uint32_t>> near;  // (parts to raise, cube), nearest first
  std::vector<char> dead;  // cubes of F that meet R together with c
  std::vector<uint32_t> votes;
  static constexpr std::size_t kLookahead = 8;
};

bool CubeExpander::LowerEssentialParts(const uint64_t* c) {
  const uint32_t in = shape.inWords;
  uint64_t lowered = 0;
  for (uint32_t k : active) {
    const uint64_t* r = R[k];
    uint32_t conflicts = 0;
    uint32_t where = 0;
    uint64_t mask = 0;
    for (uint32_t w = 0; w < in && conflicts < 2; ++w) {
      const uint64_t x = c[w] & r[w];
      const uint64_t bits = ~(x | (x >> 1)) & shape.low[w];
      if (bits == 0) continue;
      conflicts += (bits & (bits - 1)) != 0 ? 2 : 1;
      where = w;
      mask = bits | (bits << 1);
    }
    if (conflicts >= 2) continue;
    if (!shape.OutputsIntersect(c, r)) {
      if (conflicts == 1) continue;
      for (uint32_t w = in; w < shape.words; ++w) {
        lowered |= free[w] & r[w];
        free[w] &= ~r[w];
      }
    } else if (conflicts == 1) {
      lowered |= free[where] & mask;
      free[where] &= ~mask;
    }
  }
  return lowered != 0;
}

void CubeExpander::KeepActive(const uint64_t* c) {
  for (uint32_t w = 0; w < shape.words; ++w) raised[w] = c[w] | free[w];
  std::size_t n = 0;
  for (uint32_t k : active) {
    if (shape.Intersect(raised.data(), R[k])) active[n++] = k;
  }
  active.resize(n);
}

void CubeExpander::RaiseRest(uint64_t* c) {
  // OFF cubes kept out by the output part stay out, since outputs are not raised here. For the
  // others one conflicting input must stay lowered: pick inputs by how many cubes they keep out.
  const uint32_t in = shape.inWords;
  std::size_t n = 0;
  for (uint32_t k : active) {
    if (shape.OutputsIntersect(c, R[k])) active[n++] = k;
  }
  active.resize(n);
  std::vector<uint64_t> lowered(in, 0);
  while (!active.empty()) {
    for (uint32_t k : active) {
      const uint64_t* r = R[k];
      for (uint32_t w = 0; w < in; ++w) {
        const uint64_t x = c[w] & r[w];
        ForEachBit(~(x | (x >> 1)) & shape.low[w], [&](uint32_t bit) { ++votes[w * 32 + bit / 2]; });
      }
    }
    uint32_t best = 0;
    for (uint32_t i = 1; i < shape.inputs; ++i) {
      if (votes[i] > votes[best]) best = i;
    }
    std::fill(votes.begin(), votes.end(), 0);
    const uint32_t w = best / 32;
    const uint64_t pair = 3ULL << (2 * (best % 32));
    lowered[w] |= pair;
    n = 0;
    for (uint32_t k : active) {
      const uint64_t x = c[w] & R[k][w] & pair;
      if (x != 0) active[n++] = k;  // still not kept out by `best`
    }
    active.resize(n);
  }
  for (uint32_t w = 0; w < in; ++w) c[w] |= free[w] & ~lowered[w];
  // Then every free output that no OFF cube meeting the raised inputs holds: a cube at more
  // outputs lets irredundant drop others, and the final sparse step lowers what stays unused.
  bool anyFree = false;
  for (uint32_t w = in; w < shape.words; ++w) anyFree = anyFree || free[w] != 0;
  if (!anyFree) return;
  std::vector<uint64_t> blocked(shape.words, 0);
  for (uint32_t k = 0; k < R.Size(); ++k) {
    if (!shape.InputsIntersect(c, R[k])) continue;
    for (uint32_t w = in; w < shape.words; ++w) blocked[w] |= R[k][w];
  }
  for (uint32_t w = in; w < shape.words; ++w) c[w] |= free[w] & ~blocked[w];
}

void CubeExpander::Expand(uint64_t* c, const Cover& F, const std::vector<char>& gone, uint32_t self,
                          bool inputsOnly) {
  const uint32_t words = shape.words;
  for (uint32_t w = 0; w < words; ++w) free[w] = shape.full[w] & ~c[w];
  if (inputsOnly) {
    for (uint32_t w = shape.inWords; w < words; ++w) free[w] = 0;
  }
  // Raised by all of its free parts, c is the universal cube, or with inputsOnly the universal
  // input part at c's outputs.
  active = proper;
  if (inputsOnly) {
    std::size_t n = 0;
    for (uint32_t k : active) {
      if (shape.OutputsIntersect(c, R[k])) active[n++] = k;
    }
    active.resize(n);
  }
  candidates.clear();
  dead.assign(F.Size(), 0);
  for (uint32_t j = 0; j < F.Size(); ++j) {
    if (j != self && !gone[j]) candidates.push_back(j);
  }
  for (;;) {
    // Raising c towards a cube of F takes only free parts, so c with its free parts stays the
    // same cube, and the OFF cubes it meets the same, until a part is lowered.
    if (LowerEssentialParts(c)) KeepActive(c);
    if (active.empty()) {
      for (uint32_t w = 0; w < words; ++w) c[w] |= free[w];
      return;
    }
    // A cube stays out of reach once it needs a lowered part, or is inside c, or meets R with c:
    // all three only grow, so such cubes leave the candidates for good.
    std::size_t n = 0;
    reachable.clear();
    for (uint32_t j : candidates) {
      const uint64_t* d = F[j];
      uint32_t need = 0;
      bool blocked = false;
      for (uint32_t w = 0; w < words && !blocked; ++w) {
        const uint64_t bits = d[w] & ~c[w];
        blocked = (bits & ~free[w]) != 0;
        need += CountBits(bits);
      }
      if (blocked || need == 0) continue;
      candidates[n++] = j;
      reachable.push_back({need, j});
    }
    candidates.resize(n);
    // The feasible ones among the nearest: the few that meet no active OFF cube with c.
    std::sort(reachable.begin(), reachable.end());
    near.clear();
    for (const auto& [need, j] : reachable) {
      if (near.size() == kLookahead) break;
      const uint64_t* d = F[j];
      for (uint32_t w = 0; w < words; ++w) raised[w] = c[w] | d[w];
      bool feasible = true;
      for (uint32_t k : active) {
        if (shape.Intersect(raised.data(), R[k])) {
          feasible = false;
          break;
        }
      }
      if (feasible) {
        near.push_back({need, j});
      } else {
        dead[j] = 1;
      }
    }
    n = 0;
    for (uint32_t j : candidates) {
      if (!dead[j]) candidates[n++] = j;
    }
    candidates.resize(n);
    if (near.empty()) break;
    // Of those, the one whose supercube with c swallows the most other candidates (the nearest
    // among equals); what it swallows is feasible with it. A candidate needing more parts than d
    // cannot lie in c raised by d, and `reachable` is sorted by the parts needed.
    uint32_t best = near[0].second;
    uint32_t bestSwallowed = 0;
    for (const auto& [needed, j] : near) {
      const uint64_t* d = F[j];
      for (uint32_t w = 0; w < words; ++w) raised[w] = c[w] | d[w];
      uint32_t swallowed = 0;
      for (const auto& [need, e] : reachable) {
        if (need > needed) break;
        swallowed += shape.Contains(raised.data(), F[e]) ? 1 : 0;
      }
      if (swallowed > bestSwallowed) {
        bestSwallowed = swallowed;
        best = j;
      }
    }
    const uint64_t* d = F[best];
    for (uint32_t w = 0; w < words; ++w) {
      c[w] |= d[w];
      free[w] &= ~c[w];
    }
  }
  RaiseRest(c);
}

// Espresso-style order: cubes whose parts few others share come first, so that the cubes that
// are hardest to cover become primes before the common ones swallow their neighbours.
std::vector<uint32_t> ExpansionOrder(const Cover& F) {
  const CubeShape& shape = F.Shape();
  const uint32_t bits = shape.words * 64;
  std::vector<uint32_t> columns(bits, 0);
  for (uint32_t k = 0; k < F.Size(); ++k) {
    const uint64_t* c = F[k];
    for (uint32_t w = 0; w < shape.words; ++w) ForEachBit(c[w], [&](uint32_t b) { ++columns[w * 64 + b]; });
  }
  std::vector<uint64_t> weight(F.Size(), 0);
  for (uint32_t k = 0; k < F.Size(); ++k) {
    const uint64_t* c = F[k];
    for (uint32_t w = 0; w < shape.words; ++w) ForEachBit(c[w], [&](uint32_t b) { weight[k] += columns[w * 64 + b]; });
  }
  std::vector<uint32_t> order(F.Size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return weight[a] < weight[b]; });
  return order;
}

}  // namespace

void Expand(Cover& F, const Cover& R, bool inputsOnly, const std::vector<char>* prime) {
  const CubeShape& shape = F.Shape();
  CubeExpander expander(shape, R);
  std::vector<char> gone(F.Size(), 0);
  for (uint32_t k : ExpansionOrder(F)) {
    if (gone[k]) continue;
    uint64_t* c = F[k];
    if (prime == nullptr || !(*prime)[k]) expander.Expand(c, F, gone, k, inputsOnly);
    for (uint32_t j = 0; j < F.Size(); ++j) {
      if (j != k && !gone[j] && shape.Contains(c, F[j])) gone[j] = 1;
    }
  }
  for (char& g : gone) g = !g;
  F.Keep(gone);
}

Cover ExpandTowardsEachOther(const Cover& G, const Cover& R) {
  const CubeShape& shape = G.Shape();
  CubeExpander expander(shape, R);
  const std::vector<char> none(G.Size(), 0);
  std::vector<uint64_t> cube(shape.words);
  Cover primes(shape);
  for (uint32_t k = 0; k < G.Size(); ++k) {
    std::copy_n(G[k], shape.words, cube.data());
    expander.Expand(cube.data(), G, none, k, false);
    uint32_t inside = 0;
    for (uint32_t j = 0; j < G.Size() && inside < 2; ++j) {
      if (shape.Contains(cube.data(), G[j])) ++inside;
    }
    if (inside >= 2) primes.Append(cube.data());
  }
  primes.RemoveContained();
  return primes;
}

}  // namespace mirewick::minimize
