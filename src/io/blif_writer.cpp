// Writing a network as BLIF: the header, one ".names" block (or ".latch" line) per node, ".end".
#include <fstream>
#include <ostream>
#include <string>

#include "io/blif_writer.h"

#include "common/detail/file_streams.h"
#include "common/exceptions.h"
#include "common/detail/carried_name.h"
#include "common/detail/text_sink.h"
#include "io/detail/blif_ports.h"
#include "io/detail/latch_inputs.h"
#include "network/library_gates.h"
#include "network/network.h"
#include "pla/pla.h"

namespace mirewick {

namespace {

const char kCannotOpen[] = "Network::SaveBlif: Cannot open file: ";
const char kWriter[] = "Network::SaveBlif";

std::string_view Name(std::string_view name) {
  return detail::Carried(name, detail::NameSyntax::Words, kWriter);
}

// The first row's input part is the single don't-care "-".
bool FirstRowIsDontCare(const PLA& pla) {
  if (pla.getNumTerms() == 0) return false;
  const Term& row = pla.getTerms().front();
  return row.getSize() == 1 && row.getLit(0) == '-';
}

// The constant form: one input, one row, and that row covers everything.
bool IsConstantForm(const PLA& pla) {
  return pla.getNumInputs() == 1 && pla.getNumTerms() == 1 && FirstRowIsDontCare(pla);
}

void WriteNames(TextSink& out, const PLA& pla) {
  // A line without its last word would read as a node of the inputs but one.
  if (pla.getONameView(0).empty()) throw RuntimeException("Network::SaveBlif: Empty node output name");
  const std::string_view output = Name(pla.getONameView(0));
  if (IsConstantForm(pla)) {
    out << ".names " << output << "\n " << pla.getTerms().front().getOM() << '\n';
    return;
  }
  const bool dontCareRow = FirstRowIsDontCare(pla);
  out << ".names";
  for (uint32_t i = 0; i < pla.getNumInputs(); ++i) {
    const std::string_view input = pla.getINameView(i);
    // Only a constant may read the unnamed signal; anywhere else the name was lost.
    if (input.empty() && !dontCareRow) {
      throw RuntimeException("Network::SaveBlif: Empty node input name");
    }
    out << ' ' << Name(input);
  }
  out << ' ' << output << '\n';
  // The short row is how a constant over the unnamed input reads back; after a named input the
  // reader would take the output value for the input part, so such a node keeps its full rows.
  if (dontCareRow && pla.getINameView(0).empty()) {
    out << ' ' << pla.getTerms().front().getOM() << '\n';
    return;
  }
  for (const Term& term : pla.getTerms()) out << term.getIM() << ' ' << term.getOM() << '\n';
}

// The flip-flop's line, after the inverter of its next state when it loads an inversion (written
// once, before the first flip-flop that needs it).
void WriteLatch(TextSink& out, const Node& node, detail::LatchInputs& latchInputs) {
  const PLA& pla = node.GetPLA();
  if (pla.getNumInputs() != 1 && pla.getNumInputs() != 2) {
    throw IOException("Network::SaveBlif: Strange DFF");
  }
  const detail::LatchInputs::Inverter* inverter = latchInputs.InverterOf(pla);
  if (inverter != nullptr && latchInputs.FirstUse(*inverter)) {
    out << ".names " << Name(inverter->input) << ' ' << Name(inverter->output) << "\n0 1\n";
  }
  // A second input (an enable or clock) has no place on a ".latch" line.
  out << ".latch " << Name(inverter != nullptr ? inverter->output : pla.getIName(0)) << ' '
      << Name(pla.getOName(0));
  if (node.GetInitialValue() != InitialValue::Unspecified) {
    out << ' ' << static_cast<uint32_t>(node.GetInitialValue());
  }
  out << '\n';
}

void WriteNode(TextSink& out, const Node& node, detail::LatchInputs& latchInputs) {
  const PLA& pla = node.GetPLA();
  if (pla.getNumOutputs() != 1) throw IOException("Network::SaveBlif: Multioutput node");
  // Without rows the ".names" block would read back as the constant 0.
  if (LacksFunction(pla)) {
    throw IOException("Network::SaveBlif: Gate without a function: " + PLA(pla).getName() + " driving " + pla.getOName(0));
  }
  if (pla.isDFF()) {
    WriteLatch(out, node, latchInputs);
  } else {
    WriteNames(out, pla);
  }
}

}  // namespace

void WriteBlif(const Network& network, std::ostream& out) {
  network.SaveBlifHeader(out);
  network.SaveBlif(out);
  out << ".end\n";
}

void Network::SaveBlif(const std::string& fileName) const {
  std::ofstream out = OpenForWriting(fileName, kCannotOpen);
  WriteBlif(*this, out);
  FinishWriting(out, fileName);
}

void Network::SaveBlifHeader(std::ostream& out) const {
  out << ".model " << (name.empty() ? std::string("N/A") : name) << '\n';
  WriteBlifPorts(out, inputs, outputs, kWriter);
}

void Network::SaveBlif(std::ostream& out) const {
  detail::LatchInputs latchInputs(*this);
  // Gathered in blocks: a stream insertion per word was most of the writer's time.
  TextSink sink(out);
  for (const Node& node : nodes) WriteNode(sink, node, latchInputs);
}

void Network::SaveBlif(const std::string& fileName, std::ofstream& out, bool finish) {
  bool opened = false;
  if (!out.is_open()) {
    out.open(fileName, std::ios::out | std::ios::trunc | std::ios::binary);
    opened = true;
  }
  if (!out.is_open()) throw IOException(kCannotOpen + fileName);
  if (opened) SaveBlifHeader(out);
  SaveBlif(out);
  // The nodes go only once their text has surely reached the file.
  FinishWriting(out, fileName);
  for (NodePos node = nodes.begin(); node != nodes.end();) node = DeleteNode(node);
  if (!finish) return;
  out << ".end\n";
  FinishWriting(out, fileName);
  out.close();
}

}  // namespace mirewick
