#include "common/line_reader.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <streambuf>

namespace mirewick {

namespace {

using Traits = std::istream::traits_type;

// Eight characters as one word, the first character in the lowest byte.
uint64_t LoadBlock(const char* p) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  uint64_t block;
  std::memcpy(&block, p, sizeof block);
#else
  uint64_t block = 0;
  for (int i = 7; i >= 0; --i) block = (block << 8) | static_cast<unsigned char>(p[i]);
#endif
  return block;
}

// Sets the high bit of exactly those bytes of x that are zero.
uint64_t ZeroBytes(uint64_t x) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  return ~(((x & kLow7) + kLow7) | x | kLow7);
}

uint64_t Matches(uint64_t block, char c) {
  return ZeroBytes(block ^ (0x0101010101010101ULL * static_cast<unsigned char>(c)));
}

// Index of the lowest byte flagged in a non-zero ZeroBytes result.
std::size_t FirstFlaggedByte(uint64_t flags) {
  const uint64_t lowest = flags & (~flags + 1);
  return static_cast<std::size_t>(((lowest >> 7) * 0x0001020304050607ULL) >> 56);
}

// A set of characters, tested one at a time (by table) or eight at a time.
template <char... Chars>
struct CharSet {
  static constexpr std::array<bool, 256> MakeTable() {
    std::array<bool, 256> table{};
    ((table[static_cast<unsigned char>(Chars)] = true), ...);
    return table;
  }
  static constexpr std::array<bool, 256> kTable = MakeTable();

  static bool Has(char c) { return kTable[static_cast<unsigned char>(c)]; }
  static uint64_t Flags(uint64_t block) { return (Matches(block, Chars) | ...); }
};

using LineBreak = CharSet<'\n', '\r'>;
using LineBreakOrBackslash = CharSet<'\n', '\r', '\\'>;
// Skipped before a logical line: the white space a formatted extraction skips, and backslashes.
using LeadingFiller = CharSet<' ', '\t', '\n', '\r', '\v', '\f', '\\'>;
using WordSeparator = CharSet<' ', '|', '\n', '\t', '\r'>;
using WordEnd = CharSet<' ', '|', '\n', '\t', '\r', '\0'>;

template <class Set>
const char* SkipAll(const char* first, const char* last) {
  while (first < last && Set::Has(*first)) ++first;
  return first;
}

// The first character of [first, last) in the set, or last. Lines and words are runs of ordinary
// characters of unpredictable length; testing eight at a time saves both work and mispredicted
// branches.
template <class Set>
const char* FindFirst(const char* first, const char* last) {
  for (; last - first >= 8; first += 8) {
    const uint64_t flags = Set::Flags(LoadBlock(first));
    if (flags != 0) return first + FirstFlaggedByte(flags);
  }
  while (first < last && !Set::Has(*first)) ++first;
  return first;
}

// Direct access to a stream buffer's get area. Naming an inherited protected member through a derived
// class yields a pointer to the base's member, which may then be applied to any stream buffer.
class GetArea : public std::streambuf {
 public:
  static char* Next(std::streambuf& buffer) { return (buffer.*&GetArea::gptr)(); }
  static char* End(std::streambuf& buffer) { return (buffer.*&GetArea::egptr)(); }
  static void Skip(std::streambuf& buffer, std::size_t n) {
    (buffer.*&GetArea::gbump)(static_cast<int>(n));
  }
};

// The characters of a stream buffer, handed out a buffered block at a time so that the readers can
// scan and copy runs instead of extracting character by character.
class CharSource {
 public:
  explicit CharSource(std::streambuf& buffer) : buffer_(buffer) {}

  // The characters available now, at least one; false at the end of the stream.
  bool Peek(const char*& first, const char*& last) {
    first = GetArea::Next(buffer_);
    last = GetArea::End(buffer_);
    if (first < last) return true;
    const int c = buffer_.sgetc();
    if (c == Traits::eof()) return false;
    first = GetArea::Next(buffer_);
    last = GetArea::End(buffer_);
    if (first < last) return true;
    // A stream buffer without a get area: one character at a time.
    single_ = Traits::to_char_type(c);
    first = &single_;
    last = first + 1;
    unbuffered_ = true;
    return true;
  }

  // Consumes the first n characters of the last Peek.
  void Take(std::size_t n) {
    if (n == 0) return;
    if (unbuffered_) {
      buffer_.sbumpc();
      unbuffered_ = false;
    } else {
      GetArea::Skip(buffer_, n);
    }
  }

 private:
  std::streambuf& buffer_;
  char single_ = 0;
  bool unbuffered_ = false;
};

// Line feeds among [first, last): the physical line count of what a reader skips.
uint64_t CountLineFeeds(const char* first, const char* last) {
  uint64_t feeds = 0;
  for (; first < last; ++first) feeds += *first == '\n';
  return feeds;
}

