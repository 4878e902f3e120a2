/*
 * Complements a sum-of-products cover by recursive splitting on cubes packed into 64-bit words.
 * Complement packs the input at offset 0 of the words vector and starts CoverComplement, which
 * splits binate covers and passes unate ones to UnateComplement, where MatrixComplement recurses
 * on one-bit-per-column rows. Each level places its two subproblems above its own cubes, merges
 * their results higher still, and moves the merged block down to its base. CubeText then reads the
 * result from offset 0. Both stacks can be reallocated while they grow, so positions are passed
 * between levels as offsets rather than pointers.
 */
#include "complement/detail/packed_complement.h"

#include <algorithm>
#include <cstring>

#include "sopla/sopla.h"

namespace mirewick::detail {
namespace {

constexpr uint64_t kEven = 0x5555555555555555ULL;  // bit 2i of each input i

// The inputs holding the literal 0 (resp. 1) of a cube word, as bits 2i.
uint64_t ZeroLiterals(uint64_t w) { return w & ~(w >> 1) & kEven; }
// Each of the two tests needs the other bit of the pair clear, so a free input (11) and the
// padding past the last input (00) yield no literal. For w = 1101, input 0 is 01 and input 1 is
// 11: ZeroLiterals gives 0001 and OneLiterals gives 0.
uint64_t OneLiterals(uint64_t w) { return (w >> 1) & ~w & kEven; }

// Calls visit(bit) for every set bit of `bits`, lowest first.
template <class Visit>
void ForEachBit(uint64_t bits, Visit&& visit) {
  while (bits != 0) {
    // The count of trailing zeros is undefined for 0, which the loop condition excludes; the next
    // line then clears the bit just visited. For 10100 the visits are 2 and 4.
    visit(static_cast<uint32_t>(__builtin_ctzll(bits)));
    bits &= bits - 1;
  }
}

// Unwinds the recursion when a step's result passes the cube limit.
struct TooManyCubes {};

}  // namespace

// Complement gives each cube `width` words computed from the cover's input count, so a literal at
// a position beyond that count would be written outside its cube. A cover without cubes fits.
bool PackedComplement::Fits(const SoPLA& f) {
  return std::all_of(f.begin(), f.end(), [n = f.getInputs()](const Cube& c) { return c.getSize() == n; });
}

bool PackedComplement::Complement(const SoPLA& f, uint32_t maxCubes) {
  cubeLimit = maxCubes;
  inputs = f.getInputs();
  // At least one word per cube, so that a cover without inputs still has cubes that can be stored
  // and counted. 32 inputs need (64 + 63) / 64 = 1 word, 33 need (66 + 63) / 64 = 2.
  width = std::max<uint32_t>(1, (2 * inputs + 63) / 64);
  full.assign(width, 0);
  for (uint32_t i = 0; i < inputs; ++i) full[i / 32] |= 3ULL << (2 * (i % 32));
  if (counts.size() < inputs) counts.resize(inputs);
  // A run that ended in TooManyCubes unwound past the places that pop the side stack, so its top
  // may still be raised here.
  sideTop = 0;

  const uint32_t count = f.getCubeCount();
  Reserve(static_cast<std::size_t>(count) * width);
  std::size_t offset = 0;
  for (const Cube& cube : f) {
    uint64_t* cubeWords = At(offset);
    std::copy(full.begin(), full.end(), cubeWords);
    // A literal 0 rules out the value 1 (bit 2i+1), a literal 1 the value 0 (bit 2i).
    cube.forEachLiteral([cubeWords](uint32_t i, Literal literal) {
      cubeWords[i / 32] &= ~(1ULL << (2 * (i % 32) + (literal == Lit_0 ? 1 : 0)));
    });
    offset += width;
  }
  try {
    // The base cases of the recursion return their counts unchecked, for example a single cube
    // with many literals, so the final count is checked here once more.
    resultCount = Bounded(CoverComplement(0, count));
  } catch (const TooManyCubes&) {
    resultCount = 0;
    return false;
  }
  return true;
}

uint32_t PackedComplement::Bounded(uint32_t cubes) const {
  if (cubes > cubeLimit) throw TooManyCubes{};
  return cubes;
}

// Cube k lies k * width words from the start, where the outermost level left its result; k must be
// below CubeCount(), and the next Complement overwrites these words.
void PackedComplement::CubeText(uint32_t k, std::string& text) const {
  const uint64_t* cube = At(static_cast<std::size_t>(k) * width);
  text.resize(inputs);
  for (uint32_t i = 0; i < inputs; ++i) {
    const uint64_t value = (cube[i / 32] >> (2 * (i % 32))) & 3;
    text[i] = value == 1 ? '0' : value == 2 ? '1' : '-';
  }
}

// f' = c' + (xj' f0' + xj f1'), with the cube c of the literals common to all cubes of f
// factored out first.
uint32_t PackedComplement::CoverComplement(std::size_t base, uint32_t count) {
  // A cover without cubes is constant 0, so its complement is the single universal cube. It needs
  // room of its own, because base may be the very end of the stack.
  if (count == 0) {
    Reserve(base + width);
    std::copy(full.begin(), full.end(), At(base));
    return 1;
  }
  // One universal cube makes the cover constant 1, whose complement has no cubes. Without inputs
  // `full` is 0 and so is each packed cube, so such a cover ends here when it holds a cube.
  for (uint32_t k = 0; k < count; ++k) {
    if (std::equal(full.begin(), full.end(), At(base + static_cast<std::size_t>(k) * width))) return 0;
  }
  if (count == 1) return UnateComplement(base, count);

  const std::size_t common = PushSide(2 * width);  // common zeros, then common ones
  const int32_t j = SplitVariable(base, count, &side[common], &side[common + width]);
  if (j < 0) {
    // The common literals are dropped unused: the cubes have not been edited yet, and the unate
    // complement handles those literals itself.
    sideTop = common;
    return UnateComplement(base, count);
  }

  // Cofactor by the common cube: its inputs become don't-care in every cube.
  uint32_t commonLiterals = 0;
  for (uint32_t w = 0; w < width; ++w) {
    const uint64_t literals = side[common + w] | side[common + width + w];
    commonLiterals += static_cast<uint32_t>(__builtin_popcountll(literals));
    if (literals == 0) continue;
    // Sets both bits of each common input, turning 01 or 10 into 11. The factored-out literals
    // come back below as the cubes of c', from the masks kept on the side stack.
    for (uint32_t k = 0; k < count; ++k) At(base + static_cast<std::size_t>(k) * width)[w] |= literals | (literals << 1);
  }

  const uint32_t word = static_cast<uint32_t>(j) / 32;
  const uint64_t mayBe0 = 1ULL << (2 * (static_cast<uint32_t>(j) % 32));
  const uint64_t mayBe1 = mayBe0 << 1;
  // The cofactors go above the cover because both are copied from it; it must stay intact until
  // the second copy is made.
  const std::size_t cover1 = base + static_cast<std::size_t>(count) * width;
  Reserve(cover1 + static_cast<std::size_t>(count) * width);
  // A cube free at j has both bits set and so enters both cofactors; the edit frees j in the
  // copies, so neither complement holds a literal of j. For the cover 1-, 01 split on input 0,
  // this cofactor is the universal cube and r1 = 0. The other is -1 with complement -0, which
  // takes the literal 0 in the merge and gives 00.
  const uint32_t r1 = CoverComplement(cover1, CopyIf(base, count, cover1, word, mayBe1, true, {~0ULL, mayBe0 | mayBe1}));
  const std::size_t cover0 = cover1 + static_cast<std::size_t>(r1) * width;
  // The first complement replaced its cofactor in place and may be longer than it, so the second
  // cofactor starts after r1 cubes, not after `count`.
  Reserve(cover0 + static_cast<std::size_t>(count) * width);
  const uint32_t r0 = CoverComplement(cover0, CopyIf(base, count, cover0, word, mayBe0, true, {~0ULL, mayBe0 | mayBe1}));

  const std::size_t out = cover0 + static_cast<std::size_t>(r0) * width;
  // Either merge writes a cube of the two complements at most once, so r0 + r1 cubes plus one per
  // common literal is enough room. Reserving it all now keeps the copies below from needing to
  // grow the stack.
  Reserve(out + static_cast<std::size_t>(r0 + r1 + commonLiterals) * width);
  // What is left of f0' takes xj' (01), what is left of f1' takes xj (10).
  uint32_t merged = useContainment
                        ? MergeContained(cover0, r0, cover1, r1, out, word, {~mayBe1, 0}, {~mayBe0, 0})
                        : MergeEqual(cover0, r0, cover1, r1, out, word, {~mayBe1, 0}, {~mayBe0, 0});
  // c' by De Morgan: one cube per common literal, in input order, holding its opposite.
  for (uint32_t w = 0; w < width; ++w) {
    // A common 0 at input i gives bit 2i and a common 1 gives bit 2i+1; clearing that bit in the
    // universal cube leaves the opposite literal. A common 0 at input 2 clears bit 4, leaving 10,
    // which is '1'.
    ForEachBit(side[common + w] | (side[common + width + w] << 1), [&](uint32_t bit) {
      uint64_t* cube = At(out + static_cast<std::size_t>(merged++) * width);
      std::copy(full.begin(), full.end(), cube);
      cube[w] &= ~(1ULL << bit);
    });
  }
  // The blocks can overlap: the result starts count + r1 + r0 cubes above base, but may hold r0 +
  // r1 + commonLiterals cubes, and there can be more common literals than cubes. Hence memmove
  // rather than memcpy.
  std::memmove(At(base), At(out), static_cast<std::size_t>(merged) * width * sizeof(uint64_t));
  sideTop = common;
  return Bounded(merged);
}

int32_t PackedComplement::SplitVariable(std::size_t base, uint32_t count, uint64_t* commonZeros,
                                        uint64_t* commonOnes) {
  int32_t best = -1;
  uint32_t bestCount = 0;
  for (uint32_t w = 0; w < width; ++w) {
    // The all-ones start values do not leak out: count is at least 2 here, and the first cube's
    // masks already confine both to literal bits.
    uint64_t allZero = ~0ULL, allOne = ~0ULL, anyZero = 0, anyOne = 0;
    for (uint32_t k = 0; k < count; ++k) {
      const uint64_t cube = At(base + static_cast<std::size_t>(k) * width)[w];
      const uint64_t zeros = ZeroLiterals(cube), ones = OneLiterals(cube);
      allZero &= zeros;
      allOne &= ones;
      anyZero |= zeros;
      anyOne |= ones;
    }
    commonZeros[w] = allZero;
    commonOnes[w] = allOne;
    const uint64_t binate = anyZero & anyOne;
    if (binate == 0) continue;
    // Only the binate inputs of this word are reset and counted; the other entries keep old
    // values, which the choice below does not read.
    ForEachBit(binate, [&](uint32_t bit) { counts[w * 32 + bit / 2] = 0; });
    for (uint32_t k = 0; k < count; ++k) {
      const uint64_t cube = At(base + static_cast<std::size_t>(k) * width)[w];
      ForEachBit((ZeroLiterals(cube) | OneLiterals(cube)) & binate, [&](uint32_t bit) { ++counts[w * 32 + bit / 2]; });
    }
    // The first binate input, replaced only by one with strictly more literals.
    ForEachBit(binate, [&](uint32_t bit) {
      const uint32_t i = w * 32 + bit / 2;
      if (best < 0 || counts[i] > bestCount) {
        best = static_cast<int32_t>(i);
        bestCount = counts[i];
      }
    });
  }
  return best;
}

// The complement of a unate cover through its personality matrix: a row per cube with bit 2i
// set where the cube has a literal; the complement's rows translate back with the opposite
// polarity of each input.
uint32_t PackedComplement::UnateComplement(std::size_t base, uint32_t count) {
  if (count == 0) {
    Reserve(base + width);
    std::copy(full.begin(), full.end(), At(base));
    return 1;
  }
  // The bit each input's complemented literal clears: bit 2i for a 0 in the cover, 2i+1 for a 1.
  const std::size_t clear = PushSide(width);
  // PushSide hands out words with whatever an earlier level left in them, and the loop below only
  // adds bits.
  std::fill(side.begin() + clear, side.begin() + clear + width, 0);
  for (uint32_t k = 0; k < count; ++k) {
    uint64_t* cube = At(base + static_cast<std::size_t>(k) * width);
    for (uint32_t w = 0; w < width; ++w) {
      const uint64_t zeros = ZeroLiterals(cube[w]), ones = OneLiterals(cube[w]);
      // The cover is unate, so an input gets at most one of its two bits here, and that bit
      // records its polarity for the way back. The next line overwrites the cube with its row,
      // after which the polarity is known only from this mask.
      side[clear + w] |= zeros | (ones << 1);
      cube[w] = zeros | ones;
    }
  }
  const uint32_t rows = MatrixComplement(base, count);
  for (uint32_t k = 0; k < rows; ++k) {
    uint64_t* row = At(base + static_cast<std::size_t>(k) * width);
    // Doubling a row's bits covers both bits of each of its columns, and the mask picks the one to
    // clear. For the cover 1-, -0 the mask is 0110 and the complement's only row is 0101: 1111 &
    // 0110 = 0110 is cleared from 1111, leaving 1001, which reads '0' at input 0 and '1' at input
    // 1.
    for (uint32_t w = 0; w < width; ++w) row[w] = full[w] & ~((row[w] | (row[w] << 1)) & side[clear + w]);
  }
  sideTop = clear;
  return rows;
}

uint32_t PackedComplement::MatrixComplement(std::size_t base, uint32_t count) {
  if (count == 0) {
    // The complement of the empty function: the universal cube, a row without columns.
    Reserve(base + width);
    std::fill(At(base), At(base) + width, 0);
    return 1;
  }
  for (uint32_t k = 0; k < count; ++k) {
    const uint64_t* row = At(base + static_cast<std::size_t>(k) * width);
    // A row without columns stands for the universal cube, so the complement is empty. Past this
    // check each row has a column, which SplitColumn and the single-row case rely on.
    if (std::all_of(row, row + width, [](uint64_t w) { return w == 0; })) return 0;
  }
  if (count == 1) {
    // De Morgan: one row per column of the single row.
    const std::size_t copy = PushSide(width);
    // The new rows are written over the old one, so its columns are read from a copy. The row 0101
    // becomes the two rows 0001 and 0100.
    std::copy(At(base), At(base) + width, side.begin() + copy);
    uint32_t rows = 0;
    for (uint32_t w = 0; w < width; ++w) rows += static_cast<uint32_t>(__builtin_popcountll(side[copy + w]));
    Reserve(base + static_cast<std::size_t>(rows) * width);
    std::fill(At(base), At(base) + static_cast<std::size_t>(rows) * width, 0);
    uint32_t k = 0;
    for (uint32_t w = 0; w < width; ++w) {
      ForEachBit(side[copy + w], [&](uint32_t bit) { At(base + static_cast<std::size_t>(k++) * width)[w] = 1ULL << bit; });
    }
    sideTop = copy;
    return rows;
  }

  // The chosen column occurs in at least one row, so the first subproblem loses a row and the
  // second loses a column; this is what ends the recursion.
  const uint32_t j = SplitColumn(base, count);
  const uint32_t word = j / 32;
  const uint64_t bit = 1ULL << (2 * (j % 32));
  const std::size_t matrix0 = base + static_cast<std::size_t>(count) * width;
  Reserve(matrix0 + static_cast<std::size_t>(count) * width);
  // With column j's variable off only the rows without j remain; with it on, each row remains with
  // j cleared. The second function covers the first, so its complement lies inside the first one's
  // and needs no literal of j: f' = xj' f0' + f1'. That is why only the rest of f0' gets column j
  // in the merge.
  const uint32_t r0 = MatrixComplement(matrix0, CopyIf(base, count, matrix0, word, bit, false, {~0ULL, 0}));
  const std::size_t matrix1 = matrix0 + static_cast<std::size_t>(r0) * width;
  Reserve(matrix1 + static_cast<std::size_t>(count) * width);
  const uint32_t r1 = MatrixComplement(matrix1, CopyIf(base, count, matrix1, word, 0, false, {~bit, 0}));

  const std::size_t out = matrix1 + static_cast<std::size_t>(r1) * width;
  Reserve(out + static_cast<std::size_t>(r0 + r1) * width);
  // What is left of the complement without column j takes column j.
  const uint32_t merged = MergeEqual(matrix0, r0, matrix1, r1, out, word, {~0ULL, bit}, {~0ULL, 0});
  std::memmove(At(base), At(out), static_cast<std::size_t>(merged) * width * sizeof(uint64_t));
  return Bounded(merged);
}

// The row with fewest columns (the first among equals) is the largest cube; of its columns, the
// one most rows hold, the lowest among equals.
uint32_t PackedComplement::SplitColumn(std::size_t base, uint32_t count) const {
  // Keeping a pointer into the stack is fine in this method, since nothing in it grows the stack.
  const uint64_t* chosen = nullptr;
  int fewest = 0;
  for (uint32_t k = 0; k < count; ++k) {
    const uint64_t* row = At(base + static_cast<std::size_t>(k) * width);
    int columns = 0;
    for (uint32_t w = 0; w < width; ++w) columns += __builtin_popcountll(row[w]);
    if (chosen == nullptr || columns < fewest) {
      chosen = row;
      fewest = columns;
    }
  }
  uint32_t best = 0;
  uint32_t bestCount = 0;
  for (uint32_t w = 0; w < width; ++w) {
    ForEachBit(chosen[w], [&](uint32_t bit) {
      uint32_t holding = 0;
      for (uint32_t k = 0; k < count; ++k) holding += (At(base + static_cast<std::size_t>(k) * width)[w] >> bit) & 1;
      // Strictly greater keeps the lowest column on a tie. The first column visited is held by at
      // least the chosen row itself, so `best` is set from a real column.
      if (holding > bestCount) {
        best = w * 32 + bit / 2;
        bestCount = holding;
      }
    });
  }
  return best;
}

uint32_t PackedComplement::CopyIf(std::size_t from, uint32_t count, std::size_t to, uint32_t word,
                                  uint64_t testBit, bool wantSet, Edit edit) {
  uint32_t copied = 0;
  for (uint32_t k = 0; k < count; ++k) {
    const std::size_t cube = from + static_cast<std::size_t>(k) * width;
    if (((At(cube)[word] & testBit) != 0) != wantSet) continue;
    CopyEdited(to + static_cast<std::size_t>(copied++) * width, cube, word, edit);
  }
  return copied;
}

uint32_t PackedComplement::MergeEqual(std::size_t aBase, uint32_t aCount, std::size_t bBase, uint32_t bCount,
                                      std::size_t out, uint32_t word, Edit restOfA, Edit restOfB) {
  // A cube found in both halves holds whatever the split variable is, since xj' c + xj c = c, so
  // one copy without the split literal replaces the pair.
  PairEqualCubes(aBase, aCount, bBase, bCount);
  uint32_t n = 0;
  for (uint32_t k = 0; k < aCount; ++k) {
    if (pairedA[k]) CopyCube(out + static_cast<std::size_t>(n++) * width, aBase + static_cast<std::size_t>(k) * width);
  }
  return AppendRest(aBase, aCount, bBase, bCount, out, n, word, restOfA, restOfB);
}

uint32_t PackedComplement::MergeContained(std::size_t aBase, uint32_t aCount, std::size_t bBase,
                                          uint32_t bCount, std::size_t out, uint32_t word, Edit restOfA,
                                          Edit restOfB) {
  // pairedA/pairedB mark the cubes already moved to the result.
  pairedA.assign(aCount, 0);
  pairedB.assign(bCount, 0);
  const auto inside = [this](const uint64_t* inner, const uint64_t* outer) {
    for (uint32_t w = 0; w < width; ++w) {
      // A value allowed by the inner cube but not by the outer one disproves containment. '0' in
      // '-' passes, 01 & ~11 = 0; '-' in '0' fails, 11 & ~01 = 10.
      if ((inner[w] & ~outer[w]) != 0) return false;
    }
    return true;
  };
  uint32_t n = 0;
  for (uint32_t i = 0; i < aCount; ++i) {
    const std::size_t q = aBase + static_cast<std::size_t>(i) * width;
    for (uint32_t k = 0; k < bCount; ++k) {
      if (pairedB[k]) continue;
      const std::size_t r = bBase + static_cast<std::size_t>(k) * width;
      // The smaller cube of a contained pair lies in both halves, so it is moved without the split
      // literal, while the larger stays available for further matches. Equal cubes meet this first
      // test, so the copy from `b` is taken. The order of the tests and loops fixes the order of
      // the result's cubes.
      if (inside(At(r), At(q))) {
        CopyCube(out + static_cast<std::size_t>(n++) * width, r);
        pairedB[k] = 1;
      } else if (inside(At(q), At(r))) {
        CopyCube(out + static_cast<std::size_t>(n++) * width, q);
        pairedA[i] = 1;
        break;
      }
    }
  }
  return AppendRest(aBase, aCount, bBase, bCount, out, n, word, restOfA, restOfB);
}

uint32_t PackedComplement::AppendRest(std::size_t aBase, uint32_t aCount, std::size_t bBase, uint32_t bCount,
                                      std::size_t out, uint32_t n, uint32_t word, Edit restOfA, Edit restOfB) {
  // The edits add the split literal where a half needs one. The marks must come from the merge
  // that has just run, as both vectors are shared by all levels.
  for (uint32_t k = 0; k < aCount; ++k) {
    if (!pairedA[k]) CopyEdited(out + static_cast<std::size_t>(n++) * width, aBase + static_cast<std::size_t>(k) * width, word, restOfA);
  }
  for (uint32_t k = 0; k < bCount; ++k) {
    if (!pairedB[k]) CopyEdited(out + static_cast<std::size_t>(n++) * width, bBase + static_cast<std::size_t>(k) * width, word, restOfB);
  }
  return n;
}

void PackedComplement::PairEqualCubes(std::size_t aBase, uint32_t aCount, std::size_t bBase, uint32_t bCount) {
  pairedA.assign(aCount, 0);
  pairedB.assign(bCount, 0);
  // Small covers are compared directly, without sorting: 16 by 16 cubes still go this way, 17 by
  // 16 (272) do not. The product is formed in 64 bits so that it cannot wrap. Both ways mark the
  // same pairs.
  if (static_cast<uint64_t>(aCount) * bCount <= 256) {
    for (uint32_t i = 0; i < aCount; ++i) {
      for (uint32_t k = 0; k < bCount; ++k) {
        if (pairedB[k] || !Equal(aBase + static_cast<std::size_t>(i) * width, bBase + static_cast<std::size_t>(k) * width)) continue;
        pairedA[i] = pairedB[k] = 1;
        break;
      }
    }
    return;
  }
  // Sorted by value and then position, the k-th occurrences of a value in both covers meet.
  const auto sortOrder = [this](std::vector<uint32_t>& order, std::size_t from, uint32_t count) {
    order.resize(count);
    for (uint32_t k = 0; k < count; ++k) order[k] = k;
    std::sort(order.begin(), order.end(), [&](uint32_t x, uint32_t y) {
      const uint64_t* cx = At(from + static_cast<std::size_t>(x) * width);
      const uint64_t* cy = At(from + static_cast<std::size_t>(y) * width);
      for (uint32_t w = 0; w < width; ++w) {
        if (cx[w] != cy[w]) return cx[w] < cy[w];
      }
      // std::sort does not keep equal elements in order, so the position decides between equal
      // cubes; otherwise a later duplicate could be marked in place of an earlier one and change
      // the order of the result.
      return x < y;
    });
  };
  sortOrder(orderA, aBase, aCount);
  sortOrder(orderB, bBase, bCount);
  uint32_t ia = 0, ib = 0;
  while (ia < aCount && ib < bCount) {
    const std::size_t x = aBase + static_cast<std::size_t>(orderA[ia]) * width;
    const std::size_t y = bBase + static_cast<std::size_t>(orderB[ib]) * width;
    // The smaller cube has no partner left in the other order and is skipped. With X < Y, a = X,
    // X, Y and b = Y, X, the first X of `a` meets the X of `b`, the second X is skipped, and the
    // Ys meet.
    if (Less(x, y)) {
      ++ia;
    } else if (Less(y, x)) {
      ++ib;
    } else {
      pairedA[orderA[ia++]] = 1;
      pairedB[orderB[ib++]] = 1;
    }
  }
}

void PackedComplement::Reserve(std::size_t size) {
  // Growing to at least double the size keeps reallocations rare. A resize can move the words, so
  // a pointer from At must not be used across this call.
  if (words.size() < size) words.resize(std::max(size, 2 * words.size()));
}

void PackedComplement::CopyCube(std::size_t to, std::size_t from) {
  std::copy(At(from), At(from) + width, At(to));
}

void PackedComplement::CopyEdited(std::size_t to, std::size_t from, uint32_t word, Edit edit) {
  CopyCube(to, from);
  At(to)[word] = (At(to)[word] & edit.andBits) | edit.orBits;
}

bool PackedComplement::Equal(std::size_t x, std::size_t y) const {
  return std::equal(At(x), At(x) + width, At(y));
}

// Compares the words in the same order as the sort in PairEqualCubes; the walk over the two sorted
// orders would miss pairs if the two disagreed.
bool PackedComplement::Less(std::size_t x, std::size_t y) const {
  return std::lexicographical_compare(At(x), At(x) + width, At(y), At(y) + width);
}

std::size_t PackedComplement::PushSide(std::size_t n) {
  // Levels release their words by setting sideTop back to the offset returned here, in reverse
  // order of the pushes. A deeper push may move the vector, so callers index it by offset.
  if (side.size() < sideTop + n) side.resize(std::max(sideTop + n, 2 * side.size()));
  const std::size_t offset = sideTop;
  sideTop += n;
  return offset;
}

}  // namespace mirewick::detail
