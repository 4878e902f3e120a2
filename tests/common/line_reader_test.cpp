#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "mirewick.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

using Lines = std::vector<std::string>;

// Lines of a text as ReadLine returns them, NUL removed, up to the end of the stream.
Lines LogicalLines(std::istream& in) {
  Lines lines;
  std::string line;
  for (;;) {
    ReadLine(in, line);
    EXPECT_FALSE(line.empty());
    EXPECT_EQ(line.back(), '\0');
    if (line[0] == '\0') return lines;
    lines.push_back(line.substr(0, line.size() - 1));
  }
}

Lines LogicalLines(const std::string& text) {
  std::istringstream in(text);
  return LogicalLines(in);
}

Lines Words(const std::string& line) {
  Lines words;
  std::size_t position = 0;
  for (std::string word = NextToken(line, position); !word.empty(); word = NextToken(line, position)) {
    words.push_back(word);
  }
  return words;
}

// Words of a line as a reader expects them: separated by blanks, tabs, line breaks and '|', up to a NUL.
Lines SplitWords(const std::string& line) {
  Lines words(1);
  for (char c : line.substr(0, line.find('\0'))) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '|') {
      words.back() += c;
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

TEST(ReadLine, LogicalLines) {
  struct Case {
    std::string text;
    Lines lines;
  };
  const Case cases[] = {
      {".inputs a \\\n b\n", {".inputs a  b"}},
      {"  # comment\n", {"# comment"}},
      {"\n\n \t\r\n\v\fx y\n\n", {"x y"}},
      {"abc", {"abc"}},
      {"a\r\nb\rc\n", {"a", "b", "c"}},
      {"a\\b\n", {"ab"}},                    // a backslash inside a line disappears
      {"a\\\\b\n", {"a\\b"}},                // of two in a row the second stays
      {"a\\\r\n\r\n\nb\n", {"ab"}},          // it swallows every line break after it
      {"a\\\n\\\nb\n", {"a\\", "b"}},        // the character after the breaks is taken as it is
      {"\\\n  \\x\n", {"x"}},                // leading backslashes are skipped
      {"x\\", {"x"}},
      {"x \\\n", {"x "}},
      {".names a|b c\n11 1\n", {".names a|b c", "11 1"}},
      {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
      {"", {}},
      {" \n\\\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(LogicalLines(c.text), c.lines) << '"' << c.text << '"';
}

TEST(ReadLine, CountsPhysicalLines) {
  // Blank lines, a CRLF pair, a continuation over two lines, a last line without a break.
  std::istringstream in("\n\n.model m\r\n.inputs a \\\n b\n\n  .end");
  std::string line;
  LineCounter counter;
  std::vector<uint64_t> numbers;
  do {
    ReadLine(in, line, counter);
    numbers.push_back(counter.lineNumber);
  } while (line[0] != '\0');
  EXPECT_EQ(numbers, (std::vector<uint64_t>{3, 4, 7, 7}));
  EXPECT_EQ(counter.lineFeeds, 6U);
}

TEST(ReadLine, EndOfStreamIsSignalledByTheReadThatRunsOut) {
  std::istringstream terminated("a\n");
  std::string line;
  ReadLine(terminated, line);
  EXPECT_EQ(line, std::string("a\0", 2));
  EXPECT_TRUE(terminated.good());
  ReadLine(terminated, line);
  EXPECT_EQ(line, std::string(1, '\0'));
  EXPECT_TRUE(terminated.eof());
  EXPECT_TRUE(terminated.fail());

  // Without a final line break the last line still comes back whole, with eof already set.
  std::istringstream unterminated(".end");
  ReadLine(unterminated, line);
  EXPECT_EQ(line, std::string(".end\0", 5));
  EXPECT_TRUE(unterminated.eof());
  ReadLine(unterminated, line);
  EXPECT_EQ(line, std::string(1, '\0'));
}

TEST(ReadLine, ReusesTheCallersString) {
  std::istringstream in(std::string(200, 'x') + "\nshort\n");
  std::string line;
  ReadLine(in, line);
  const char* storage = line.data();
  ReadLine(in, line);
  EXPECT_EQ(line, std::string("short\0", 6));
  EXPECT_EQ(line.data(), storage);
}

TEST(ReadLine, MillionCharacterLineWithoutFinalBreak) {
  const std::string longWord(1000000, 'x');
  const std::string path = test::TempPath("long_line.txt");
  std::ofstream(path, std::ios::binary) << "first\n" << longWord << " \\\n" << longWord << "|y";
  std::ifstream in(path, std::ios::binary);
  const Lines lines = LogicalLines(in);
  std::remove(path.c_str());
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[0], "first");
  EXPECT_EQ(lines[1], longWord + " " + longWord + "|y");
  EXPECT_EQ(Words(lines[1] + '\0'), (Lines{longWord, longWord, "y"}));
}

// The logical-line algorithm extracting one character at a time through the stream: the oracle for
// the block-wise reader.
std::string ReferenceReadLine(std::istream& in) {
  std::string line;
  char c = 0;
  do {
    in >> c;
  } while ((c == '\\' || c == ' ' || c == '\t' || c == '\n' || c == '\r') && !in.eof());
  while (c != '\n' && c != '\r' && !in.eof()) {
    line += c;
    in.get(c);
    if (c == '\\') {
      do {
        in.get(c);
      } while ((c == '\n' || c == '\r') && !in.eof());
    }
  }
  line += '\0';
  return line;
}

// Serves a text through a get area of at most `chunk` characters, or, for chunk 0, without any get
// area, so that every block boundary case of the reader is reached.
class ChunkedBuffer : public std::streambuf {
 public:
  ChunkedBuffer(std::string text, std::size_t chunk) : text_(std::move(text)), chunk_(chunk) {}

 protected:
  int_type underflow() override {
    if (next_ >= text_.size()) return traits_type::eof();
    if (chunk_ != 0) {
      const std::size_t n = std::min(chunk_, text_.size() - next_);
      setg(&text_[next_], &text_[next_], &text_[next_] + n);
      next_ += n;
    }
    return traits_type::to_int_type(chunk_ != 0 ? *gptr() : text_[next_]);
  }

  int_type uflow() override {
    if (chunk_ != 0) return std::streambuf::uflow();
    if (next_ >= text_.size()) return traits_type::eof();
    return traits_type::to_int_type(text_[next_++]);
  }

 private:
  std::string text_;
  std::size_t chunk_;
  std::size_t next_ = 0;
};

// Where a logical line read from `consumed` on starts: the first character that is not skipped as
// filler, or the end of the text.
std::size_t LineStart(const std::string& text, std::size_t consumed) {
  const std::string filler(" \t\n\r\v\f\\");
  while (consumed < text.size() && filler.find(text[consumed]) != std::string::npos) ++consumed;
  return consumed;
}

std::size_t FeedsBefore(const std::string& text, std::size_t end) {
  return static_cast<std::size_t>(std::count(text.begin(), text.begin() + end, '\n'));
}

// Every line, every word and the stream state after every call equal those of the oracle; the
// line counter agrees with the line feeds in the text.
void ExpectSameAsReference(const std::string& text, std::istream& in) {
  std::istringstream reference(text);
  std::string line;
  LineCounter counter;
  std::size_t consumed = 0;
  for (;;) {
    ReadLine(in, line, counter);
    const std::string expected = ReferenceReadLine(reference);
    ASSERT_EQ(line, expected);
    ASSERT_EQ(in.rdstate(), reference.rdstate());
    ASSERT_EQ(counter.lineNumber, FeedsBefore(text, LineStart(text, consumed)) + 1);
    consumed = static_cast<std::size_t>(reference.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in));
    ASSERT_EQ(counter.lineFeeds, FeedsBefore(text, consumed));
    if (line[0] == '\0' && in.eof()) break;
    ASSERT_EQ(Words(line), SplitWords(expected));
  }
}

TEST(ReadLine, RandomBytesReadLikeTheCharacterByCharacterAlgorithm) {
  std::mt19937 random(12345);
  const std::string alphabet("\n\r\\ \t\v\f|ab\0\xff", 12);
  for (int round = 0; round < 200; ++round) {
    std::string text(random() % 60, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    for (std::size_t chunk : {0, 1, 3, 64}) {
      ChunkedBuffer buffer(text, chunk);
      std::istream in(&buffer);
      SCOPED_TRACE("chunk " + std::to_string(chunk));
      ExpectSameAsReference(text, in);
    }
  }

  // A file of arbitrary bytes.
  std::string bytes(1 << 16, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  const std::string path = test::TempPath("random.bin");
  std::ofstream(path, std::ios::binary) << bytes;
  std::ifstream in(path, std::ios::binary);
  ExpectSameAsReference(bytes, in);
  std::remove(path.c_str());
}

TEST(NextToken, SplitsAtBlanksAndBars) {
  const std::string line(".names a|b\tc\r\n\0", 15);
  std::size_t position = 0;
  for (const char* word : {".names", "a", "b", "c"}) EXPECT_EQ(NextToken(line, position), word);
  EXPECT_EQ(position, 12U);  // on the separator after the word
  for (int again = 0; again < 2; ++again) {
    EXPECT_EQ(NextToken(line, position), "");
    EXPECT_EQ(position, 14U);  // stays on the NUL
  }

  EXPECT_EQ(Words(std::string(" |\t|  \0", 7)), Lines{});
  EXPECT_EQ(Words(std::string("a\0b", 3)), Lines{"a"});
  EXPECT_EQ(Words("no terminator "), (Lines{"no", "terminator"}));

  std::size_t past = 99;
  EXPECT_EQ(NextToken("ab", past), "");
  EXPECT_EQ(past, 99U);

  const char* chars = "  x|yy ";
  std::size_t at = 0;
  EXPECT_EQ(NextTokenChars(chars, at), "x");
  EXPECT_EQ(NextTokenChars(chars, at), "yy");
  EXPECT_EQ(NextTokenChars(chars, at), "");
  EXPECT_EQ(at, 7U);
}

TEST(ReadLineChars, PhysicalLinesJoinedAtBackslashes) {
  std::istringstream in("abc\r\nde \\\nfg\\\r\nh\nlast");
  std::vector<char> buffer(kLineBufferSize);
  EXPECT_EQ(ReadLineChars(in, buffer.data()), 3U);
  EXPECT_STREQ(buffer.data(), "abc");
  EXPECT_EQ(ReadLineChars(in, buffer.data()), 6U);
  EXPECT_STREQ(buffer.data(), "de fgh");
  EXPECT_EQ(ReadLineChars(in, buffer.data()), 4U);
  EXPECT_STREQ(buffer.data(), "last");
  EXPECT_TRUE(in.eof());
  EXPECT_EQ(ReadLineChars(in, buffer.data()), 0U);
}

TEST(ReadLineChars, NeverWritesPastTheBuffer) {
  // An over-long line comes in buffer-sized pieces and leaves the stream usable.
  std::istringstream longLine(std::string(kLineBufferSize + 10, 'x') + "\nz\n");
  std::vector<char> buffer(kLineBufferSize);  // exactly the documented size: overruns show up
  EXPECT_EQ(ReadLineChars(longLine, buffer.data()), kLineBufferSize - 1);
  EXPECT_EQ(ReadLineChars(longLine, buffer.data()), 11U);
  EXPECT_EQ(ReadLineChars(longLine, buffer.data()), 1U);
  EXPECT_STREQ(buffer.data(), "z");

  // A continuation that would run past the end is cut at the buffer's end.
  std::istringstream joined(std::string(kLineBufferSize - 10, 'x') + "\\\n" + std::string(100, 'y'));
  EXPECT_EQ(ReadLineChars(joined, buffer.data()), kLineBufferSize - 1);
  EXPECT_EQ(std::string(buffer.data() + kLineBufferSize - 11), "x" + std::string(9, 'y'));
  EXPECT_EQ(ReadLineChars(joined, buffer.data()), 91U);
}

// Lines and words of a BLIF file found independently: physical lines ending in a backslash are
// joined without it, blank lines dropped, leading blanks removed.
Lines ExpectedBlifLines(const std::string& text) {
  Lines lines;
  std::string pending;
  std::istringstream in(text);
  for (std::string physical; std::getline(in, physical);) {
    if (!physical.empty() && physical.back() == '\\') {
      pending += physical.substr(0, physical.size() - 1);
      continue;
    }
    pending += physical;
    const std::size_t start = pending.find_first_not_of(" \t");
    if (start != std::string::npos) lines.push_back(pending.substr(start));
    pending.clear();
  }
  return lines;
}

TEST(ReadLine, EpflBlifFiles) {
  MIREWICK_REQUIRE_BENCHMARKS(epfl, "epfl");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(epfl)) {
    // The small circuits cover every line shape; the large ones would only slow the suite down.
    if (entry.path().extension() != ".blif" || entry.file_size() > (256 << 10)) continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.clear();
    in.seekg(0);
    const Lines lines = LogicalLines(in);
    ASSERT_EQ(lines, ExpectedBlifLines(text));
    for (const std::string& line : lines) ASSERT_EQ(Words(line + '\0'), SplitWords(line));
    ++files;
  }
  EXPECT_GT(files, 0);

  std::ifstream adder(epfl / "adder.blif");
  const Lines lines = LogicalLines(adder);
  const auto declaration = [&lines](const std::string& keyword) {
    return *std::find_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.rfind(keyword + " ", 0) == 0; });
  };
  EXPECT_EQ(Words(declaration(".inputs") + '\0').size(), 1U + 256U);
  EXPECT_EQ(Words(declaration(".outputs") + '\0').size(), 1U + 129U);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind(".names", 0) == 0; }),
            1020);
}

}  // namespace
}  // namespace mirewick
