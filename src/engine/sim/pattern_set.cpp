/*
 * Stores input patterns packed 64 to a word, with the words of one block of 64 patterns lying side
 * by side, one per input. Unknown values live in a second array of the same layout that stays
 * empty until the first one is appended. Sets are grown pattern by pattern, drawn at random, taken
 * over as ready words or parsed from text. Bits past the last pattern must be zero for appending
 * to work.
 */
#include "engine/sim/pattern_set.h"

#include <istream>
#include <ostream>

#include "common/detail/file_streams.h"
#include "common/exceptions.h"

namespace mirewick::engine {

namespace {

void CheckSize(uint32_t width, uint64_t count) {
  // Dividing the limit avoids an overflow in count * width; width 0 is let through first because
  // it cannot be divided by.
  if (width != 0 && count > PatternSet::kMaxValues / width) {
    throw RuntimeException("PatternSet: " + std::to_string(count) + " patterns of " +
                           std::to_string(width) + " inputs exceed the limit of " +
                           std::to_string(PatternSet::kMaxValues) + " values");
  }
}

}  // namespace

void PatternSet::Append(std::string_view vector) {
  if (vector.size() != inputs) throw RuntimeException("PatternSet::Append: Wrong vector width");
  const uint64_t word = count / 64;
  const uint64_t bit = uint64_t{1} << (count % 64);
  if (count % 64 == 0) {
    // A new block is charged as 64 whole patterns: the 65th pattern is checked as 128.
    CheckSize(inputs, count + 64);
    values.resize(values.size() + inputs, 0);
    if (!unknowns.empty()) unknowns.resize(values.size(), 0);
  }
  uint64_t* const value = values.data() + word * inputs;
  for (uint32_t i = 0; i < inputs; ++i) {
    const char c = vector[i];
    if (c == '1') {
      value[i] |= bit;
    } else if (c != '0') {
      if (unknowns.empty()) unknowns.assign(values.size(), 0);
      // An unknown keeps its value bit at 0, and any character other than 0 and 1 counts as one.
      unknowns[word * inputs + i] |= bit;
    }
  }
  ++count;
}

int PatternSet::Get(uint64_t pattern, uint32_t input) const {
  const uint64_t word = pattern / 64;
  const uint64_t bit = pattern % 64;
  if ((Unknowns(input, word) >> bit & 1) != 0) return 2;
  return static_cast<int>(Values(input, word) >> bit & 1);
}

std::string PatternSet::Vector(uint64_t pattern) const {
  std::string vector(inputs, '0');
  for (uint32_t i = 0; i < inputs; ++i) vector[i] = "01-"[Get(pattern, i)];
  return vector;
}

PatternSet PatternSet::Random(uint32_t width, uint64_t count, uint64_t seed) {
  std::mt19937_64 random(seed);
  return Random(width, count, random);
}

PatternSet PatternSet::Random(uint32_t width, uint64_t count, std::mt19937_64& random) {
  CheckSize(width, count);
  PatternSet set(width);
  set.count = count;
  set.values.assign(set.WordCount() * width, 0);
  for (uint64_t p = 0; p < count; ++p) {
    uint64_t* const value = set.values.data() + p / 64 * width;
    const uint64_t shift = p % 64;
    // One draw per value, pattern after pattern, so for the same seed and width a shorter set is a
    // prefix of a longer one.
    for (uint32_t i = 0; i < width; ++i) value[i] |= (random() & 1) << shift;
  }
  return set;
}

PatternSet PatternSet::FromWords(uint32_t width, uint64_t count, std::vector<uint64_t> words) {
  CheckSize(width, count);
  PatternSet set(width);
  set.count = count;
  if (words.size() != set.WordCount() * width) {
    throw RuntimeException("PatternSet::FromWords: " + std::to_string(words.size()) + " words for " +
                           std::to_string(count) + " patterns of " + std::to_string(width) + " inputs");
  }
  set.values = std::move(words);
  if (count % 64 != 0) {
    // With 70 patterns the last block keeps 6 bits, mask 0x3f. Append only ORs ones in, so a stray
    // bit left here would turn a later 0 into a 1.
    const uint64_t kept = (uint64_t{1} << (count % 64)) - 1;
    for (uint32_t i = 0; i < width; ++i) set.values[(set.WordCount() - 1) * width + i] &= kept;
  }
  return set;
}

PatternSet PatternSet::Read(std::istream& in, const std::string& fileName, uint32_t width) {
  PatternSet set(width);
  std::string line;
  std::string vector;
  for (uint64_t number = 1; std::getline(in, line); ++number) {
    vector.clear();
    for (const char c : line) {
      if (c == '#') break;
      if (c == ' ' || c == '\t' || c == '\r') continue;
      if (c != '0' && c != '1' && c != '-' && c != 'x' && c != 'X') {
        throw ParseException("Bad vector: '" + std::string(1, c) + "' is not 0, 1, - or x",
                             fileName, number, line);
      }
      vector += c;
    }
    // Blank and comment-only lines add no pattern but still count in the line number of an error.
    if (vector.empty()) continue;
    if (vector.size() != width) {
      throw ParseException("Bad vector: " + std::to_string(vector.size()) + " values for " +
                               std::to_string(width) + " inputs",
                           fileName, number, line);
    }
    set.Append(vector);
  }
  return set;
}

PatternSet PatternSet::Load(const std::string& fileName, uint32_t width) {
  std::ifstream in = OpenForReading(fileName, "Cannot open file: ");
  return Read(in, fileName, width);
}

void PatternSet::Write(std::ostream& out) const {
  std::string line;
  for (uint64_t p = 0; p < count; ++p) {
    line.assign(inputs, '0');
    // Unknowns are written as x where Vector gives -; Read accepts both.
    for (uint32_t i = 0; i < inputs; ++i) line[i] = "01x"[Get(p, i)];
    line.push_back('\n');
    out << line;
  }
}

}  // namespace mirewick::engine
