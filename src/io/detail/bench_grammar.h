// The line grammar of BENCH files, shared by the network's and the gate-level netlist's readers:
// comment and empty lines, INPUT(x) and OUTPUT(y) declarations in any case, and gate lines
// "y = TYPE(a, b, ...)", and the constants "y = vdd" and "y = gnd" of ISCAS tools, read as the
// types ONE and ZERO without arguments. Each reader decides what a line builds and how a malformed one fails.
#pragma once

#include <cstdint>
#include <cstring>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "common/detail/line_cursor.h"

namespace mirewick::detail {

struct BenchLine {
  enum Kind { Skipped, Input, Output, Gate, Malformed };

  // The declared name, or the gate's output.
  std::string name;
  // The gate type in upper case.
  std::string type;
  std::vector<std::string> arguments;
  // The physical line the gate starts on.
  uint64_t line = 0;
};

// Parses one line as read by ReadLine, up to its first NUL, into `parsed` (whose buffers are
// reused). Lines without "=" after their first character are skipped, as comments are.
BenchLine::Kind ParseBenchLine(std::string_view text, BenchLine& parsed);

// Reads a BENCH file line by line: `input(name)` and `output(name)` for the declarations,
// `gate(parsed)` for every gate line. A malformed line fails with a ParseException whose message
// is `malformed` followed by the file name, at that line.
template <class Input, class Output, class Gate>
void ReadBenchLines(std::istream& in, const std::string& fileName, const std::string& malformed,
                    Input&& input, Output&& output, Gate&& gate) {
  LineCursor cursor(in, fileName);
  BenchLine parsed;
  for (cursor.Next(); !cursor.Exhausted(); cursor.Next()) {
    // The line ends at its first NUL, as every word-based reader sees it.
    const char* line = cursor.line().c_str();
    switch (ParseBenchLine(std::string_view(line, std::strlen(line)), parsed)) {
      case BenchLine::Skipped:
        break;
      case BenchLine::Input:
        input(parsed.name);
        break;
      case BenchLine::Output:
        output(parsed.name);
        break;
      case BenchLine::Gate:
        parsed.line = cursor.lineNumber();
        gate(static_cast<const BenchLine&>(parsed));
        break;
      case BenchLine::Malformed:
        throw cursor.Error(malformed + fileName);
    }
  }
}

}  // namespace mirewick::detail
