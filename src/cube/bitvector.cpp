/*
 * Packs bits into 32-bit words that sit in the object or, past 64 bits, in a heap block, and moves
 * them between the two as the size changes. heapWords says which union member is live, so every
 * storage change must keep both in step before Words() is next used. Operations that grow the
 * vector obtain room first, so a failed allocation leaves the old contents in place. The
 * two-operand logic operators copy the left side and reuse their assigning forms, which refuse
 * unequal sizes.
 */
#include "cube/bitvector.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "common/exceptions.h"

namespace mirewick {

namespace {

constexpr uint32_t kAllOnes = ~uint32_t{0};

// Turns a null from the C allocators into an exception before the caller stores the pointer, so a
// failed allocation cannot replace a live block.
uint32_t* CheckedStorage(void* storage) {
  if (storage == nullptr) throw RuntimeException("bitvector:: Not enough memory");
  return static_cast<uint32_t*>(storage);
}

void CheckNotZero(uint32_t n) {
  if (n == 0) throw RuntimeException("bitvector:: Zero vector size");
}

}  // namespace

// Terms hold two vectors each: the inline words must not make the object any larger.
static_assert(sizeof(bitvector) <= sizeof(uint32_t*) + 2 * sizeof(uint32_t),
              "bitvector grew beyond a pointer and two words");

// A short vector needs only its size set, because the member initialiser already zeroes the inline
// words; calloc does the same for a block. 64 bits take 2 words and stay inline, 65 bits take 3
// and go to the heap.
bitvector::bitvector(uint32_t n) {
  CheckNotZero(n);
  const uint32_t count = WordCount(n);
  if (count > kInlineWords) {
    storage.heap = CheckedStorage(std::calloc(count, sizeof(uint32_t)));
    heapWords = count;
  }
  size = n;
}

bitvector::bitvector(const bitvector& other) {
  // An empty source may still own a block kept by clear(); the copy starts inline without one.
  if (other.size == 0) return;
  const uint32_t count = WordCount(other.size);
  if (count > kInlineWords) {
    storage.heap = CheckedStorage(std::malloc(count * sizeof(uint32_t)));
    // Words() picks the union member by heapWords, so this must be set before the copy below.
    heapWords = count;
  }
  std::memcpy(Words(), other.Words(), count * sizeof(uint32_t));
  size = other.size;
}

// Leaves the source empty and inline, so its destructor has no block to free.
bitvector::bitvector(bitvector&& other) noexcept
    : storage(std::exchange(other.storage, Storage{})),
      size(std::exchange(other.size, 0)),
      heapWords(std::exchange(other.heapWords, 0)) {}

bitvector& bitvector::operator=(const bitvector& other) {
  // Copy first, then release: a failed allocation leaves this vector as it was.
  if (this != &other) *this = bitvector(other);
  return *this;
}

// Hands the old block to `other`, whose destructor frees it; in copy assignment that is the
// temporary, at the end of the statement.
bitvector& bitvector::operator=(bitvector&& other) noexcept {
  std::swap(storage, other.storage);
  std::swap(size, other.size);
  std::swap(heapWords, other.heapWords);
  return *this;
}

bitvector::~bitvector() {
  if (OnHeap()) std::free(storage.heap);
}

void bitvector::Reserve(uint32_t bits) {
  const uint32_t count = WordCount(bits);
  if (count <= kInlineWords) {
    if (!OnHeap()) return;
    // Back to the inline words: the block has more than kInlineWords words, so all of them exist.
    uint32_t* block = storage.heap;
    // The pointer and the inline words share the same bytes, so the block's address has to be held
    // outside the union before these writes.
    for (uint32_t w = 0; w < kInlineWords; ++w) storage.local[w] = block[w];
    std::free(block);
    heapWords = 0;
    return;
  }
  if (OnHeap()) {
    // realloc keeps the old block on failure, so the vector stays valid and keeps its size.
    storage.heap = CheckedStorage(std::realloc(storage.heap, count * sizeof(uint32_t)));
  } else {
    uint32_t* block = CheckedStorage(std::malloc(count * sizeof(uint32_t)));
    // The inline words must be copied out before the pointer is stored, because storing it
    // overwrites them.
    std::memcpy(block, storage.local, sizeof(storage.local));
    storage.heap = block;
  }
  heapWords = count;
}

void bitvector::CheckIndex(uint32_t i) const {
  if (i >= size) throw RuntimeException("bitvector:: index out of range");
}

void bitvector::CheckSameSize(const bitvector& other) const {
  if (size != other.size) {
    throw RuntimeException("bitvector:: & operator between vectors of different sizes");
  }
}

bool bitvector::get(uint32_t i) const {
  CheckIndex(i);
  return ((Words()[i >> 5] >> (i & 31)) & 1U) != 0;
}

void bitvector::set(uint32_t i, bool value) {
  CheckIndex(i);
  const uint32_t bit = uint32_t{1} << (i & 31);
  if (value) {
    Words()[i >> 5] |= bit;
  } else {
    Words()[i >> 5] &= ~bit;
  }
}

void bitvector::push_back(bool value) {
  // A new word is needed only when the size is a multiple of 32: at 32 bits word 1 is opened
  // inline, at 64 the vector moves to a 3-word block. At other sizes the new bit is a spare bit of
  // the last word, and set() overwrites whatever it held.
  if ((size & 31) == 0) {
    Reserve(size + 1);
    Words()[size >> 5] = 0;
  }
  // The size grows first because set() rejects an index at or beyond it.
  ++size;
  set(size - 1, value);
}

void bitvector::resize(uint32_t n) { resize(n, false); }

void bitvector::resize(uint32_t n, bool value) {
  CheckNotZero(n);
  Reserve(n);
  if (n > size) {
    // Every bit that becomes valid gets `value`, including the old last word's spare bits, whose
    // leftover contents would otherwise surface as data.
    uint32_t* words = Words();
    const uint32_t fill = value ? kAllOnes : 0;
    const uint32_t oldWords = WordCount(size);
    if (size > 0 && (size & 31) != 0) {
      // LastWordMask still describes the old size here, so size must be updated last. Growing 40
      // bits to 70 with true gives mask 0xFF: word 1 keeps its low 8 bits and gets ones above
      // them, then word 2 is filled whole.
      const uint32_t mask = LastWordMask();
      words[oldWords - 1] = (words[oldWords - 1] & mask) | (fill & ~mask);
    }
    for (uint32_t w = oldWords; w < WordCount(n); ++w) words[w] = fill;
  }
  size = n;
}

void bitvector::reset(uint32_t n, bool value) {
  CheckNotZero(n);
  Reserve(n);
  size = n;
  std::memset(Words(), value ? 0xFF : 0, WordCount(n) * sizeof(uint32_t));
}

bitvector bitvector::operator&(const bitvector& other) const {
  bitvector result(*this);
  result &= other;
  return result;
}

bitvector bitvector::operator|(const bitvector& other) const {
  bitvector result(*this);
  result |= other;
  return result;
}

bitvector bitvector::operator^(const bitvector& other) const {
  bitvector result(*this);
  result ^= other;
  return result;
}

bitvector bitvector::operator~() const {
  bitvector result(*this);
  uint32_t* words = result.Words();
  for (uint32_t w = 0; w < WordCount(size); ++w) words[w] = ~words[w];
  return result;
}

bitvector& bitvector::operator&=(const bitvector& other) {
  CheckSameSize(other);
  uint32_t* words = Words();
  const uint32_t* theirs = other.Words();
  for (uint32_t w = 0; w < WordCount(size); ++w) words[w] &= theirs[w];
  return *this;
}

bitvector& bitvector::operator|=(const bitvector& other) {
  CheckSameSize(other);
  uint32_t* words = Words();
  const uint32_t* theirs = other.Words();
  for (uint32_t w = 0; w < WordCount(size); ++w) words[w] |= theirs[w];
  return *this;
}

bitvector& bitvector::operator^=(const bitvector& other) {
  CheckSameSize(other);
  uint32_t* words = Words();
  const uint32_t* theirs = other.Words();
  for (uint32_t w = 0; w < WordCount(size); ++w) words[w] ^= theirs[w];
  return *this;
}

// For the empty vector the tests below hold vacuously: two empty vectors are equal, each contains the
// other, and an empty vector is both all zeros and all ones.

bool bitvector::operator==(const bitvector& other) const {
  if (size != other.size) return false;
  if (size == 0) return true;
  const uint32_t* words = Words();
  const uint32_t* theirs = other.Words();
  // The return for size 0 above is needed: WordCount would be 0 and the subtraction would wrap to
  // a huge index.
  const uint32_t last = WordCount(size) - 1;
  for (uint32_t w = 0; w < last; ++w) {
    if (words[w] != theirs[w]) return false;
  }
  return ((words[last] ^ theirs[last]) & LastWordMask()) == 0;
}

bool bitvector::contains(const bitvector& other) const {
  if (size != other.size) {
    throw RuntimeException("bitvector::contains: comparing vectors of different sizes");
  }
  if (size == 0) return true;
  const uint32_t* words = Words();
  const uint32_t* theirs = other.Words();
  const uint32_t last = WordCount(size) - 1;
  for (uint32_t w = 0; w < last; ++w) {
    // OR-ing changes nothing exactly when every bit of `other` is already set here: 0110 with 0010
    // stays 0110, but with 0001 it becomes 0111.
    if ((words[w] | theirs[w]) != words[w]) return false;
  }
  return ((words[last] | theirs[last]) & LastWordMask()) == (words[last] & LastWordMask());
}

bool bitvector::isZero() const {
  if (size == 0) return true;
  const uint32_t* words = Words();
  const uint32_t last = WordCount(size) - 1;
  for (uint32_t w = 0; w < last; ++w) {
    if (words[w] != 0) return false;
  }
  return (words[last] & LastWordMask()) == 0;
}

bool bitvector::isOnes() const {
  if (size == 0) return true;
  const uint32_t* words = Words();
  const uint32_t last = WordCount(size) - 1;
  for (uint32_t w = 0; w < last; ++w) {
    if (words[w] != kAllOnes) return false;
  }
  return (words[last] & LastWordMask()) == LastWordMask();
}

}  // namespace mirewick
