// A network as one synthesizable VHDL design: an entity with the primary ports, an architecture
// with one concurrent assignment per node (its cover as a sum of products) and a D flip-flop
// instance per latch. Names are never changed, so every name is checked before the file is made.
#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/detail/text_sink.h"
#include "io/detail/vhdl_words.h"
#include "common/detail/file_streams.h"
#include "common/exceptions.h"
#include "common/text.h"
#include "io/detail/latch_inputs.h"
#include "network/network.h"
#include "pla/pla.h"

namespace mirewick {

namespace {

const char kIncorrect[] = "Network::SaveVHDL: incorrect identifier";
const char kReserved[] = "Network::SaveVHDL: identifier reserved";

// The checks, all made before anything is written. Besides the form of each name, a name must not
// be a VHDL word and must not be declared twice (VHDL reads "a" and "A" as one name). One table of
// upper-cased names, which starts with the reserved words, answers both with one look per name.
class NameCheck {
 public:
  enum Kind { Reserved, Input, Output, Internal };

  NameCheck(uint32_t latches, std::size_t names) {
    table.reserve(names + std::size(detail::kVhdlReservedWords) + 2 + latches);
    for (const char* word : detail::kVhdlReservedWords) table.emplace(word, Entry{Reserved, nullptr});
    // With flip-flops the design adds the clock port, the flip-flop entity and its instances.
    if (latches > 0) {
      table.emplace("CLK", Entry{Reserved, nullptr});
      table.emplace("DFF", Entry{Reserved, nullptr});
      table.emplace(detail::kVhdlInitialisedFlipFlop, Entry{Reserved, nullptr});
    }
    for (uint32_t k = 0; k < latches; ++k) table.emplace(detail::VhdlFlipFlopLabel(k), Entry{Reserved, nullptr});
  }

  // A name that is not declared: the design's own.
  void Check(const std::string& name) const {
    const auto found = table.find(Upper(name));
    if (found != table.end() && found->second.kind == Reserved) throw IOException(kReserved, name);
  }

  // A port, which no other declaration may repeat. The name must outlive the check.
  void Declare(const std::string& name, Kind kind) {
    const auto [entry, added] = table.try_emplace(Upper(name), Entry{kind, &name});
    if (!added) throw IOException(entry->second.kind == Reserved ? kReserved : kIncorrect, name);
  }

  // A node output: a primary output of exactly that name, or else a new internal signal (true).
  bool DeclareNodeOutput(const std::string& name) {
    const auto [entry, added] = table.try_emplace(Upper(name), Entry{Internal, nullptr});
    if (added) return true;
    const Entry& existing = entry->second;
    if (existing.kind == Reserved) throw IOException(kReserved, name);
    if (existing.kind == Output && *existing.name == name) return false;
    throw IOException(kIncorrect, name);
  }

 private:
  struct Entry {
    Kind kind;
    const std::string* name;  // a port's name; reserved words and node outputs keep none
  };

  static std::string Upper(const std::string& name) {
    if (!detail::IsVhdlIdentifier(name)) throw IOException(kIncorrect, name);
    return ToUpperCopy(name);
  }

