// Fixed-length vector of bits packed into 32-bit words, with whole-vector logic operators.
#pragma once

#include <cstdint>

namespace mirewick {

// The word storage is managed by hand (malloc/calloc/realloc) so that resizing can grow it in place.
// Bits of the last word above size - 1 ("spare bits") may hold anything: every comparison and test
// masks them out. All failures throw RuntimeException.
class bitvector {
 public:
  bitvector() = default;
  // n bits, all 0; n = 0 is refused.
  explicit bitvector(uint32_t n);
  bitvector(const bitvector& other);
  bitvector(bitvector&& other) noexcept;
  bitvector& operator=(const bitvector& other);
  bitvector& operator=(bitvector&& other) noexcept;
  ~bitvector();

  uint32_t getSize() const { return size; }
  bool get(uint32_t i) const;
  void set(uint32_t i, bool value);
  void push_back(bool value);
  // Takes n bits keeping the existing ones; new bits are 0.
  void resize(uint32_t n);
  // Takes n bits keeping the existing ones; new bits get `value`.
  void resize(uint32_t n, bool value);
  // Takes n bits, all equal to `value`.
  void reset(uint32_t n, bool value);
  // Size 0; the storage is kept for later resizing.
  void clear() { size = 0; }

  bitvector operator&(const bitvector& other) const;
  bitvector operator|(const bitvector& other) const;
  bitvector operator^(const bitvector& other) const;
  bitvector operator~() const;
  bitvector& operator&=(const bitvector& other);
  bitvector& operator|=(const bitvector& other);
  bitvector& operator^=(const bitvector& other);

  // False when the sizes differ; otherwise compares the valid bits.
  bool operator==(const bitvector& other) const;
  bool operator!=(const bitvector& other) const { return !(*this == other); }
  // True when every bit set in `other` is set here.
  bool contains(const bitvector& other) const;
  bool isZero() const;
  bool isOnes() const;

 private:
  static uint32_t WordCount(uint32_t bits) { return bits == 0 ? 0 : ((bits - 1) >> 5) + 1; }
  // Mask of the meaningful bits of the last word.
  uint32_t LastWordMask() const { return ~uint32_t{0} >> (31 - ((size - 1) & 31)); }
  // Reallocates the storage to hold `bits` bits; the caller sets size and initialises new words.
  void Reserve(uint32_t bits);
  void CheckIndex(uint32_t i) const;
  void CheckSameSize(const bitvector& other) const;

  uint32_t* words = nullptr;
  uint32_t size = 0;
};

}  // namespace mirewick
