#include "cube/bitvector.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "common/exceptions.h"

namespace mirewick {

namespace {

constexpr uint32_t kAllOnes = ~uint32_t{0};

uint32_t* CheckedStorage(void* storage) {
  if (storage == nullptr) throw RuntimeException("bitvector:: Not enough memory");
  return static_cast<uint32_t*>(storage);
}

void CheckNotZero(uint32_t n) {
  if (n == 0) throw RuntimeException("bitvector:: Zero vector size");
}

}  // namespace

bitvector::bitvector(uint32_t n) {
  CheckNotZero(n);
  words = CheckedStorage(std::calloc(WordCount(n), sizeof(uint32_t)));
  size = n;
}

bitvector::bitvector(const bitvector& other) {
  if (other.words == nullptr || other.size == 0) return;
  const std::size_t bytes = WordCount(other.size) * sizeof(uint32_t);
  words = CheckedStorage(std::malloc(bytes));
  std::memcpy(words, other.words, bytes);
  size = other.size;
}

bitvector::bitvector(bitvector&& other) noexcept
    : words(std::exchange(other.words, nullptr)), size(std::exchange(other.size, 0)) {}

bitvector& bitvector::operator=(const bitvector& other) {
  // Copy first, then release: a failed allocation leaves this vector as it was.
  if (this != &other) *this = bitvector(other);
  return *this;
}

bitvector& bitvector::operator=(bitvector&& other) noexcept {
  std::swap(words, other.words);
  std::swap(size, other.size);
  return *this;
}

bitvector::~bitvector() { std::free(words); }

void bitvector::Reserve(uint32_t bits) {
  // realloc keeps the old block on failure, so the vector stays valid and keeps its size.
  words = CheckedStorage(std::realloc(words, WordCount(bits) * sizeof(uint32_t)));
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
  return ((words[i >> 5] >> (i & 31)) & 1U) != 0;
}

void bitvector::set(uint32_t i, bool value) {
  CheckIndex(i);
  const uint32_t bit = uint32_t{1} << (i & 31);
  if (value) {
    words[i >> 5] |= bit;
  } else {
    words[i >> 5] &= ~bit;
  }
}

void bitvector::push_back(bool value) {
  if ((size & 31) == 0) {
    Reserve(size + 1);
    words[size >> 5] = 0;
  }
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
    const uint32_t fill = value ? kAllOnes : 0;
    const uint32_t oldWords = WordCount(size);
    if (size > 0 && (size & 31) != 0) {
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
  std::memset(words, value ? 0xFF : 0, WordCount(n) * sizeof(uint32_t));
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
  for (uint32_t w = 0; w < WordCount(size); ++w) result.words[w] = ~result.words[w];
  return result;
}

bitvector& bitvector::operator&=(const bitvector& other) {
  CheckSameSize(other);
  for (uint32_t w = 0; w < WordCount(size); ++w) words[w] &= other.words[w];
  return *this;
}

bitvector& bitvector::operator|=(const bitvector& other) {
  CheckSameSize(other);
  for (uint32_t w = 0; w < WordCount(size); ++w) words[w] |= other.words[w];
  return *this;
}

bitvector& bitvector::operator^=(const bitvector& other) {
  CheckSameSize(other);
  for (uint32_t w = 0; w < WordCount(size); ++w) words[w] ^= other.words[w];
  return *this;
}

// For the empty vector the tests below hold vacuously: two empty vectors are equal, each contains the
// other, and an empty vector is both all zeros and all ones.

bool bitvector::operator==(const bitvector& other) const {
  if (size != other.size) return false;
  if (size == 0) return true;
  const uint32_t last = WordCount(size) - 1;
  for (uint32_t w = 0; w < last; ++w) {
    if (words[w] != other.words[w]) return false;
  }
  return ((words[last] ^ other.words[last]) & LastWordMask()) == 0;
}

bool bitvector::contains(const bitvector& other) const {
  if (size != other.size) {
    throw RuntimeException("bitvector::contains: comparing vectors of different sizes");
  }
  if (size == 0) return true;
  const uint32_t last = WordCount(size) - 1;
  for (uint32_t w = 0; w < last; ++w) {
    if ((words[w] | other.words[w]) != words[w]) return false;
  }
  return ((words[last] | other.words[last]) & LastWordMask()) == (words[last] & LastWordMask());
}

bool bitvector::isZero() const {
  if (size == 0) return true;
  const uint32_t last = WordCount(size) - 1;
  for (uint32_t w = 0; w < last; ++w) {
    if (words[w] != 0) return false;
  }
  return (words[last] & LastWordMask()) == 0;
}

bool bitvector::isOnes() const {
  if (size == 0) return true;
  const uint32_t last = WordCount(size) - 1;
  for (uint32_t w = 0; w < last; ++w) {
    if (words[w] != kAllOnes) return false;
  }
  return (words[last] & LastWordMask()) == LastWordMask();
}

}  // namespace mirewick