  std::unordered_map<std::string, Entry> table;
};

// Checks every name and returns the node outputs that are not ports, in node order: the signals
// the architecture declares.
std::vector<std::string> CheckNames(const Network& network, uint32_t latches,
                                    const detail::LatchInputs& latchInputs) {
  const bool hasLatches = latches > 0;
  const std::vector<std::string> inputs = network.GetInputNames();
  const std::vector<std::string> outputs = network.GetOutputNames();
  NameCheck names(latches, inputs.size() + outputs.size() + network.GetNodeCount());
  names.Check(network.GetName());
  for (const std::string& input : inputs) names.Declare(input, NameCheck::Input);
  for (const std::string& output : outputs) names.Declare(output, NameCheck::Output);
  std::vector<std::string> internal;
  for (const Node& node : network.GetNodes()) {
    const PLA& pla = node.GetPLA();
    if (pla.getNumOutputs() != 1) {
      throw IOException(kIncorrect, "a node of " + std::to_string(pla.getNumOutputs()) + " outputs" +
                                        (pla.getNumOutputs() > 0 ? " (" + pla.getOName(0) + ", ...)" : ""));
    }
    std::string output = pla.getOName(0);
    if (names.DeclareNodeOutput(output)) internal.push_back(std::move(output));
  }
  // The inverters that feed flip-flops loading an inverted next state.
  for (const detail::LatchInputs::Inverter& inverter : latchInputs.Inverters()) {
    if (names.DeclareNodeOutput(inverter.output)) internal.push_back(inverter.output);
  }
  // A VHDL entity has at least one port of each direction (the clock counts as an input).
  if (outputs.empty() || (inputs.empty() && !hasLatches)) {
    throw IOException("Network::SaveVHDL: A VHDL entity needs at least one input and one output");
  }
  return internal;
}

const char kDffEntity[] =
    "Library IEEE;\n"
    "use IEEE.std_logic_1164.all;\n\n"
    "entity DFF is\n"
    "  Port ( D, CLK: in std_logic;\n"
    "     Q: out std_logic);\n"
    "end DFF;\n\n"
    "architecture Behavior of DFF is\n";

// The architecture of both flip-flop entities.
const char kDffBehaviour[] =
    "begin\n"
    "  process(CLK)\n"
    "  begin\n"
    "    if CLK'event and CLK = '1' then\n"
    "      Q <= D;\n"
    "    end if;\n"
    "  end process;\n"
    "end Behavior;\n\n";

const char kDffComponent[] =
    "component DFF\n"
    "  Port ( D, CLK: in std_logic;\n"
    "     Q: out std_logic);\n"
    "end component;\n\n";

// A flip-flop whose first value is known (read from BLIF or AIGER) starts there: the default of
// its output port, which is the value of the port's driver before the first clock edge. The plain
// DFF above stays as it is for every other flip-flop.
const char kInitialisedDffEntity[] =
    "Library IEEE;\n"
    "use IEEE.std_logic_1164.all;\n\n"
    "entity DFF_INIT is\n"
    "  Generic ( INIT: std_logic );\n"
    "  Port ( D, CLK: in std_logic;\n"
    "     Q: out std_logic := INIT);\n"
    "end DFF_INIT;\n\n"
    "architecture Behavior of DFF_INIT is\n";

const char kInitialisedDffComponent[] =
    "component DFF_INIT\n"
    "  Generic ( INIT: std_logic );\n"
    "  Port ( D, CLK: in std_logic;\n"
    "     Q: out std_logic := INIT);\n"
    "end component;\n\n";

// The value a flip-flop starts at, as a VHDL character literal; null when no file gave one.
const char* InitialLiteral(const Node& node) {
  switch (node.GetInitialValue()) {
    case InitialValue::Zero: return "'0'";
    case InitialValue::One: return "'1'";
    default: return nullptr;
  }
}

bool HasInitialisedFlipFlops(const Network& network) {
  for (const Node& node : network.GetNodes()) {
    if (node.IsDFF() && InitialLiteral(node) != nullptr) return true;
  }
  return false;
}

class VhdlWriter {
 public:
  VhdlWriter(const Network& source, std::ostream& stream, bool withLatches,
             const std::vector<std::string>& internalSignals, detail::LatchInputs& inputsOfLatches)
      : network(source),
        out(stream),
        hasLatches(withLatches),
        hasInitialised(withLatches && HasInitialisedFlipFlops(source)),
        signals(internalSignals),
        latchInputs(inputsOfLatches) {}

  void Write() {
    const std::string& name = network.GetName();
    out << "--- VHDL generated by Mirewick framework\n";
    if (hasLatches) out << kDffEntity << kDffBehaviour;
    if (hasInitialised) out << kInitialisedDffEntity << kDffBehaviour;
    out << "Library IEEE;\nuse IEEE.std_logic_1164.all;\n\n";
    out << "entity " << name << " is \n  Port (\n";
    WritePortLine();
    out << "  );\nend " << name << ";\n\n";
    out << "architecture " << name << "_behav of " << name << " is\n";
    if (hasLatches) out << kDffComponent;
    if (hasInitialised) out << kInitialisedDffComponent;
    WriteSignalLine();
    out << "begin\n";
    uint32_t flipFlops = 0;
    for (const Node& node : network.GetNodes()) {
      if (node.GetPLA().isDFF()) {
        WriteFlipFlop(node, flipFlops++);
      } else {
        WriteAssignment(node.GetPLA());
      }
    }
    out << "end " << name << "_behav;\n";
  }

