#include "io/lenient_pla.h"

#include <cstdint>
#include <string>
#include <vector>

#include "common/detail/read_integer.h"
#include "common/exceptions.h"
#include "io/detail/input_part.h"
#include "io/detail/pla_words.h"

namespace mirewick {

namespace {

class LenientReader {
 public:
  LenientReader(const std::string& name, PLA& target, const ResourceLimits& limits)
      : fileName(name), pla(target), maxWidth(limits.maxPlaWidth) {}

  void Read(std::istream& in);

 private:
  [[noreturn]] void Fail(const std::string& why) const {
    throw ParseException("Bad or damaged PLA file: " + fileName + ": " + why, fileName, lineNumber, line);
  }
  // Splits the line (without its comment) into words at blanks, tabs and '|'.
  std::vector<std::string> Words() const;
  // True when the keyword ends the cover.
  bool Keyword(const std::vector<std::string>& words);
  uint32_t Size(const std::vector<std::string>& words) const;
  void Data(const std::string& word);
  void EndRow();
  static void Complete(std::vector<std::string>& names, uint32_t count, char letter);

  const std::string& fileName;
  PLA& pla;
  uint32_t maxWidth;
  std::string line;
  uint64_t lineNumber = 0;
  uint32_t inputs = 0;
  uint32_t outputs = 0;
  bool typed = false;
  PLAType type;
  std::vector<std::string> inputNames;
  std::vector<std::string> outputNames;
  std::string inputPart;
  std::string outputPart;
  uint64_t rowLine = 0;
};

std::vector<std::string> LenientReader::Words() const {
  std::vector<std::string> words;
  std::string word;
  for (char c : line) {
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

uint32_t LenientReader::Size(const std::vector<std::string>& words) const {
  if (words.size() != 2 || words[1].find_first_not_of("0123456789") != std::string::npos) {
    Fail(words[0] + " needs one number");
  }
  const int64_t value = ReadInteger(words[1]);
  if (value <= 0) Fail(words[0] + " " + words[1] + ": a cover needs at least one input and one output");
  if (value > maxWidth) Fail(words[0] + " " + words[1] + " is past the limit of " + std::to_string(maxWidth));
  return static_cast<uint32_t>(value);
}

bool LenientReader::Keyword(const std::vector<std::string>& words) {
  const std::string& key = words[0];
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
    names.insert(names.end(), words.begin() + 1, words.end());
  } else if (key == ".type") {
    if (words.size() != 2) Fail(".type needs one word");
    PLAType read;
    if (!detail::SetTypeLetters(read, words[1])) Fail("unknown .type " + words[1]);
    type = read;
    typed = true;
  } else {
    Fail("unsupported keyword " + key);
  }
  return false;
}

void LenientReader::Data(const std::string& word) {
  if (inputs == 0 || outputs == 0) Fail("a row before .i and .o");
  if (inputPart.empty() && outputPart.empty()) rowLine = lineNumber;
  for (char c : word) {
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
  if (!typed && !type.f && !type.d && !type.r) {
    type.f = true;
    type.d = true;
  }
  if (!detail::ConvertOutputs(outputPart, type)) Fail("bad character in the output part " + outputPart);
  pla.AppendTerm(inputPart, outputPart);
  inputPart.clear();
  outputPart.clear();
}

void LenientReader::Complete(std::vector<std::string>& names, uint32_t count, char letter) {
  for (uint32_t k = static_cast<uint32_t>(names.size()); k < count; ++k) names.push_back(letter + std::to_string(k));
}

void LenientReader::Read(std::istream& in) {
  pla.Clear();
  pla.setType(PLAType());
  while (std::getline(in, line)) {
    ++lineNumber;
    const std::vector<std::string> words = Words();
    if (words.empty()) continue;
    if (words[0][0] == '.') {
      if (Keyword(words)) break;
      continue;
    }
    for (const std::string& word : words) Data(word);
  }
  if (in.bad()) Fail("the file cannot be read to its end");
  if (!inputPart.empty() || !outputPart.empty()) {
    lineNumber = rowLine;
    Fail("the last row stops short");
  }
  if (inputs == 0 || outputs == 0) Fail(".i and .o are missing");
  if (!typed && !type.f && !type.d && !type.r) {
    type.f = true;
    type.d = true;
  }
  lineNumber = 0;
  line.clear();
  if (inputNames.size() > inputs) Fail(".ilb names more inputs than .i declares");
  if (outputNames.size() > outputs) Fail(".ob names more outputs than .o declares");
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
  LenientReader(fileName, pla, limits).Read(in);
}

}  // namespace mirewick
