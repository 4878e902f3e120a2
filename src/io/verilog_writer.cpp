// A network as one structural Verilog module: the ports, a wire per internal signal, one assign
// per node output (its cover as a sum of products), and a register per flip-flop loaded on the
// rising edge of an added clock, with its initial value where the network knows one.
#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "common/detail/file_streams.h"
#include "common/detail/text_sink.h"
#include "common/exceptions.h"
#include "network/library_gates.h"
#include "network/network.h"
#include "network/output_cover.h"
#include "pla/pla.h"

namespace mirewick {

namespace {

const char kWriter[] = "Network::SaveVerilog: ";

// The words of Verilog-2005, which a simple identifier must not be.
const char* const kKeywords[] = {
    "always", "and", "assign", "automatic", "begin", "buf", "bufif0", "bufif1", "case", "casex",
    "casez", "cell", "cmos", "config", "deassign", "default", "defparam", "design", "disable",
    "edge", "else", "end", "endcase", "endconfig", "endfunction", "endgenerate", "endmodule",
    "endprimitive", "endspecify", "endtable", "endtask", "event", "for", "force", "forever",
    "fork", "function", "generate", "genvar", "highz0", "highz1", "if", "ifnone", "incdir",
    "include", "initial", "inout", "input", "instance", "integer", "join", "large", "liblist",
    "library", "localparam", "macromodule", "medium", "module", "nand", "negedge", "nmos", "nor",
    "noshowcancelled", "not", "notif0", "notif1", "or", "output", "parameter", "pmos", "posedge",
    "primitive", "pull0", "pull1", "pulldown", "pullup", "pulsestyle_ondetect",
    "pulsestyle_onevent", "rcmos", "real", "realtime", "reg", "release", "repeat", "rnmos",
    "rpmos", "rtran", "rtranif0", "rtranif1", "scalared", "showcancelled", "signed", "small",
    "specify", "specparam", "strong0", "strong1", "supply0", "supply1", "table", "task", "time",
    "tran", "tranif0", "tranif1", "tri", "tri0", "tri1", "triand", "trior", "trireg", "unsigned",
    "use", "uwire", "vectored", "wait", "wand", "weak0", "weak1", "while", "wire", "wor", "xnor",
    "xor"};

bool IsSimpleIdentifier(std::string_view name) {
  if (name.empty()) return false;
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!letter(name[0])) return false;
  for (const char c : name) {
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '$') return false;
  }
  static const std::unordered_set<std::string_view> keywords(std::begin(kKeywords), std::end(kKeywords));
  return keywords.count(name) == 0;
}

// A name as Verilog reads it: as it is when it is a simple identifier, else escaped (a
// backslash, the name, and the blank that ends it). An escaped name holds no white space.
std::string Identifier(std::string_view name) {
  if (IsSimpleIdentifier(name)) return std::string(name);
  if (name.empty()) throw IOException(std::string(kWriter) + "an empty name");
  for (const char c : name) {
    if (c <= ' ' || c == 127) {
      throw IOException(std::string(kWriter) + "a name with white space cannot be written: " + std::string(name));
    }
  }
  return "\\" + std::string(name) + " ";
}

class VerilogWriter {
 public:
  VerilogWriter(const Network& source, std::ostream& stream) : network(source), out(stream) {}

  void Write() {
    CollectNames();
    const std::vector<std::string> inputs = network.GetInputNames();
    const std::vector<std::string> outputs = network.GetOutputNames();
    out << "module " << Identifier(network.GetName().empty() ? "top" : network.GetName()) << "(";
    bool first = true;
    const auto port = [&](const std::string& name) {
      out << (first ? "" : ", ") << Identifier(name);
      first = false;
    };
    for (const std::string& name : inputs) port(name);
    if (hasLatches) port(clock);
    for (const std::string& name : outputs) port(name);
    out << ");\n";
    for (const std::string& name : inputs) out << "  input " << Identifier(name) << ";\n";
    if (hasLatches) out << "  input " << Identifier(clock) << ";\n";
    for (const std::string& name : outputs) out << "  output " << Identifier(name) << ";\n";
    for (const Node& node : network.GetNodes()) DeclareNode(node);
    for (const Node& node : network.GetNodes()) {
      if (node.IsDFF()) {
        WriteFlipFlop(node);
      } else {
        WriteAssignments(node.GetPLA());
      }
    }
    out << "endmodule\n";
  }

