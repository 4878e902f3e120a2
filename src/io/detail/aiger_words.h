// The whitespace-separated words of the text parts of an AIGER file, with the line each came
// from, so that a failure can point at it.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

namespace mirewick::detail {

class AigerWords {
 public:
  explicit AigerWords(std::istream& stream) : in(stream) {}

  // The next word, or an empty view when the stream has ended.
  std::string_view Next() {
    while (true) {
      SkipBlanks();
      if (position < line.size()) break;
      if (!std::getline(in, line)) {
        line.clear();
        ended = true;
        return {};
      }
      ++lineNumber;
      position = 0;
    }
    const std::size_t start = position;
    while (position < line.size() && !IsBlank(line[position])) ++position;
    return std::string_view(line).substr(start, position - start);
  }

  // Whether the line of the last word holds another one (the optional columns of AIGER 1.9).
  bool LineHasMore() {
    SkipBlanks();
    return position < line.size();
  }

  bool Ended() const { return ended; }
  uint64_t LineNumber() const { return ended ? 0 : lineNumber; }
  const std::string& Line() const { return line; }

 private:
  static bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
  }

  void SkipBlanks() {
    while (position < line.size() && IsBlank(line[position])) ++position;
  }

  std::istream& in;
  std::string line;
  std::size_t position = 0;
  uint64_t lineNumber = 0;
  bool ended = false;
};

}  // namespace mirewick::detail
