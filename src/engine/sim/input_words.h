// Two-valued input words read where they lie, in whatever order of inputs and words the caller's
// memory has, so that a caller's array of patterns (a numpy array, a column store) reaches the
// simulator without being rearranged first.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mirewick::engine {

/// `count` patterns of `width` inputs: bit p of word w of input i is input i of pattern 64w+p, the
/// word lying at data[i * inputStride + w * wordStride] (strides in words, either may be negative).
/// The memory is the caller's and must outlive every use of the view.
struct InputWords {
  const uint64_t* data = nullptr;
  uint32_t width = 0;
  uint64_t count = 0;
  std::ptrdiff_t inputStride = 0;
  std::ptrdiff_t wordStride = 0;

  uint64_t WordCount() const { return (count + 63) / 64; }
  uint64_t At(uint32_t input, uint64_t word) const {
    return data[static_cast<std::ptrdiff_t>(input) * inputStride + static_cast<std::ptrdiff_t>(word) * wordStride];
  }
};

}  // namespace mirewick::engine
