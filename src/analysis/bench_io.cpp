// The BENCH format: INPUT(x) and OUTPUT(y) declarations and one gate "y = TYPE(a, b, ...)" per line.
#include <cstring>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/exceptions.h"
#include "common/detail/file_streams.h"
#include "common/detail/line_cursor.h"
#include "common/text.h"
#include "network/network.h"
#include "pla/pla.h"
#include "sopla/sopla.h"

namespace mirewick {

namespace {

// `prefix` is upper case; the text may be in any case.
bool StartsWithNoCase(std::string_view text, const std::string& prefix) {
  return ToUpperCopy(std::string(text.substr(0, prefix.size()))) == prefix;
}

std::string TrimmedText(std::string_view text) { return Trim(std::string(text)); }

class BenchReader {
 public:
  BenchReader(Network& network, std::istream& in, const std::string& fileName)
      : network(network), cursor(in, fileName), fileName(fileName) {}

  void Read() {
    for (cursor.Next(); !cursor.Exhausted(); cursor.Next()) {
      // The line ends at its first NUL, as every word-based reader sees it.
      const char* line = cursor.line().c_str();
      const std::string_view text(line, std::strlen(line));
      if (text.empty() || text[0] == '#') continue;
      if (StartsWithNoCase(text, "INPUT(")) {
        network.AddInput(Declared(text, 6));
      } else if (StartsWithNoCase(text, "OUTPUT(")) {
        network.AddOutput(Declared(text, 7));
      } else {
        ReadGate(text);
      }
    }
  }

 private:
  [[noreturn]] void Incorrect() const {
    throw cursor.Error("Network::LoadBench:Incorrect Bench file: " + fileName);
  }

  // The name between the opening parenthesis and the first ")" of the line.
  std::string Declared(std::string_view text, std::size_t start) const {
    const std::size_t close = text.find(')');
    // An unclosed declaration would otherwise swallow the rest of the line as a name.
    if (close == std::string_view::npos) Incorrect();
    return TrimmedText(text.substr(start, close - start));
  }

  void ReadGate(std::string_view text) {
    const std::size_t equals = text.find('=', 1);
    if (equals == std::string_view::npos) return;  // not a gate: ignored
    // The character before "=" is the blank the format puts there; it is not part of the name.
    const std::string output = TrimmedText(text.substr(0, equals - 1));
    const std::size_t open = text.find('(', equals + 1);
    if (open == std::string_view::npos) Incorrect();
    const std::string type = ToUpperCopy(TrimmedText(text.substr(equals + 1, open - equals - 1)));
    ReadArguments(text, open + 1);

    SoPLA cover(static_cast<uint32_t>(arguments.size()));
    // An unknown type leaves the cover without cubes; the node keeps the word as its name.
    cover.RecognizeFunction(type, static_cast<uint32_t>(arguments.size()));
    PLA pla(cover);
    pla.setOName(0, output);
    for (uint32_t i = 0; i < arguments.size(); ++i) pla.setIName(i, arguments[i]);
    network.AddNode(Node(std::move(pla)));
  }

  // "a, b, c)" up to the end of the line; a comma before ")" is accepted, nothing may follow ")".
  void ReadArguments(std::string_view text, std::size_t position) {
    arguments.clear();
    std::size_t close = position;
    while (true) {
      if (position >= text.size()) Incorrect();
      if (text[position] == ')') {
        close = position;
        break;
      }
      std::size_t end = text.find(',', position);
      if (end == std::string_view::npos) end = text.find(')', position);
      if (end == std::string_view::npos) Incorrect();
      arguments.push_back(TrimmedText(text.substr(position, end - position)));
      if (text[end] == ')') {
        close = end;
        break;
      }
      position = end + 1;
    }
    if (close + 1 != text.size()) Incorrect();
  }

  Network& network;
  LineCursor cursor;
  const std::string& fileName;
  std::vector<std::string> arguments;
};

}  // namespace

void Network::LoadBench(const std::string& fileName) {
  ClearForLoad();
  std::ifstream in = OpenForReading(fileName, "Network::LoadBench:Cannot open file: ");
  BenchReader(*this, in, fileName).Read();
}

void Network::LoadBench(std::istream& in, const std::string& fileName) {
  ClearForLoad();
  BenchReader(*this, in, fileName).Read();
}

void Network::SaveBench(const std::string& fileName) {
  std::ofstream out = OpenForWriting(fileName, "Network::SaveBench: Cannot open file: ");
  SaveBench(out);
}

void Network::SaveBench(std::ostream& out) {
  for (const std::string& input : inputs) out << "INPUT(" << input << ")\n";
  for (const std::string& output : outputs) out << "OUTPUT(" << output << ")\n";
  out << '\n';
  for (Node& node : nodes) {
    PLA& pla = node.GetPLA();
    if (!pla.NameFunction()) throw IOException("Network::SaveBench: Gate name not recoginzed");
    if (pla.getNumOutputs() > 1) throw IOException("Network::SaveBench: Multi-output node");
    out << pla.getOName(0) << " = " << pla.getName() << '(';
    for (uint32_t i = 0; i < pla.getNumInputs(); ++i) {
      if (i > 0) out << ", ";
      out << pla.getIName(i);
    }
    out << ")\n";
  }
}

}  // namespace mirewick
