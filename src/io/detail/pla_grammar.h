// The grammar of a PLA file, which knows nothing of what is built from it: it walks the lines,
// splits them into words and hands each line that means something to a visitor, one per model
// (the cover's reader; the ESOP network reads that cover). The visitor checks, builds and throws
// its own messages while the line it is given is the cursor's current line. A visitor has these
// members:
//
//   Size(inputs, count)       ".i" (inputs true) or ".o" and its first word as a number
//   Terms(count)              ".p" and its first word as a number
//   Names(inputs, words)      ".ilb" (inputs true) or ".ob" and its words
//   Type(word)                ".type" and its first word
//   Other(keyword)            any other directive
//   RowInputs(word)           the first word of a row; it may be rewritten in place
//   Row(inputs, outputs)      the row: its first word and the next one, which may stand on a later
//                             line (the output part's line is then the current one); empty at the
//                             end of the input; both may be moved from
//
// Numbers read as ReadInteger reads them (a missing word is 0). Comment lines ('#' first) and lines
// without words are skipped; the cover ends at ".e", ".end" or the end of the input.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "common/detail/line_cursor.h"
#include "common/detail/read_integer.h"
#include "common/line_reader.h"

namespace mirewick::detail {

template <class Visitor>
void ReadPlaLines(std::istream& in, LineCursor& cursor, Visitor& visitor) {
  const std::string& line = cursor.line();
  std::vector<std::string> words;
  while (in) {
    cursor.Next();
    if (line[0] == '#') continue;
    std::size_t pos = 0;
    if (line[0] == '.') {
      const std::string keyword = NextToken(line, pos);
      if (keyword == ".e" || keyword == ".end") return;
      if (keyword == ".i" || keyword == ".o") {
        visitor.Size(keyword == ".i", ReadInteger(NextToken(line, pos)));
      } else if (keyword == ".p") {
        visitor.Terms(ReadInteger(NextToken(line, pos)));
      } else if (keyword == ".ilb" || keyword == ".ob") {
        words.clear();
        for (std::string word = NextToken(line, pos); !word.empty(); word = NextToken(line, pos)) {
          words.push_back(std::move(word));
        }
        visitor.Names(keyword == ".ilb", static_cast<const std::vector<std::string>&>(words));
      } else if (keyword == ".type") {
        visitor.Type(NextToken(line, pos));
      } else {
        visitor.Other(keyword);
      }
      continue;
    }

    std::string inputs = NextToken(line, pos);
    if (inputs.empty()) continue;
    visitor.RowInputs(inputs);
    // The output part may stand on a line of its own.
    std::string outputs = NextToken(line, pos);
    while (outputs.empty() && in) {
      cursor.Next();
      pos = 0;
      outputs = NextToken(line, pos);
    }
    visitor.Row(inputs, outputs);
  }
}

}  // namespace mirewick::detail
