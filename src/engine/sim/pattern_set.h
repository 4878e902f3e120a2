// Input patterns for the bit-parallel engines: one value (0, 1 or X) per input and pattern, kept
// two bits per value in 64-pattern words, with the vector-file text form and seeded random sets.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sim/input_words.h"

namespace mirewick::engine {

class PatternSet {
 public:
  /// A set held in memory may have at most this many values (width times patterns): 2^34 values
  /// take 4 GB as two bits each. Random sets and files past it are refused.
  static constexpr uint64_t kMaxValues = uint64_t{1} << 34;

  PatternSet() = default;
  explicit PatternSet(uint32_t width) : inputs(width) {}

  uint32_t Width() const { return inputs; }
  uint64_t Count() const { return count; }
  /// Words of 64 patterns; the last one may be partly used.
  uint64_t WordCount() const { return (count + 63) / 64; }
  bool HasUnknowns() const { return !unknowns.empty(); }

  /// Word `word` of input `input`: bit p is pattern 64 * word + p. A value that is X reads 0 in
  /// Values and 1 in Unknowns; Unknowns is all zero when the set has no X.
  uint64_t Values(uint32_t input, uint64_t word) const { return values[word * inputs + input]; }
  uint64_t Unknowns(uint32_t input, uint64_t word) const {
    return unknowns.empty() ? 0 : unknowns[word * inputs + input];
  }
  /// The Values() words as a view over the set's own memory.
  InputWords ValueWords() const {
    return InputWords{values.data(), inputs, count, 1, static_cast<std::ptrdiff_t>(inputs)};
  }

  /// Appends one pattern given as `0`, `1` and `-` (X), one character per input.
  void Append(std::string_view vector);
  /// 0, 1 or 2 (X).
  int Get(uint64_t pattern, uint32_t input) const;
  /// The pattern as `0`, `1` and `-`.
  std::string Vector(uint64_t pattern) const;

  /// `count` patterns of 0s and 1s drawn from a 64-bit Mersenne twister seeded with `seed`, one
  /// draw per value, pattern after pattern, input after input: the same set for the same seed on
  /// every machine.
  static PatternSet Random(uint32_t width, uint64_t count, uint64_t seed);
  /// The same from a generator the caller keeps, so that a long run can be drawn a set at a time.
  static PatternSet Random(uint32_t width, uint64_t count, std::mt19937_64& random);
  /// Two-valued patterns from their words in the layout Values() reads (the words of every input
  /// for patterns 0..63, then for 64..127, ...): `count` patterns, WordCount() * width words;
  /// bits past the last pattern are cleared.
  static PatternSet FromWords(uint32_t width, uint64_t count, std::vector<uint64_t> words);

  /// The vector-file form: one pattern per line, a character per input in the order of the
  /// circuit's input list: `0`, `1`, and `x`, `X` or `-` for X. Blanks are ignored, `#` starts a
  /// comment, empty lines are skipped. A bad character or a line of the wrong width is a
  /// ParseException naming the file, the line and the character or the widths.
  static PatternSet Read(std::istream& in, const std::string& fileName, uint32_t width);
  static PatternSet Load(const std::string& fileName, uint32_t width);
  /// Writes one line per pattern, `x` for X.
  void Write(std::ostream& out) const;

 private:
  uint32_t inputs = 0;
  uint64_t count = 0;
  std::vector<uint64_t> values;    // word-major: the words of all inputs for patterns 0..63 first
  std::vector<uint64_t> unknowns;  // empty until the first X, then as long as values
};

}  // namespace mirewick::engine
