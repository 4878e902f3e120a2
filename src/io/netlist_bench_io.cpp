// BENCH files of the gate-level netlist: every gate line becomes a gate built from its type word.
#include <algorithm>
#include <fstream>
#include <istream>
#include <iterator>
#include <ostream>
#include <string>

#include "io/detail/bench_grammar.h"
#include "common/detail/carried_name.h"
#include "common/detail/file_streams.h"
#include "common/exceptions.h"
#include "netlist/blif.h"

namespace mirewick {

namespace {

// Every gate joins the netlist before its type is looked at, so a type that cannot be built over
// its arguments still leaves the gate read so far. An unknown type leaves a gate without cubes that
// keeps the word.
void ReadBench(Blif& netlist, std::istream& in, const std::string& fileName, const ResourceLimits& limits) {
  detail::ReadBenchLines(
      in, fileName, "Blif::LoadBench: Incorrect Bench file: ",
      [&](const std::string& name) { netlist.AddInput(name); },
      [&](const std::string& name) { netlist.AddOutput(name); },
      [&](const detail::BenchLine& line) {
        const auto n = static_cast<uint32_t>(line.arguments.size());
        SoPLA gate(n);
        gate.setOutName(line.name);
        for (uint32_t i = 0; i < n; ++i) gate.setIName(i, line.arguments[i]);
        netlist.AddGate(std::move(gate));
        std::prev(netlist.end())->RecognizeFunction(line.type, n, limits);
      });
}

// The gate's type word as getFunctionName gives it, without naming the stored gate: a writer
// leaves the netlist as it found it.
std::string GateType(const SoPLA& gate) {
  if (!gate.getFuncName().empty() || gate.isEmpty()) return gate.getFuncName();
  SoPLA named(gate);
  return named.getFunctionName();
}

std::string_view Name(std::string_view name) {
  return detail::Carried(name, detail::NameSyntax::Bench, "Blif::SaveBench");
}

void WriteGate(const SoPLA& gate, std::ostream& out) {
  if (gate.getOutName().empty()) throw IOException("Blif::SaveBench: output name not specified");
  const std::string type = GateType(gate);
  if (type.empty()) throw IOException("Blif::SaveBench: gate type not specified");
  // A gate without inputs has no first input name either: BENCH cannot express it.
  const uint32_t n = gate.getInputs();
  for (uint32_t i = 0; i < std::max<uint32_t>(n, 1); ++i) {
    if (i >= n || gate.getIName(i).empty()) throw IOException("Blif::SaveBench: input name not specified");
  }
  out << Name(gate.getOutName()) << " = " << type << '(';
  for (uint32_t i = 0; i < n; ++i) out << (i > 0 ? ", " : "") << Name(gate.getIName(i));
  out << ")\n";
}

}  // namespace

void Blif::LoadBench(const std::string& fileName, const ResourceLimits& limits) {
  Clear();
  std::ifstream in = OpenForReading(fileName, "Cannot open file: ");
  ReadBench(*this, in, fileName, limits);
}

void Blif::LoadBench(std::istream& in, const std::string& fileName, const ResourceLimits& limits) {
  Clear();
  ReadBench(*this, in, fileName, limits);
}

void Blif::SaveBench(const std::string& fileName) const {
  std::ofstream out = OpenForWriting(fileName, "Blif::SaveBench: Cannot open file: ");
  SaveBench(out);
  FinishWriting(out, fileName);
}

void Blif::SaveBench(std::ostream& out) const {
  for (const std::string& input : inputs) out << "INPUT(" << Name(input) << ")\n";
  out << '\n';
  for (const std::string& output : outputs) out << "OUTPUT(" << Name(output) << ")\n";
  out << '\n';
  for (const SoPLA& gate : gates) WriteGate(gate, out);
}

}  // namespace mirewick
