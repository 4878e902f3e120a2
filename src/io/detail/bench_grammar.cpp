#include "io/detail/bench_grammar.h"

#include "common/text.h"

namespace mirewick::detail {

namespace {

// `prefix` is upper case; the text may be in any case.
bool StartsWithNoCase(std::string_view text, const std::string& prefix) {
  return ToUpperCopy(std::string(text.substr(0, prefix.size()))) == prefix;
}

std::string TrimmedText(std::string_view text) { return Trim(std::string(text)); }

// The name between the opening parenthesis at `start` and the first ")" of the line; false when
// the declaration is unclosed (its name would otherwise swallow the rest of the line).
bool ReadDeclared(std::string_view text, std::size_t start, std::string& name) {
  const std::size_t close = text.find(')');
  if (close == std::string_view::npos) return false;
  name = TrimmedText(text.substr(start, close - start));
  return true;
}

// "a, b, c)" up to the end of the line; a comma before ")" is accepted, nothing may follow ")".
bool ReadArguments(std::string_view text, std::size_t position, std::vector<std::string>& arguments) {
  arguments.clear();
  std::size_t close = position;
  while (true) {
    if (position >= text.size()) return false;
    if (text[position] == ')') {
      close = position;
      break;
    }
    std::size_t end = text.find(',', position);
    if (end == std::string_view::npos) end = text.find(')', position);
    if (end == std::string_view::npos) return false;
    arguments.push_back(TrimmedText(text.substr(position, end - position)));
    if (text[end] == ')') {
      close = end;
      break;
    }
    position = end + 1;
  }
  return close + 1 == text.size();
}

BenchLine::Kind ParseGate(std::string_view text, BenchLine& parsed) {
  const std::size_t equals = text.find('=', 1);
  if (equals == std::string_view::npos) return BenchLine::Skipped;  // not a gate: ignored
  // The name is all before "=", blanks around it or not: writers of "y=AND(a,b)" mean y.
  parsed.name = TrimmedText(text.substr(0, equals));
  const std::size_t open = text.find('(', equals + 1);
  if (open == std::string_view::npos) {
    // The constants of ISCAS tools (berkeley-abc writes "y = vdd") have no argument list.
    const std::string word = ToUpperCopy(TrimmedText(text.substr(equals + 1)));
    if (word != "VDD" && word != "GND") return BenchLine::Malformed;
    parsed.type = word == "VDD" ? "ONE" : "ZERO";
    parsed.arguments.clear();
    return BenchLine::Gate;
  }
  parsed.type = ToUpperCopy(TrimmedText(text.substr(equals + 1, open - equals - 1)));
  return ReadArguments(text, open + 1, parsed.arguments) ? BenchLine::Gate : BenchLine::Malformed;
}

}  // namespace

BenchLine::Kind ParseBenchLine(std::string_view text, BenchLine& parsed) {
  if (text.empty() || text[0] == '#') return BenchLine::Skipped;
  if (StartsWithNoCase(text, "INPUT(")) {
    return ReadDeclared(text, 6, parsed.name) ? BenchLine::Input : BenchLine::Malformed;
  }
  if (StartsWithNoCase(text, "OUTPUT(")) {
    return ReadDeclared(text, 7, parsed.name) ? BenchLine::Output : BenchLine::Malformed;
  }
  return ParseGate(text, parsed);
}

}  // namespace mirewick::detail
