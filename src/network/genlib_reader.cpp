// Reader of genlib gate libraries: "GATE name area output=expression;" statements with their PIN
// lines. Only what gives a gate its function is kept; loads and delays are checked and dropped.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "common/detail/file_streams.h"
#include "common/exceptions.h"
#include "common/text.h"
#include "network/detail/gate_expression.h"
#include "network/detail/truth_table.h"
#include "network/gate_library.h"

namespace mirewick {

namespace {

// LoadGenlib also passes this prefix on for a file that can't be opened, so both kinds of failure
// start alike.
const char kContext[] = "GateLibrary::LoadGenlib: ";

// A reader with one word of lookahead: ReadGate and SkipStatement each return the first word they
// did not use, and Read starts the next statement with it. Gates go into the library one by one,
// so those read before a failure stay there.
class GenlibReader {
 public:
  // The whole stream is read at once, which lets Fail quote a line that was passed long ago. The
  // file name and limits are held by reference and must outlive the reader.
  GenlibReader(GateLibrary& target, std::istream& in, const std::string& name, const ResourceLimits& caps)
      : library(target), text(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
        fileName(name), limits(caps) {}

  void Read() {
    for (std::string word = Word(); !word.empty();) {
      // The word in hand is the last one that Word read, so wordLine is still its line. Later
      // words move wordLine on, while errors keep pointing at the statement's start.
      statementLine = wordLine;
      if (word == "GATE") {
        word = ReadGate();
      } else if (word == "LATCH") {
        word = SkipStatement();
      } else {
        Fail("expected GATE or LATCH, not '" + word + "'");
      }
    }
  }

 private:
  [[noreturn]] void Fail(const std::string& why) const {
    // The offending statement's first line.
    std::size_t start = 0;
    uint64_t counted = 1;
    // Stops once enough newlines are counted: for statementLine 3, start ends up just after the
    // second newline.
    for (std::size_t p = 0; p < text.size() && counted < statementLine; ++p) {
      if (text[p] == '\n') {
        ++counted;
        start = p + 1;
      }
    }
    const std::size_t end = text.find('\n', start);
    std::string shown = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // A file with CRLF line ends leaves a carriage return here, since only the newline was cut
    // off.
    if (!shown.empty() && shown.back() == '\r') shown.pop_back();
    throw ParseException(kContext + why, fileName, statementLine, shown);
  }

  // Skips blanks and comments; the line of the next character is then `line`.
  void SkipSpace() {
    while (position < text.size()) {
      const char c = text[position];
      if (c == '#') {
        while (position < text.size() && text[position] != '\n') ++position;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        if (c == '\n') ++line;
        ++position;
      } else {
        return;
      }
    }
  }

  // The next blank-separated word, or the empty text at the end.
  std::string Word() {
    SkipSpace();
    // Taken after the blanks are skipped, so this is the line the word itself is on, not the one
    // where the previous word ended.
    wordLine = line;
    const std::size_t start = position;
    while (position < text.size() && text[position] != ' ' && text[position] != '\t' &&
           text[position] != '\r' && text[position] != '\n' && text[position] != '#') {
      ++position;
    }
    return text.substr(start, position - start);
  }

  // The text up to the next ";" (which is consumed), comments removed.
  std::string UpToSemicolon() {
    std::string formula;
    while (position < text.size() && text[position] != ';') {
      if (text[position] == '#') {
        // Skipping the comment here keeps a ';' inside it from ending the function. SkipSpace also
        // takes the blanks after it and counts the newlines it passes.
        SkipSpace();
        continue;
      }
      if (text[position] == '\n') ++line;
      formula += text[position++];
    }
    if (position == text.size()) Fail("missing ';' after the function");
    ++position;
    return formula;
  }

  // The number must fill the word: "1.5" passes, "1.5x" does not. The empty word that Word returns
  // at the end of the text is refused as well, so a cut-off statement fails.
  static bool IsNumber(const std::string& word) {
    if (word.empty()) return false;
    char* end = nullptr;
    std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size();
  }

  // "GATE name area output=expression;" and its PIN lines; returns the word after them.
  std::string ReadGate() {
    LibraryCell cell;
    cell.name = Word();
    const std::string area = Word();
    if (cell.name.empty() || !IsNumber(area)) Fail("a GATE needs a name and an area");
    cell.area = std::strtod(area.c_str(), nullptr);
    const std::string formula = UpToSemicolon();
    // Only the first '=' separates the output; whatever follows it is left to the expression
    // parser.
    const std::size_t equals = formula.find('=');
    if (equals == std::string::npos) Fail("gate '" + cell.name + "' needs output=expression");
    cell.output = Trim(formula.substr(0, equals));
    const std::string expression = formula.substr(equals + 1);
    if (cell.output.empty()) Fail("gate '" + cell.name + "' has no output name");

    bool allPins = false;
    std::string word = Word();
    while (word == "PIN") {
      const std::string pin = Word();
      const std::string phase = Word();
      if (pin.empty() || (phase != "INV" && phase != "NONINV" && phase != "UNKNOWN")) {
        Fail("a PIN needs a name and a phase (INV, NONINV or UNKNOWN)");
      }
      for (int k = 0; k < 6; ++k) {
        // Each check consumes one word, so the loop also moves the reader past the loads and
        // delays.
        if (!IsNumber(Word())) Fail("a PIN needs six numbers after its phase");
      }
      if (pin == "*") {
        allPins = true;
      } else {
        for (const std::string& known : cell.inputs) {
          if (known == pin) Fail("gate '" + cell.name + "' lists pin '" + pin + "' twice");
        }
        // The order of the PIN lines becomes the input order, which is also the order in which the
        // expression is evaluated and the rows are made.
        cell.inputs.push_back(pin);
      }
      word = Word();
    }
    try {
      if (allPins) {
        // 'PIN *' takes the inputs from the expression, which would overwrite pins listed by name.
        if (!cell.inputs.empty()) Fail("gate '" + cell.name + "' mixes 'PIN *' with named pins");
        cell.inputs = detail::ExpressionNames(expression);
      }
      for (const std::string& pin : cell.inputs) {
        if (pin == cell.output) Fail("gate '" + cell.name + "' has its output '" + pin + "' as an input");
      }
      // Must come before the evaluation, because a truth table doubles with each input: 3 inputs
      // need 8 entries, 20 need 1048576.
      if (cell.inputs.size() > limits.maxTableInputs) {
        Fail("gate '" + cell.name + "' has more than " + std::to_string(limits.maxTableInputs) + " inputs");
      }
      const auto n = static_cast<uint32_t>(cell.inputs.size());
      cell.rows = detail::CoverOfTable(detail::EvaluateExpression(expression, cell.inputs), n);
    } catch (const detail::ExpressionError& error) {
      // The expression code knows neither file nor line; Fail adds them.
      Fail("gate '" + cell.name + "': " + error.what());
    }
    // Gates already in the library before this file count too, so loading two files that share a
    // gate name fails.
    if (library.Find(cell.name) != nullptr) Fail("gate '" + cell.name + "' is defined twice");
    library.Add(std::move(cell));
    return word;
  }

  // A latch's statement and lines run up to the next GATE or LATCH.
  std::string SkipStatement() {
    std::string word = Word();
    while (!word.empty() && word != "GATE" && word != "LATCH") word = Word();
    return word;
  }

  GateLibrary& library;
  std::string text;
  const std::string& fileName;
  const ResourceLimits& limits;
  std::size_t position = 0;
  uint64_t line = 1;
  uint64_t wordLine = 1;
  uint64_t statementLine = 1;
};

}  // namespace

void GateLibrary::LoadGenlib(const std::string& fileName, const ResourceLimits& limits) {
  std::ifstream in = OpenForReading(fileName, std::string(kContext) + "Cannot open file: ");
  ReadGenlib(in, fileName, limits);
}

// Adds to what the library already holds; nothing is cleared first.
void GateLibrary::ReadGenlib(std::istream& in, const std::string& fileName, const ResourceLimits& limits) {
  GenlibReader(*this, in, fileName, limits).Read();
}

// The pointer leads into the library's own cells, and is null for an unknown name.
const LibraryCell* GateLibrary::Find(const std::string& name) const {
  const auto found = index.find(name);
  return found == index.end() ? nullptr : &cells[found->second];
}

void GateLibrary::Add(LibraryCell cell) {
  // The size before the push is the position the new cell will get. For a name already present
  // emplace changes nothing, so callers check with Find first.
  index.emplace(cell.name, cells.size());
  cells.push_back(std::move(cell));
}

}  // namespace mirewick
