// The BENCH format: INPUT(x) and OUTPUT(y) declarations and one gate "y = TYPE(a, b, ...)" per line.
#include "io/bench_io.h"

#include <fstream>
#include <ostream>
#include <string>

#include "io/detail/bench_gate_words.h"
#include "io/detail/bench_grammar.h"
#include "common/detail/carried_name.h"
#include "common/detail/file_streams.h"
#include "network/library_gates.h"
#include "io/detail/latch_inputs.h"
#include "network/network.h"
#include "pla/pla.h"
#include "sopla/sopla.h"

namespace mirewick {

namespace {

// Adds to the network as it stands, so the callers clear it first. Every gate line becomes one
// node with a single output, whose ports take the gate's name and its arguments in their written
// order.
void ReadBench(Network& network, std::istream& in, const std::string& fileName, const ResourceLimits& limits,
               std::vector<GateUse>* gates) {
  detail::ReadBenchLines(
      in, fileName, "Network::LoadBench:Incorrect Bench file: ",
      [&](const std::string& name) { network.AddInput(name); },
      [&](const std::string& name) { network.AddOutput(name); },
      [&](const detail::BenchLine& gate) {
        const auto n = static_cast<uint32_t>(gate.arguments.size());
        SoPLA cover(n);
        // An unknown type leaves the cover without cubes; the node keeps the word as its name.
        const bool known = cover.RecognizeFunction(gate.type, n, limits);
        // A table without a set bit (LUT_0X0) is the constant 0 of its inputs; left without rows,
        // its node would pass for a gate whose function nobody gave, and could not be written.
        if (known && cover.isEmpty()) {
          // For three arguments the row is "---", which covers every input combination; the false
          // phase makes the covered combinations give 0.
          cover.AppendTerm(std::string(n, '-'));
          cover.setPhase(false);
        }
        PLA pla(cover);
        pla.setOName(0, gate.name);
        for (uint32_t i = 0; i < n; ++i) pla.setIName(i, gate.arguments[i]);
        const NodePos node = network.AddNode(Node(std::move(pla)));
        // The node is added whether or not its type is known; only a caller that passes a list
        // learns which types were not recognized. The pin list stays empty because BENCH arguments
        // are given by position, without formal names.
        if (!known && gates != nullptr) gates->push_back(GateUse{node, gate.line, {}});
      });
}

}  // namespace

// The network is cleared before the file is opened, so a failed open does not keep the old
// contents.
void Network::LoadBench(const std::string& fileName, const ResourceLimits& limits) {
  ClearForLoad();
  std::ifstream in = OpenForReading(fileName, "Network::LoadBench:Cannot open file: ");
  ReadBench(*this, in, fileName, limits, nullptr);
}

void Network::LoadBench(std::istream& in, const std::string& fileName, const ResourceLimits& limits) {
  LoadBench(in, fileName, limits, nullptr);
}

void Network::LoadBench(std::istream& in, const std::string& fileName, const ResourceLimits& limits,
                        std::vector<GateUse>* gates) {
  ClearForLoad();
  ReadBench(*this, in, fileName, limits, gates);
}

void LoadBenchWithFlipFlops(Network& network, std::istream& in, const std::string& fileName,
                            const ResourceLimits& limits, std::vector<GateUse>* gates) {
  // The plain load comes first because it clears the network and leaves each flip-flop as an
  // ordinary node. The loop then marks those nodes in place, so the node positions noted in gates
  // still hold, and the entries made for flip-flops stay in that list.
  network.LoadBench(in, fileName, limits, gates);
  for (Node& node : network.GetNodes()) {
    PLA& pla = node.GetPLA();
    if (pla.getNumInputs() == 1 && detail::IsReadBenchFlipFlop(pla)) pla.setDFF(true);
  }
}

void Network::SaveBench(const std::string& fileName, BenchStyle style) {
  std::ofstream out = OpenForWriting(fileName, "Network::SaveBench: Cannot open file: ");
  SaveBench(out, style);
  FinishWriting(out, fileName);
}

void Network::SaveBench(std::ostream& out, BenchStyle style) {
  // Names pass through this check for the BENCH syntax wherever they are written, so that a signal
  // is spelled alike in its declaration, its gate and its readers.
  const auto carried = [](std::string_view text) {
    return detail::Carried(text, detail::NameSyntax::Bench, "Network::SaveBench");
  };
  for (const std::string& input : inputs) out << "INPUT(" << carried(input) << ")\n";
  for (const std::string& output : outputs) out << "OUTPUT(" << carried(output) << ")\n";
  out << '\n';
  // Lives across the whole loop, because it has to remember which inverters have already been
  // written.
  detail::LatchInputs latchInputs(*this);
  for (Node& node : nodes) {
    PLA& pla = node.GetPLA();
    const detail::BenchGate gate = detail::BenchGateOf(pla, style);
    const detail::LatchInputs::Inverter* inverter = latchInputs.InverterOf(pla);
    // An inverter is written just before the first gate that needs it and not again, so its output
    // is defined once even if several gates read it.
    if (inverter != nullptr && latchInputs.FirstUse(*inverter)) {
      out << carried(inverter->output) << " = " << (style == BenchStyle::Iscas ? "NOT" : "inv")
          << '(' << carried(inverter->input) << ")\n";
    }
    out << carried(pla.getOName(0)) << " = " << gate.word;
    if (gate.withArguments) {
      out << '(';
      for (uint32_t i = 0; i < pla.getNumInputs(); ++i) {
        if (i > 0) out << ", ";
        // Only the first argument is redirected. If the inverter reads d and drives e, the lines
        // become "e = NOT(d)" in Iscas style and then a gate reading e in place of its own input
        // name.
        out << carried(i == 0 && inverter != nullptr ? inverter->output : pla.getIName(i));
      }
      out << ')';
    }
    out << '\n';
  }
}

}  // namespace mirewick
