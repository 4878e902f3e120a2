/*
 * Builds a cover from PLA text whose rows may be split anywhere. Read empties the target and hands
 * itself to the line grammar, which calls back Keyword for directives and Data for row text. Data
 * gathers characters until the declared widths are filled, then EndRow converts the row and
 * appends it to the target. Sizes, type and names wait in the reader until the input has passed
 * the checks at the end of Read.
 */
#include "io/lenient_pla.h"

#include <cstdint>
#include <string>
#include <vector>

#include "common/detail/read_integer.h"
#include "common/exceptions.h"
#include "io/detail/input_part.h"
#include "io/detail/lenient_pla_grammar.h"
#include "io/detail/pla_words.h"

namespace mirewick {

namespace {

// The cover's side of the lenient grammar.
class LenientReader {
 public:
  LenientReader(std::istream& in, const std::string& name, PLA& target, const ResourceLimits& limits)
      : lines(in), fileName(name), pla(target), maxWidth(limits.maxPlaWidth) {}

  void Read();

  // The grammar's visitor.
  bool Keyword(const std::vector<std::string>& words);
  void Data(const std::string& word);

 private:
  [[noreturn]] void Fail(const std::string& why) const { FailAt(why, lines.lineNumber(), lines.line()); }
  [[noreturn]] void FailAt(const std::string& why, uint64_t lineNumber, const std::string& line) const {
    throw ParseException("Bad or damaged PLA file: " + fileName + ": " + why, fileName, lineNumber, line);
  }
  uint32_t Size(const std::vector<std::string>& words) const;
  void EndRow();
  static void Complete(std::vector<std::string>& names, uint32_t count, char letter);

  detail::LenientPlaLines lines;
  const std::string& fileName;
  PLA& pla;
  uint32_t maxWidth;
  // For both sizes 0 means not declared yet: Size never returns it.
  uint32_t inputs = 0;
  uint32_t outputs = 0;
  // Set by a bare `.type` too, which turns on none of f, d and r; the default of f and d then no
  // longer applies.
  bool typed = false;
  PLAType type;
  std::vector<std::string> inputNames;
  std::vector<std::string> outputNames;
  std::string inputPart;
  std::string outputPart;
  uint64_t rowLine = 0;
};

uint32_t LenientReader::Size(const std::vector<std::string>& words) const {
  if (words.size() != 2 || words[1].find_first_not_of("0123456789") != std::string::npos) {
    Fail(words[0] + " needs one number");
  }
  const int64_t value = ReadInteger(words[1]);
  if (value <= 0) Fail(words[0] + " " + words[1] + ": a cover needs at least one input and one output");
  if (value > maxWidth) Fail(words[0] + " " + words[1] + " is past the limit of " + std::to_string(maxWidth));
  // The value lies between 1 and maxWidth here, so the narrowing loses nothing.
  return static_cast<uint32_t>(value);
}

bool LenientReader::Keyword(const std::vector<std::string>& words) {
  const std::string& key = words[0];
  // Holds for `.e` as well: with `.i 3`, the row text `01` followed by `.e` is an error, not a row
  // to pad.
  if (!inputPart.empty() || !outputPart.empty()) Fail("a row stops short before " + key);
  if (key == ".e" || key == ".end") return true;
  if (key == ".i" || key == ".o") {
    if (pla.getNumTerms() > 0) Fail(key + " after the first row");
    (key == ".i" ? inputs : outputs) = Size(words);
  } else if (key == ".p") {
    // A claim only, of any size: the rows are counted as they come.
    if (words.size() != 2 || words[1].find_first_not_of("0123456789") != std::string::npos) Fail(".p needs one number");
  } else if (key == ".ilb" || key == ".ob") {
    std::vector<std::string>& names = key == ".ilb" ? inputNames : outputNames;
    // Names add up over repeated lines. Read compares their count with the sizes, since `.ilb` may
    // come before `.i`.
    names.insert(names.end(), words.begin() + 1, words.end());
  } else if (key == ".type") {
    // A bare ".type" names no set: the library's writer gives it to a cover without any.
    if (words.size() > 2) Fail(".type needs one word");
    PLAType read;
    if (words.size() == 2 && !detail::SetTypeLetters(read, words[1])) Fail("unknown .type " + words[1]);
    // The rows so far kept the entries of the type then in force; another type would leave
    // entries that it does not give.
    if (pla.getNumTerms() > 0 && read != type) Fail(".type after the first row");
    type = read;
    typed = true;
  } else {
    Fail("unsupported keyword " + key);
  }
  return false;
}

void LenientReader::Data(const std::string& word) {
  if (inputs == 0 || outputs == 0) Fail("a row before .i and .o");
  if (inputPart.empty() && outputPart.empty()) rowLine = lines.lineNumber();
  for (char c : word) {
    // With `.i 3` and `.o 2`, the words `01`, `-1` and `0` make the row `01-` `10`; one word may
    // also end a row and begin the next.
    if (inputPart.size() < inputs) {
      inputPart += c;
      continue;
    }
    outputPart += c;
    if (outputPart.size() == outputs) EndRow();
  }
}

void LenientReader::EndRow() {
  if (!ConvertInputPart(inputPart)) Fail("bad character in the input part " + inputPart);
  // Settled at the first untyped row because ConvertOutputs needs the flags; a later `.type fd`
  // still matches, `.type fr` is refused.
  if (!typed && !type.f && !type.d && !type.r) {
    type.f = true;
    type.d = true;
  }
  if (!detail::ConvertOutputs(outputPart, type)) Fail("bad character in the output part " + outputPart);
  pla.AppendTerm(inputPart, outputPart);
  // Empty parts are how Keyword, Data and Read tell that no row is open.
  inputPart.clear();
  outputPart.clear();
}

void LenientReader::Complete(std::vector<std::string>& names, uint32_t count, char letter) {
  // Numbering goes on from the names given: `a b` with a count of 4 becomes a, b, x2, x3.
  for (uint32_t k = static_cast<uint32_t>(names.size()); k < count; ++k) names.push_back(letter + std::to_string(k));
}

void LenientReader::Read() {
  // The former cover is gone before parsing starts and rows are appended as they come, so an
  // exception can leave a partly filled target.
  pla.Clear();
  pla.setType(PLAType());
  lines.Read(*this);
  // Tested first, so that a failed stream is not reported as a short row or missing sizes.
  if (lines.Broken()) Fail("the file cannot be read to its end");
  if (!inputPart.empty() || !outputPart.empty()) FailAt("the last row stops short", rowLine, lines.line());
  if (inputs == 0 || outputs == 0) Fail(".i and .o are missing");
  // Still needed for a file without rows, where EndRow never ran.
  if (!typed && !type.f && !type.d && !type.r) {
    type.f = true;
    type.d = true;
  }
  // What is checked against the whole file belongs to no single line.
  const std::string none;
  if (inputNames.size() > inputs) FailAt(".ilb names more inputs than .i declares", 0, none);
  if (outputNames.size() > outputs) FailAt(".ob names more outputs than .o declares", 0, none);
  pla.SetInputs(inputs);
  pla.SetOutputs(outputs);
  pla.setType(type);
  if (!inputNames.empty()) {
    Complete(inputNames, inputs, 'x');
    pla.setINames(inputNames);
  }
  if (!outputNames.empty()) {
    Complete(outputNames, outputs, 'y');
    pla.setONames(outputNames);
  }
}

}  // namespace

void ReadLenientPla(std::istream& in, const std::string& fileName, PLA& pla, const ResourceLimits& limits) {
  LenientReader(in, fileName, pla, limits).Read();
}

}  // namespace mirewick