 private:
  void CollectNames() {
    for (const std::string& name : network.GetInputNames()) {
      if (!ports.insert(name).second) {
        throw IOException(std::string(kWriter) + "a port name listed twice: " + name);
      }
    }
    for (const std::string& name : network.GetOutputNames()) {
      // Verilog has no port that is both; a primary input listed as an output has no driver of
      // its own to write.
      if (!ports.insert(name).second) {
        throw IOException(std::string(kWriter) + "a port name listed twice: " + name);
      }
    }
    std::unordered_set<std::string> taken(ports);
    for (const Node& node : network.GetNodes()) {
      const PLA& pla = node.GetPLA();
      hasLatches = hasLatches || pla.isDFF();
      for (uint32_t i = 0; i < pla.getNumInputs(); ++i) taken.emplace(pla.getINameView(i));
      for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) taken.emplace(pla.getONameView(j));
    }
    // The clock the flip-flops share gets a name no signal has.
    for (uint32_t k = 1; taken.count(clock) != 0; ++k) clock = "clk_" + std::to_string(k);
  }

  // Internal signals are wires, flip-flop outputs registers (a register may also be a port).
  void DeclareNode(const Node& node) {
    const PLA& pla = node.GetPLA();
    for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) {
      const std::string name = pla.getOName(j);
      const bool port = ports.count(name) != 0;
      if (pla.isDFF()) {
        out << "  reg " << Identifier(name);
        const InitialValue value = node.GetInitialValue();
        if (value == InitialValue::Zero || value == InitialValue::One) {
          out << " = 1'b" << (value == InitialValue::One ? '1' : '0');
        }
        out << ";\n";
      } else if (!port) {
        out << "  wire " << Identifier(name) << ";\n";
      }
    }
  }

  void WriteFlipFlop(const Node& node) {
    const PLA& pla = node.GetPLA();
    if (pla.getNumInputs() != 1 || pla.getNumOutputs() != 1) {
      throw IOException(std::string(kWriter) + "a flip-flop without one input and one output: " + pla.getOName(0));
    }
    const PLAType type = pla.getType();
    out << "  always @(posedge " << Identifier(clock) << ") " << Identifier(pla.getOName(0)) << " <= "
        << (type.r && !type.f ? "~" : "") << Identifier(pla.getIName(0)) << ";\n";
  }

  void WriteAssignments(const PLA& pla) {
    // Without rows the assign would read as the constant 0.
    if (LacksFunction(pla)) {
      throw IOException(std::string(kWriter) + "Gate without a function: " + PLA(pla).getName() +
                        " driving " + pla.getOName(0));
    }
    const bool onSet = ListsOnSet(pla);
    for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) {
      out << "  assign " << Identifier(pla.getOName(j)) << " = ";
      if (!onSet) out << "~(";
      bool anyRow = false;
      for (const Term& row : pla.getTerms()) {
        if (row.getOMchar(j) != (onSet ? '1' : '0')) continue;
        if (anyRow) out << " | ";
        anyRow = true;
        WriteProduct(pla, row);
      }
      if (!anyRow) out << "1'b0";
      if (!onSet) out << ')';
      out << ";\n";
    }
  }

  void WriteProduct(const PLA& pla, const Term& row) {
    bool anyLiteral = false;
    for (uint32_t i = 0; i < row.getSize(); ++i) {
      const char literal = row.getLit(i);
      if (literal != '0' && literal != '1') continue;
      out << (anyLiteral ? " & " : "(") << (literal == '0' ? "~" : "") << Identifier(pla.getIName(i));
      anyLiteral = true;
    }
    out << (anyLiteral ? ")" : "1'b1");
  }

  const Network& network;
  TextSink out;
  std::unordered_set<std::string> ports;
  std::string clock = "clk";
  bool hasLatches = false;
};

}  // namespace

void Network::SaveVerilog(const std::string& fileName) const {
  std::ofstream out = OpenForWriting(fileName, "Network::SaveVerilog: Cannot open file: ");
  SaveVerilog(out);
  FinishWriting(out, fileName);
}

void Network::SaveVerilog(std::ostream& out) const { VerilogWriter(*this, out).Write(); }

}  // namespace mirewick
