// The reading position of a line-oriented reader: the current logical line, the physical line it
// starts on, and the exceptions that report a parse error there.
#pragma once

#include <cstdint>
#include <cstring>
#include <istream>
#include <string>

#include "common/exceptions.h"
#include "common/line_reader.h"

namespace mirewick {

class LineCursor {
 public:
  LineCursor(std::istream& stream, const std::string& name) : in(stream), fileName(name) {}

  // Reads the next logical line (as ReadLine: NUL-terminated, the NUL counted) and returns it.
  std::string& Next() {
    ReadLine(in, text, counter);
    return text;
  }

  // Nothing is left: the current line is empty and the stream has ended. (A last line without a
  // line break carries text although the stream has ended when it is read.)
  bool Exhausted() const { return text[0] == '\0' && !in.good(); }

  std::string& line() { return text; }
  const std::string& line() const { return text; }
  // The physical line on which the current logical line starts; 0 before the first read.
  uint64_t lineNumber() const { return counter.lineNumber; }

  // A parse error at the current line; `message` is the reader's own text.
  ParseException Error(const std::string& message) const {
    return ParseException(message, fileName, counter.lineNumber,
                          std::string(text.c_str(), std::strlen(text.c_str())));
  }

  // A parse error that no single line shows, found after the whole input was read (a row count that
  // does not match its header, a missing section).
  ParseException FileError(const std::string& message) const {
    return ParseException(message, fileName, 0, std::string());
  }

 private:
  std::istream& in;
  const std::string& fileName;
  std::string text = std::string(1, '\0');
  LineCounter counter;
};

}  // namespace mirewick
