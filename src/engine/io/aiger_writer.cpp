#include "engine/io/aiger_writer.h"

#include <fstream>
#include <ostream>

#include "common/detail/file_streams.h"
#include "common/detail/text_sink.h"
#include "common/exceptions.h"
#include "network/network.h"

namespace mirewick {

namespace {

// Seven bits a byte, low bits first, the high bit set on every byte but the last.
void WriteCode(TextSink& out, uint32_t value) {
  while (value >= 0x80) {
    out << static_cast<char>((value & 0x7f) | 0x80);
    value >>= 7;
  }
  out << static_cast<char>(value);
}

// A symbol runs to the end of its line.
void CheckName(const std::string& name) {
  if (name.find_first_of("\n\r") != std::string::npos) {
    throw IOException("SaveAiger: a name with a line break cannot be a symbol: " + name);
  }
}

template <class Item>
void WriteSymbols(TextSink& out, char kind, const std::vector<Item>& items) {
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (!items[k].name.empty()) out << kind << uint64_t{k} << ' ' << items[k].name << '\n';
  }
}

// The graph numbers its sources first, inputs then latches, as AIGER does; the writer relies on
// it rather than renumbering every gate.
void CheckNumbering(const AigCircuit& circuit) {
  uint32_t expected = 1;
  for (const AigPort& port : circuit.inputs) {
    if (port.lit != AigLitOf(expected++)) throw RuntimeException("SaveAiger: inputs out of order");
  }
  for (const AigLatch& latch : circuit.latches) {
    if (latch.current != AigLitOf(expected++)) throw RuntimeException("SaveAiger: latches out of order");
  }
  if (circuit.graph.GetInputCount() + 1 != expected) throw RuntimeException("SaveAiger: sources out of order");
}

// The circuit lists the flip-flops in node-list order.
std::vector<InitialValue> InitialValues(const Network& network) {
  std::vector<InitialValue> initial;
  for (const Node& node : network.GetNodes()) {
    if (node.IsDFF()) initial.push_back(node.GetInitialValue());
  }
  return initial;
}

}  // namespace

void WriteAiger(const AigCircuit& circuit, const std::vector<InitialValue>& initial, AigerForm form,
                std::ostream& stream) {
  for (const AigPort& port : circuit.inputs) CheckName(port.name);
  for (const AigLatch& latch : circuit.latches) CheckName(latch.name);
  for (const AigPort& port : circuit.outputs) CheckName(port.name);
  CheckNumbering(circuit);
  const Aig& graph = circuit.graph;
  const bool binary = form == AigerForm::Binary;
  const uint32_t variables = graph.GetNodeCount() - 1;

  TextSink out(stream);
  out << (binary ? "aig " : "aag ") << variables << ' ' << uint64_t{circuit.inputs.size()} << ' '
      << uint64_t{circuit.latches.size()} << ' ' << uint64_t{circuit.outputs.size()} << ' '
      << graph.GetAndCount() << '\n';
  if (!binary) {
    for (const AigPort& port : circuit.inputs) out << port.lit << '\n';
  }
  for (std::size_t k = 0; k < circuit.latches.size(); ++k) {
    const AigLatch& latch = circuit.latches[k];
    if (!binary) out << latch.current << ' ';
    out << latch.next;
    const InitialValue value = k < initial.size() ? initial[k] : InitialValue::Zero;
    if (value == InitialValue::One) {
      out << " 1";
    } else if (value == InitialValue::DontCare || value == InitialValue::Unknown) {
      out << ' ' << latch.current;
    }
    out << '\n';
  }
  for (const AigPort& port : circuit.outputs) out << port.lit << '\n';
  for (uint32_t v = graph.GetInputCount() + 1; v <= variables; ++v) {
    const AigLit lhs = AigLitOf(v);
    // The larger operand first, as the binary form requires.
    const AigLit r0 = graph.GetFanin1(v);
    const AigLit r1 = graph.GetFanin0(v);
    if (binary) {
      WriteCode(out, lhs - r0);
      WriteCode(out, r0 - r1);
    } else {
      out << lhs << ' ' << r0 << ' ' << r1 << '\n';
    }
  }
  WriteSymbols(out, 'i', circuit.inputs);
  WriteSymbols(out, 'l', circuit.latches);
  WriteSymbols(out, 'o', circuit.outputs);
}

void SaveAiger(const Network& network, AigerForm form, std::ostream& out) {
  WriteAiger(BuildAig(network), InitialValues(network), form, out);
}

void SaveAiger(const Network& network, AigerForm form, const std::string& fileName) {
  // What can refuse the network is done before the file is made.
  const AigCircuit circuit = BuildAig(network);
  std::ofstream out = OpenForWriting(fileName, "SaveAiger: Cannot open file: ");
  WriteAiger(circuit, InitialValues(network), form, out);
  FinishWriting(out, fileName);
}

}  // namespace mirewick
