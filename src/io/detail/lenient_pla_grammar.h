// The grammar of the classic PLA format as the classic two-level minimizer reads it, which knows
// nothing of the cover built from it: it splits each line (without the comment that may end it)
// into words at blanks, tabs and '|', and hands them to a visitor:
//
//   Keyword(words)   a line whose first word starts with '.', with all its words; true ends the cover
//   Data(word)       each word of any other line, in order (a row's parts may span words and lines)
//
// The visitor's messages name the grammar's current line (`line()`, `lineNumber()`).
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <utility>
#include <vector>

namespace mirewick::detail {

class LenientPlaLines {
 public:
  explicit LenientPlaLines(std::istream& stream) : in(stream) {}

  // Reads up to the keyword that ends the cover or the end of the input.
  template <class Visitor>
  void Read(Visitor& visitor) {
    while (std::getline(in, text)) {
      ++number;
      const std::vector<std::string> words = Words();
      if (words.empty()) continue;
      if (words[0][0] == '.') {
        if (visitor.Keyword(words)) return;
        continue;
      }
      for (const std::string& word : words) visitor.Data(word);
    }
  }

  // The stream failed before its end (as opposed to ending).
  bool Broken() const { return in.bad(); }
  const std::string& line() const { return text; }
  uint64_t lineNumber() const { return number; }

 private:
  std::vector<std::string> Words() const {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
      if (c == '#') break;
      if (c == ' ' || c == '\t' || c == '|' || c == '\r' || c == '\f' || c == '\v') {
        if (!word.empty()) words.push_back(std::move(word));
        word.clear();
      } else {
        word += c;
      }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
  }

  std::istream& in;
  std::string text;
  uint64_t number = 0;
};

}  // namespace mirewick::detail