 private:
  void WritePortLine() {
    const std::vector<std::string> inputs = network.GetInputNames();
    out << "    ";
    WriteJoined(inputs);
    if (hasLatches) out << (inputs.empty() ? "CLK" : ", CLK");
    out << ": in std_logic;\n    ";
    WriteJoined(network.GetOutputNames());
    out << ": inout std_logic\n";
  }

  void WriteJoined(const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (i > 0) out << ',';
      out << names[i];
    }
  }

  // Every node output that is not a port is declared. (Deciding by the list itself, not by
  // comparing the counts of outputs and nodes, also declares the internal signals of a network
  // with undriven outputs.)
  void WriteSignalLine() {
    if (signals.empty()) return;
    for (std::size_t k = 0; k < signals.size(); ++k)
      out << (k == 0 ? "signal " : ",") << signals[k];
    out << ": std_logic;\n";
  }

  void WriteFlipFlop(const Node& node, uint32_t k) {
    const PLA& pla = node.GetPLA();
    const detail::LatchInputs::Inverter* inverter = latchInputs.InverterOf(pla);
    if (inverter != nullptr && latchInputs.FirstUse(*inverter)) {
      out << "    " << inverter->output << " <= not " << inverter->input << ";\n";
    }
    out << "    " << detail::VhdlFlipFlopLabel(k) << ": ";
    if (const char* initial = InitialLiteral(node)) {
      out << detail::kVhdlInitialisedFlipFlop << " generic map (" << initial << ") port map (";
    } else {
      out << "DFF port map (";
    }
    out << (inverter != nullptr ? inverter->output : pla.getIName(0)) << ", CLK, " << pla.getOName(0) << ");\n";
  }

  void WriteAssignment(const PLA& pla) {
    if (pla.getNumTerms() == 0) throw IOException("Network::SaveVHDL: Zero terms in node PLA");
    out << "    " << pla.getOName(0) << " <= ";
    // Only the first row's output value is looked at: it tells whether the rows list the ON-set
    // or the OFF-set.
    const bool offSet = pla.getTerms().front().getOMchar(0) != '1';
    if (pla.isConstant()) {
      out << (offSet ? "'0'" : "'1'") << ";\n";
      return;
    }
    if (offSet) out << "not (";
    bool firstTerm = true;
    for (const Term& term : pla.getTerms()) {
      if (!firstTerm) out << "\n      or ";
      firstTerm = false;
      WriteProduct(pla, term);
    }
    if (offSet) out << ')';
    out << ";\n";
  }

  void WriteProduct(const PLA& pla, const Term& term) {
    if (term.getSize() == 0) throw IOException("Network::SaveVHDL: Zero inputs in node PLA");
    out << "( ";
    bool any = false;
    for (uint32_t i = 0; i < term.getSize(); ++i) {
      const char literal = term.getLit(i);
      if (literal != '0' && literal != '1') continue;
      if (any) out << "and ";
      if (literal == '0') out << "not ";
      out << pla.getIName(i) << ' ';
      any = true;
    }
    out << ')';
  }

  const Network& network;
  TextSink out;
  const bool hasLatches;
  const bool hasInitialised;
  const std::vector<std::string>& signals;
  detail::LatchInputs& latchInputs;
};

}  // namespace

void Network::SaveVHDL(const std::string& fileName) const {
  const uint32_t latches = GetLatchCount();
  const bool hasLatches = latches != 0;
  detail::LatchInputs latchInputs(*this);
  const std::vector<std::string> internalSignals = CheckNames(*this, latches, latchInputs);
  std::ofstream out = OpenForWriting(fileName, "Network::SaveVHDL: Cannot open file: ");
  VhdlWriter(*this, out, hasLatches, internalSignals, latchInputs).Write();
  FinishWriting(out, fileName);
}

void Network::SaveVHDL(std::ostream& out) const {
  const uint32_t latches = GetLatchCount();
  const bool hasLatches = latches != 0;
  detail::LatchInputs latchInputs(*this);
  const std::vector<std::string> internalSignals = CheckNames(*this, latches, latchInputs);
  VhdlWriter(*this, out, hasLatches, internalSignals, latchInputs).Write();
}

}  // namespace mirewick
