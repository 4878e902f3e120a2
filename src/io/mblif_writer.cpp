// Writing a network as multi-output BLIF: every node with its full name lists and all output columns.
#include <fstream>
#include <ostream>
#include <string>

#include "common/detail/file_streams.h"
#include "common/exceptions.h"
#include "common/detail/carried_name.h"
#include "io/detail/blif_ports.h"
#include "io/detail/latch_inputs.h"
#include "network/library_gates.h"
#include "network/network.h"
#include "pla/pla.h"

namespace mirewick {

namespace {

const char kWriter[] = "Network::SaveMBlif";

std::string_view Name(std::string_view name) {
  return detail::Carried(name, detail::NameSyntax::Words, kWriter);
}

// `nextState` replaces the first input of a flip-flop that loads an inverter's output.
void WriteNode(std::ostream& out, const PLA& pla, const std::string* nextState) {
  // Without rows the node would read back as the constant 0.
  if (LacksFunction(pla)) {
    throw IOException("Network::SaveMBlif: Gate without a function: " + PLA(pla).getName() + " driving " +
                      (pla.getNumOutputs() != 0 ? pla.getOName(0) : std::string()));
  }
  const bool dontCareRow = pla.getNumTerms() > 0 && pla.getTerms().front().getIM() == "-";
  out << ".inames";
  for (uint32_t i = 0; i < pla.getNumInputs(); ++i) {
    const std::string& input = i == 0 && nextState != nullptr ? *nextState : pla.getIName(i);
    if (!input.empty()) {
      out << ' ' << Name(input);
    } else if (dontCareRow) {
      // The unnamed input of a constant needs a visible placeholder to keep its column.
      out << " [void]";
    } else {
      throw RuntimeException("Network::SaveMBlif: Empty node input name");
    }
  }
  out << "\n.onames";
  for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) {
    const std::string& output = pla.getOName(j);
    if (output.empty()) throw RuntimeException("Network::SaveMBlif: Empty node output name");
    out << ' ' << Name(output);
  }
  out << '\n';
  for (const Term& term : pla.getTerms()) out << term.getIM() << ' ' << term.getOM() << '\n';
}

}  // namespace

void Network::SaveMBlif(const std::string& fileName) const {
  std::ofstream out = OpenForWriting(fileName, "Cannot open file: ");
  SaveMBlif(out);
  FinishWriting(out, fileName);
}

void Network::SaveMBlif(std::ostream& out) const {
  if (!name.empty()) out << ".model " << name << '\n';
  WriteBlifPorts(out, inputs, outputs, kWriter);
  detail::LatchInputs latchInputs(*this);
  for (const Node& node : nodes) {
    const detail::LatchInputs::Inverter* inverter = latchInputs.InverterOf(node.GetPLA());
    if (inverter != nullptr && latchInputs.FirstUse(*inverter)) {
      out << ".inames " << Name(inverter->input) << "\n.onames " << Name(inverter->output) << "\n0 1\n";
    }
    WriteNode(out, node.GetPLA(), inverter != nullptr ? &inverter->output : nullptr);
  }
  out << ".end\n";
}

}  // namespace mirewick
