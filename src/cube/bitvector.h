// Fixed-length vector of bits packed into 32-bit words, with whole-vector logic operators.
#pragma once

#include <cstdint>

namespace mirewick {

/// Up to 64 bits live inside the object; only longer vectors take heap storage, managed by hand
/// (malloc/calloc/realloc) so that resizing can grow it in place. Every term of a cover keeps its
/// output part in two of these vectors and a term nearly always has a single output, so without the
/// inline words each row of a network's covers would carry two tiny heap blocks.
/// Bits of the last word above size - 1 ("spare bits") may hold anything: every comparison and test
/// masks them out. All failures throw RuntimeException.
class bitvector {
 public:
  bitvector() = default;
  /// n bits, all 0; n = 0 is refused.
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
  /// Takes n bits keeping the existing ones; new bits are 0.
  void resize(uint32_t n);
  /// Takes n bits keeping the existing ones; new bits get `value`.
  void resize(uint32_t n, bool value);
  /// Takes n bits, all equal to `value`.
  void reset(uint32_t n, bool value);
  /// Size 0; the storage is kept for later resizing.
  void clear() { size = 0; }

  bitvector operator&(const bitvector& other) const;
  bitvector operator|(const bitvector& other) const;
  bitvector operator^(const bitvector& other) const;
  bitvector operator~() const;
  bitvector& operator&=(const bitvector& other);
  bitvector& operator|=(const bitvector& other);
  bitvector& operator^=(const bitvector& other);

  /// False when the sizes differ; otherwise compares the valid bits.
  bool operator==(const bitvector& other) const;
  bool operator!=(const bitvector& other) const { return !(*this == other); }
  /// True when every bit set in `other` is set here.
  bool contains(const bitvector& other) const;
  bool isZero() const;
  bool isOnes() const;

 private:
  static uint32_t WordCount(uint32_t bits) { return bits == 0 ? 0 : ((bits - 1) >> 5) + 1; }
  // Mask of the meaningful bits of the last word.
  uint32_t LastWordMask() const { return ~uint32_t{0} >> (31 - ((size - 1) & 31)); }
  static constexpr uint32_t kInlineWords = 2;

  bool OnHeap() const { return heapWords != 0; }
  uint32_t* Words() { return OnHeap() ? storage.heap : storage.local; }
  const uint32_t* Words() const { return OnHeap() ? storage.heap : storage.local; }
  // Makes room for `bits` bits, moving between the inline words and the heap as needed; existing
  // words keep their contents. The caller sets size and initialises new words.
  void Reserve(uint32_t bits);
  void CheckIndex(uint32_t i) const;
  void CheckSameSize(const bitvector& other) const;

  // The inline words while heapWords is 0, otherwise the heap block of heapWords words (always
  // more than kInlineWords). heapWords fills what would be padding, so the vector stays 16 bytes.
  union Storage {
    uint32_t local[kInlineWords];
    uint32_t* heap;
  };
  Storage storage{};
  uint32_t size = 0;
  uint32_t heapWords = 0;
};

}  // namespace mirewick
