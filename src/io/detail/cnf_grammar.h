// The grammar of a DIMACS CNF file, which knows nothing of the cover built from it: it walks the
// lines and hands each one that means something to a visitor, which checks, builds and throws its
// own messages while the line is the cursor's current line:
//
//   Comment(line)                          a line starting with 'c', without the reader's NUL
//   Problem(format, variables, clauses)    a line whose first word is "p": its next word and the
//                                          two after it as numbers
//   Clause()                               a line of literals starts
//   ClauseLiteral(value)                   each literal of it, up to the first 0 (never 0)
//   ClauseEnd()                            the line had at least one literal
//
// Numbers read as ReadInteger reads them. Lines starting with '#' are skipped, and so are lines
// starting with 'p' whose first word is longer; a line without any literal ends the clauses.
// Returns the bytes of the lines read (NULs counted), which bound what the file can mean.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

#include "common/detail/line_cursor.h"
#include "common/detail/read_integer.h"
#include "common/line_reader.h"

namespace mirewick::detail {

template <class Visitor>
uint64_t ReadCnfLines(std::istream& in, LineCursor& cursor, Visitor& visitor) {
  std::string& line = cursor.line();
  uint64_t textSize = 0;
  while (in) {
    cursor.Next();
    textSize += line.size();
    if (line[0] == '#') continue;
    if (line[0] == 'c') {
      if (line.back() == '\0') line.pop_back();
      visitor.Comment(static_cast<const std::string&>(line));
      continue;
    }
    std::size_t position = 0;
    if (line[0] == 'p') {
      if (NextToken(line, position) != "p") continue;
      const std::string format = NextToken(line, position);
      const int64_t variables = ReadInteger(NextToken(line, position));
      visitor.Problem(format, variables, ReadInteger(NextToken(line, position)));
      continue;
    }

    visitor.Clause();
    bool hasLiteral = false;
    for (std::string word = NextToken(line, position); !word.empty(); word = NextToken(line, position)) {
      const int64_t value = ReadInteger(word);
      if (value == 0) break;
      visitor.ClauseLiteral(value);
      hasLiteral = true;
    }
    if (!hasLiteral) break;
    visitor.ClauseEnd();
  }
  return textSize;
}

}  // namespace mirewick::detail
