// Multi-output covers as the minimizer works on them: cubes packed in machine words, one flat
// array per cover.
//
// A cube has two bits per input (bit 2i: the input may be 0, bit 2i+1: it may be 1, so the literal
// 0 is 01, the literal 1 is 10 and a don't-care 11) in its first words, then one bit per output
// (the cube lies in that output's set). Every cube of a cover has the same shape, so a cover is a
// count and an array, and a cube is a pointer into it.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace mirewick::minimize {

constexpr uint64_t kEven = 0x5555555555555555ULL;

// The inputs holding the literal 0 (resp. 1) of an input word, as bits 2i.
inline uint64_t ZeroLiterals(uint64_t w) { return w & ~(w >> 1) & kEven; }
inline uint64_t OneLiterals(uint64_t w) { return (w >> 1) & ~w & kEven; }
// The inputs of an input word that are not don't-care, as bits 2i (of the valid `low` bits).
inline uint64_t LiteralBits(uint64_t w, uint64_t low) { return ~(w & (w >> 1)) & low; }

// The number of set bits. Unless the processor's instruction is enabled at build time, the
// builtin is a call into the compiler's library, which the minimizer's inner loops feel; the
// arithmetic form stays inline.
inline uint32_t CountBits(uint64_t x) {
#if defined(__POPCNT__)
  return static_cast<uint32_t>(__builtin_popcountll(x));
#else
  x -= (x >> 1) & 0x5555555555555555ULL;
  x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<uint32_t>((x * 0x0101010101010101ULL) >> 56);
#endif
}

// Calls visit(bit) for every set bit of `bits`, lowest first.
template <class Visit>
void ForEachBit(uint64_t bits, Visit&& visit) {
  while (bits != 0) {
    visit(static_cast<uint32_t>(__builtin_ctzll(bits)));
    bits &= bits - 1;
  }
}

struct CubeShape {
  CubeShape(uint32_t inputs, uint32_t outputs);

  uint32_t inputs;
  uint32_t outputs;
  uint32_t inWords;   // words of the input part
  uint32_t words;     // words of a cube: the input part, then the output part
  std::vector<uint64_t> full;  // the universal cube over every output
  std::vector<uint64_t> low;   // bit 2i of each input, per input word

  // Input i lives in word i / 32, at bits 2 * (i % 32); output o at bit o % 64 of word
  // inWords + o / 64.
  uint32_t OutputWord(uint32_t o) const { return inWords + o / 64; }
  static uint64_t OutputBit(uint32_t o) { return 1ULL << (o % 64); }

  bool InputsIntersect(const uint64_t* a, const uint64_t* b) const {
    for (uint32_t w = 0; w < inWords; ++w) {
      const uint64_t x = a[w] & b[w];
      if (((x | (x >> 1)) & low[w]) != low[w]) return false;
    }
    return true;
  }
  bool OutputsIntersect(const uint64_t* a, const uint64_t* b) const {
    for (uint32_t w = inWords; w < words; ++w) {
      if ((a[w] & b[w]) != 0) return true;
    }
    return false;
  }
  bool Intersect(const uint64_t* a, const uint64_t* b) const {
    return InputsIntersect(a, b) && OutputsIntersect(a, b);
  }
  // Whether `a` contains `b`, inputs and outputs.
  bool Contains(const uint64_t* a, const uint64_t* b) const {
    for (uint32_t w = 0; w < words; ++w) {
      if ((b[w] & ~a[w]) != 0) return false;
    }
    return true;
  }
  bool InputsContain(const uint64_t* a, const uint64_t* b) const {
    for (uint32_t w = 0; w < inWords; ++w) {
      if ((b[w] & ~a[w]) != 0) return false;
    }
    return true;
  }
  // The number of inputs at which the two cubes hold opposite literals.
  uint32_t InputDistance(const uint64_t* a, const uint64_t* b) const {
    uint32_t d = 0;
    for (uint32_t w = 0; w < inWords; ++w) {
      const uint64_t x = a[w] & b[w];
      d += CountBits(~(x | (x >> 1)) & low[w]);
    }
    return d;
  }
  uint32_t InputLiterals(const uint64_t* a) const {
    uint32_t n = 0;
    for (uint32_t w = 0; w < inWords; ++w) n += CountBits(LiteralBits(a[w], low[w]));
    return n;
  }
  uint32_t OutputCount(const uint64_t* a) const {
    uint32_t n = 0;
    for (uint32_t w = inWords; w < words; ++w) n += CountBits(a[w]);
    return n;
  }
  bool HasOutputs(const uint64_t* a) const {
    for (uint32_t w = inWords; w < words; ++w) {
      if (a[w] != 0) return true;
    }
    return false;
  }
  bool HasOutput(const uint64_t* a, uint32_t o) const { return (a[OutputWord(o)] & OutputBit(o)) != 0; }
  // Whether input i of cube `a` is a don't-care.
  bool IsFree(const uint64_t* a, uint32_t i) const { return ((a[i / 32] >> (2 * (i % 32))) & 3) == 3; }
};

class Cover {
 public:
  explicit Cover(const CubeShape& s) : shape(&s) {}

  const CubeShape& Shape() const { return *shape; }
  uint32_t Size() const { return count; }
  bool Empty() const { return count == 0; }
  uint64_t* operator[](uint32_t k) { return data.data() + static_cast<std::size_t>(k) * shape->words; }
  const uint64_t* operator[](uint32_t k) const { return data.data() + static_cast<std::size_t>(k) * shape->words; }

  void Append(const uint64_t* cube) {
    data.insert(data.end(), cube, cube + shape->words);
    ++count;
  }
  void Append(const Cover& other) {
    data.insert(data.end(), other.data.begin(), other.data.end());
    count += other.count;
  }
  void Clear() {
    data.clear();
    count = 0;
  }
  // Keeps the cubes k with keep[k] set, in their order.
  void Keep(const std::vector<char>& keep);
  void Swap(Cover& other) {
    data.swap(other.data);
    std::swap(count, other.count);
  }
  // Cubes, then input literals: the cost the minimizer lowers.
  uint64_t Cost() const;
  uint32_t InputLiterals() const;
  // Drops cubes contained in another cube (of equal cubes, the first stays).
  void RemoveContained();

 private:
  const CubeShape* shape;
  std::vector<uint64_t> data;
  uint32_t count = 0;
};

// The cubes of a cover at each output, for the steps that look at one output at a time. Cubes
// may lose outputs after the index is built (the lists then name a few cubes too many, which the
// users test anyway), not gain them.
class OutputIndex {
 public:
  explicit OutputIndex(const Cover& cover);
  const std::vector<uint32_t>& At(uint32_t o) const { return lists[o]; }

 private:
  std::vector<std::vector<uint32_t>> lists;
};

}  // namespace mirewick::minimize