// Skips the leading filler, counting its line feeds; false when the stream ends first.
bool SkipLeadingFiller(CharSource& source, uint64_t& lineFeeds) {
  const char* first;
  const char* last;
  while (source.Peek(first, last)) {
    const char* stop = SkipAll<LeadingFiller>(first, last);
    lineFeeds += CountLineFeeds(first, stop);
    source.Take(stop - first);
    if (stop < last) return true;
  }
  return false;
}

// After a backslash: skips the line breaks and appends the character after them whatever it is, so
// of two backslashes in a row the second is stored. False when the stream ends first.
bool JoinAfterBackslash(CharSource& source, std::string& line, uint64_t& lineFeeds) {
  const char* first;
  const char* last;
  while (source.Peek(first, last)) {
    const char* stop = SkipAll<LineBreak>(first, last);
    lineFeeds += CountLineFeeds(first, stop);
    if (stop < last) {
      line.push_back(*stop);
      source.Take(stop - first + 1);
      return true;
    }
    source.Take(stop - first);
  }
  return false;
}

// Appends the logical line to `line`; false when the stream ends before a line break does.
// The line feeds consumed are added to the counter, and its line number is set to the physical
// line on which the logical line starts.
bool ReadLogicalLine(std::streambuf& buffer, std::string& line, LineCounter& counter) {
  CharSource source(buffer);
  const bool started = SkipLeadingFiller(source, counter.lineFeeds);
  counter.lineNumber = counter.lineFeeds + 1;
  if (!started) return false;
  const char* first;
  const char* last;
  while (source.Peek(first, last)) {
    const char* stop = FindFirst<LineBreakOrBackslash>(first, last);
    line.append(first, static_cast<std::size_t>(stop - first));
    if (stop == last) {
      source.Take(stop - first);
      continue;
    }
    const bool lineBreak = LineBreak::Has(*stop);
    counter.lineFeeds += *stop == '\n';
    source.Take(stop - first + 1);
    if (lineBreak) return true;
    if (!JoinAfterBackslash(source, line, counter.lineFeeds)) return false;
  }
  return false;
}

// The next word of a NUL-terminated text of `length` characters. The NUL stops both scans, so they
// need no bounds checks.
inline std::string_view WordAt(const char* text, std::size_t length, std::size_t& position) {
  if (position > length) return std::string_view();
  std::size_t i = position;
  while (WordSeparator::Has(text[i])) ++i;
  const std::size_t first = i;
  while (!WordEnd::Has(text[i])) ++i;
  position = i;
  return std::string_view(text + first, i - first);
}

// One physical line into buffer[0, room): getline semantics, except that a line longer than the room
// leaves its rest for the next read instead of putting the stream into a failed state (a failed stream
// would make every later read return nothing, and callers that loop until eof would never stop).
// One trailing carriage return is dropped. Returns the number of characters stored.
std::size_t ReadPhysicalLine(std::istream& in, char* buffer, std::size_t room) {
  in.getline(buffer, static_cast<std::streamsize>(room));
  if (in.fail() && !in.eof() && static_cast<std::size_t>(in.gcount()) + 1 == room) {
    in.clear(in.rdstate() & ~std::ios::failbit);
  }
  std::size_t length = std::strlen(buffer);
  if (length > 0 && buffer[length - 1] == '\r') buffer[--length] = '\0';
  return length;
}

}  // namespace

void ReadLine(std::istream& in, std::string& line) {
  LineCounter ignored;
  ReadLine(in, line, ignored);
}

void ReadLine(std::istream& in, std::string& line, LineCounter& counter) {
  line.clear();
  // The sentry makes the checks of a formatted extraction (stream state, tied stream); the characters
  // are then taken from the stream buffer in blocks.
  const std::istream::sentry ok(in, true);
  if (!ok) {
    counter.lineNumber = counter.lineFeeds + 1;
  } else if (!ReadLogicalLine(*in.rdbuf(), line, counter)) {
    in.setstate(std::ios::eofbit | std::ios::failbit);
  }
  line.push_back('\0');
}

std::size_t ReadLineChars(std::istream& in, char* buffer) {
  std::size_t length = ReadPhysicalLine(in, buffer, kLineBufferSize);
  // The continuation overwrites the backslash; the room shrinks with what is already stored so the
  // joined line never runs past the caller's buffer.
  while (length > 0 && buffer[length - 1] == '\\') {
    --length;
    length += ReadPhysicalLine(in, buffer + length, kLineBufferSize - length);
  }
  return length;
}

std::string NextToken(const std::string& line, std::size_t& position) {
  return std::string(NextTokenView(line, position));
}

std::string_view NextTokenView(const std::string& line, std::size_t& position) {
  // c_str() is NUL-terminated even when the line lacks the NUL that ReadLine appends.
  return WordAt(line.c_str(), line.size(), position);
}

std::string NextTokenChars(const char* line, std::size_t& position) {
  return std::string(WordAt(line, std::numeric_limits<std::size_t>::max(), position));
}

}  // namespace mirewick
