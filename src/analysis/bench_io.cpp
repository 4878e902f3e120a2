// The BENCH format: INPUT(x) and OUTPUT(y) declarations and one gate "y = TYPE(a, b, ...)" per line.
#include <cstring>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/detail/bench_grammar.h"
#include "common/exceptions.h"
#include "common/detail/file_streams.h"
#include "common/detail/line_cursor.h"
#include "network/network.h"
#include "pla/pla.h"
#include "sopla/sopla.h"

namespace mirewick {

namespace {

// Loads a network from BENCH text and saves one back as text. Loading clears the network, then
// handles the stream line by line: the grammar parser fills one reused record, and each
// declaration or gate goes straight into the network before the next line is read. Saving writes
// the input and output declarations, a blank line, then one gate line per node in the order the
// network holds them.
class BenchReader {
 public:
  BenchReader(Network& network, std::istream& in, const std::string& fileName,
              const ResourceLimits& limits)
      : network(network), cursor(in, fileName), fileName(fileName), limits(limits) {}

  void Read() {
    for (cursor.Next(); !cursor.Exhausted(); cursor.Next()) {
      // The line ends at its first NUL, as every word-based reader sees it.
      const char* line = cursor.line().c_str();
      switch (detail::ParseBenchLine(std::string_view(line, std::strlen(line)), parsed)) {
        case detail::BenchLine::Skipped:
          break;
        case detail::BenchLine::Input:
          network.AddInput(parsed.name);
          break;
        case detail::BenchLine::Output:
          network.AddOutput(parsed.name);
          break;
        case detail::BenchLine::Gate:
          AddGate();
          break;
        case detail::BenchLine::Malformed:
          // Nothing is rolled back here: what the earlier lines added stays in the network when
          // the load stops.
          throw cursor.Error("Network::LoadBench:Incorrect Bench file: " + fileName);
      }
    }
  }

 private:
  void AddGate() {
    const std::vector<std::string>& arguments = parsed.arguments;
    // The argument count sets the cover's width, so "y = AND(a, b)" gets two inputs, named a and b
    // in that order below.
    SoPLA cover(static_cast<uint32_t>(arguments.size()));
    // An unknown type leaves the cover without cubes; the node keeps the word as its name.
    cover.RecognizeFunction(parsed.type, static_cast<uint32_t>(arguments.size()), limits);
    PLA pla(cover);
    pla.setOName(0, parsed.name);
    for (uint32_t i = 0; i < arguments.size(); ++i) pla.setIName(i, arguments[i]);
    network.AddNode(Node(std::move(pla)));
  }

  Network& network;
  LineCursor cursor;
  // Held by reference, like the limits, so both must outlive the reader; LoadBench uses it only as
  // a temporary within one statement.
  const std::string& fileName;
  const ResourceLimits& limits;
  detail::BenchLine parsed;
};

}  // namespace

void Network::LoadBench(const std::string& fileName, const ResourceLimits& limits) {
  // Clearing comes before opening, so the old contents are gone even if the file cannot be opened.
  ClearForLoad();
  std::ifstream in = OpenForReading(fileName, "Network::LoadBench:Cannot open file: ");
  BenchReader(*this, in, fileName, limits).Read();
}

void Network::LoadBench(std::istream& in, const std::string& fileName, const ResourceLimits& limits) {
  ClearForLoad();
  BenchReader(*this, in, fileName, limits).Read();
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
    // These checks run node by node, so on a throw the stream already holds the declarations and
    // the gates before this one.
    if (!pla.NameFunction()) throw IOException("Network::SaveBench: Gate name not recoginzed");
    if (pla.getNumOutputs() > 1) throw IOException("Network::SaveBench: Multi-output node");
    out << pla.getOName(0) << " = " << pla.getName() << '(';
    // The separator goes before every name but the first: a and b give "(a, b)", and no inputs
    // give "()".
    for (uint32_t i = 0; i < pla.getNumInputs(); ++i) {
      if (i > 0) out << ", ";
      out << pla.getIName(i);
    }
    out << ")\n";
  }
}

}  // namespace mirewick
