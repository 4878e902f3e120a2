// The cover complement's recursion on packed cubes.
//
// The recursion splits a binate cover on its most binate variable, factors out the literals common
// to all cubes, and ends in the personality-matrix complement of unate covers; it gives the same
// cubes in the same order as the Complementer's procedural routines chained together. Here the
// cubes are packed two bits per input in machine words (bit 2i: input i may be 0, bit 2i+1: it may
// be 1, so '0' = 01, '1' = 10, '-' = 11), matrix rows one bit per column at the even positions,
// and every cover of the recursion lives on one word stack: a level writes its cofactors above its
// own cover, each recursive call replaces its input by its complement in place, and the level
// moves its merged result down over its input. After the first few covers the stack has its
// size and the recursion allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mirewick {

class SoPLA;

namespace detail {

class PackedComplement {
 public:
  // `useContainment`: merge the cofactor complements by containment instead of equality.
  explicit PackedComplement(bool containment) : useContainment(containment) {}

  // Whether every cube of `f` has `f`'s width, which the packed form needs.
  static bool Fits(const SoPLA& f);

  // Complements `f` read as a sum of products; `f` must fit. The result replaces the previous one.
  // Returns false, with no usable result, once a step of the recursion holds more than `maxCubes`
  // cubes: every step's cubes end up in the result, so the result would have more.
  bool Complement(const SoPLA& f, uint32_t maxCubes);

  uint32_t CubeCount() const { return resultCount; }
  // The character form of result cube k ('0', '1', '-' per input).
  void CubeText(uint32_t k, std::string& text) const;

 private:
  // Each recursion takes the `count` cubes (rows) at offset `base`, the top of the stack, and
  // leaves its result there; it returns the number of result cubes.
  uint32_t CoverComplement(std::size_t base, uint32_t count);
  uint32_t UnateComplement(std::size_t base, uint32_t count);
  uint32_t MatrixComplement(std::size_t base, uint32_t count);

  // Chooses the split variable of the binate cover at `base`; -1 when the cover is unate. The
  // literals common to every cube go to `commonZeros`/`commonOnes` (bit 2i for input i).
  int32_t SplitVariable(std::size_t base, uint32_t count, uint64_t* commonZeros, uint64_t* commonOnes);
  // The column the matrix at `base` splits on.
  uint32_t SplitColumn(std::size_t base, uint32_t count) const;

  // An edit of one word of a cube: w becomes (w & andBits) | orBits.
  struct Edit {
    uint64_t andBits;
    uint64_t orBits;
  };
  // Copies to `to` the cubes at `from` whose word `word` has `testBit` set (wantSet) or clear,
  // applying `edit` to that word of each copy; returns the number copied. A testBit of 0 with
  // wantSet false copies every cube.
  uint32_t CopyIf(std::size_t from, uint32_t count, std::size_t to, uint32_t word, uint64_t testBit,
                  bool wantSet, Edit edit);
  // Merge the complements `a` (aCount cubes at `aBase`) and `b`, writing at `out`, above both,
  // and return the count. First come the cubes the two share: MergeEqual takes each cube of `a`
  // that has an equal cube in `b`; MergeContained walks `a` in order and takes the cubes of `b`
  // inside the current cube of `a`, and that cube itself once a cube of `b` contains it. Then
  // come the rest of `a` and the rest of `b`, edited in word `word`.
  uint32_t MergeEqual(std::size_t aBase, uint32_t aCount, std::size_t bBase, uint32_t bCount,
                      std::size_t out, uint32_t word, Edit restOfA, Edit restOfB);
  uint32_t MergeContained(std::size_t aBase, uint32_t aCount, std::size_t bBase, uint32_t bCount,
                          std::size_t out, uint32_t word, Edit restOfA, Edit restOfB);
  // Appends to the n cubes at `out` the cubes of `a` and then of `b` that pairedA and pairedB
  // leave unmarked, edited; returns the new count.
  uint32_t AppendRest(std::size_t aBase, uint32_t aCount, std::size_t bBase, uint32_t bCount, std::size_t out,
                      uint32_t n, uint32_t word, Edit restOfA, Edit restOfB);
  // Pairs the k-th occurrence of each cube in `a` with its k-th occurrence in `b`, marking
  // `pairedA` and `pairedB`: the first unpaired equal cube of `b` for each cube of `a` in order.
  void PairEqualCubes(std::size_t aBase, uint32_t aCount, std::size_t bBase, uint32_t bCount);

  uint64_t* At(std::size_t offset) { return words.data() + offset; }
  const uint64_t* At(std::size_t offset) const { return words.data() + offset; }
  // `cubes`, the size of a step's result, when it is within the limit; aborts the recursion else.
  uint32_t Bounded(uint32_t cubes) const;
  // Makes the stack hold at least `size` words.
  void Reserve(std::size_t size);
  void CopyCube(std::size_t to, std::size_t from);
  void CopyEdited(std::size_t to, std::size_t from, uint32_t word, Edit edit);
  bool Equal(std::size_t x, std::size_t y) const;
  bool Less(std::size_t x, std::size_t y) const;
  // Pushes `n` words on the side stack (small per-level masks) and returns their offset.
  std::size_t PushSide(std::size_t n);

  bool useContainment;
  uint32_t inputs = 0;
  uint32_t width = 1;  // words per cube
  std::vector<uint64_t> full;  // the universal cube: 11 at every input, 0 past the last
  std::vector<uint64_t> words;
  std::vector<uint64_t> side;
  std::size_t sideTop = 0;
  // Scratch of one level at a time: literal counts, pairing marks and sort orders.
  std::vector<uint32_t> counts;
  std::vector<uint8_t> pairedA;
  std::vector<uint8_t> pairedB;
  std::vector<uint32_t> orderA;
  std::vector<uint32_t> orderB;
  uint32_t resultCount = 0;
  uint32_t cubeLimit = 0;
};

}  // namespace detail
}  // namespace mirewick
