// The line grammar of BENCH files, shared by the network's and the gate-level netlist's readers:
// comment and empty lines, INPUT(x) and OUTPUT(y) declarations in any case, and gate lines
// "y = TYPE(a, b, ...)". Each reader decides what a line builds and how a malformed one fails.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mirewick::detail {

struct BenchLine {
  enum Kind { Skipped, Input, Output, Gate, Malformed };

  // The declared name, or the gate's output.
  std::string name;
  // The gate type in upper case.
  std::string type;
  std::vector<std::string> arguments;
};

// Parses one line as read by ReadLine, up to its first NUL, into `parsed` (whose buffers are
// reused). Lines without "=" after their first character are skipped, as comments are.
BenchLine::Kind ParseBenchLine(std::string_view text, BenchLine& parsed);

}  // namespace mirewick::detail
