// BLIF files of the gate-level netlist: `.names` covers, `.gate` library gates known by their type
// word and pin connections, and `.latch` flip-flops.
#include <cstring>
#include <fstream>
#include <istream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "common/detail/file_streams.h"
#include "common/detail/line_cursor.h"
#include "common/exceptions.h"
#include "common/text.h"
#include "io/detail/input_part.h"
#include "netlist/blif.h"
#include "io/detail/blif_grammar.h"
#include "common/detail/carried_name.h"
#include "io/detail/blif_ports.h"

namespace mirewick {

namespace {

// Builds the netlist from the grammar's lines: one gate per ".names", ".gate" and ".latch".
class NetlistBlifReader {
 public:
  NetlistBlifReader(Blif& target, std::istream& in, const std::string& name)
      : netlist(target), cursor(in, name), fileName(name) {}

  void Read() {
    cursor.Next();
    detail::BlifGrammar<NetlistBlifReader>(cursor, *this).ReadModel();
  }

  // ---- The grammar's calls

  void Model(const std::string& name) { netlist.SetName(name); }
  void Input(const std::string& name) { netlist.AddInput(name); }
  void Output(const std::string& name) { netlist.AddOutput(name); }
  [[noreturn]] void BadHeader() { Damaged(); }

  void Names(const std::vector<std::string>& words) {
    if (words.empty()) Damaged();
    // A constant has one input that stays unnamed; its rows give only the output value.
    constant = words.size() == 1;
    SoPLA gate(constant ? 1 : static_cast<uint32_t>(words.size() - 1));
    for (uint32_t i = 0; i + 1 < words.size(); ++i) gate.setIName(i, words[i]);
    gate.setOutName(words.back());
    netlist.AddGate(std::move(gate));
    added = &*std::prev(netlist.end());
    hasRows = false;
  }

  void Row(std::string& first, const std::string& second) {
    if (constant) {
      if (first.size() != 1) Damaged();
      TakeOutputValue(first[0]);
      added->AppendTerm(std::string("-"));
    } else {
      if (first.size() != added->getInputs()) Damaged();
      if (!ConvertInputPart(first)) Damaged();
      if (second.size() != 1) Damaged();
      TakeOutputValue(second[0]);
      added->AppendTerm(first);
    }
    hasRows = true;
  }

  // Rows ended by a directive mean a constant 0; a file cut off after the names has no rows.
  void NamesEnd(bool directive) {
    if (!hasRows && directive) {
      added->AppendTerm(std::string(added->getInputs(), '-'));
      added->setPhase(false);
    }
  }

  // ".gate nand2 A=x B=y O=z": the digit ending the gate word is the input count.
  void Gate(const std::string& word, const std::vector<std::string>& pins) {
    if (word.empty() || !IsDigit(word.back())) Damaged(". Unknown gate");
    const uint32_t n = static_cast<uint32_t>(word.back() - '0');
    SoPLA gate(n);
    gate.setFuncName(word.substr(0, word.size() - 1));
    for (uint32_t i = 0; i < n; ++i) gate.setIName(i, Actual(pins, i));
    gate.setOutName(Actual(pins, n));
    netlist.AddGate(std::move(gate));
  }

  // ".latch d q [type control init]": a flip-flop from d to q.
  void Latch(const std::vector<std::string>& words) {
    if (words.size() < 2) Damaged();
    SoPLA gate(1);
    gate.setIName(0, words[0]);
    gate.setOutName(words[1]);
    gate.setDFF(true);
    gate.setFuncName("DFF");
    netlist.AddGate(std::move(gate));
  }

  void Other(const std::string&, const std::vector<std::string>&) { Damaged(); }

 private:
  [[noreturn]] void Damaged(const std::string& detail = std::string()) {
    throw cursor.Error("Bad or damaged Blif file: " + fileName + detail);
  }

  // The first row fixes the phase; a later row with the other output value would describe the
  // other set, which one cover cannot hold.
  void TakeOutputValue(char value) {
    if (value != '0' && value != '1') Damaged();
    if (hasRows && added->getPhase() != (value == '1')) Damaged();
    added->setPhase(value == '1');
  }

  // The connected signal of pin word k, "formal=actual".
  std::string Actual(const std::vector<std::string>& pins, uint32_t k) {
    static const std::string missing;
    const std::string& pin = k < pins.size() ? pins[k] : missing;
    const std::size_t equals = pin.find('=');
    if (equals == std::string::npos) Damaged();
    return pin.substr(equals + 1);
  }

  Blif& netlist;
  LineCursor cursor;
  const std::string& fileName;
  // The gate of the ".names" being read: whether it is a constant's, and whether it has rows.
  SoPLA* added = nullptr;
  bool constant = false;
  bool hasRows = false;
};

// A one-input cover that is don't-care in its only cube: a constant, whose input has no name.
bool IsConstantGate(const SoPLA& gate) {
  return gate.getInputs() == 1 && gate.getCubeCount() == 1 && gate.getCubes().front().isLit_dc(0);
}

const char kBlifWriter[] = "Blif::SaveBlif";

std::string_view Name(std::string_view name) {
  return detail::Carried(name, detail::NameSyntax::Words, kBlifWriter);
}

void WriteCover(const SoPLA& gate, std::ostream& out) {
  if (gate.isEmpty()) throw RuntimeException("Blif::SaveBlif: Empty node");
  // Only a constant's input may go without a name: it is never written.
  if (!(gate.getInputs() == 1 && gate.getCubes().front().isLit_dc(0))) {
    for (uint32_t i = 0; i < gate.getInputs(); ++i) {
      if (gate.getIName(i).empty()) throw RuntimeException("Blif::SaveBlif: Empty node input name");
    }
  }
  if (gate.getOutName().empty()) throw RuntimeException("Blif::SaveBlif: Empty node output name");
  // Checked before the gate's line is begun, so that a refusal leaves whole gates behind.
  for (uint32_t i = 0; i < gate.getInputs(); ++i) Name(gate.getIName(i));
  Name(gate.getOutName());
  const char value = gate.getPhase() ? '1' : '0';
  if (IsConstantGate(gate)) {
    out << ".names " << gate.getOutName() << "\n " << value << '\n';
    return;
  }
  out << ".names";
  for (uint32_t i = 0; i < gate.getInputs(); ++i) out << ' ' << gate.getIName(i);
  out << ' ' << gate.getOutName() << '\n';
  for (const Cube& cube : gate.getCubes()) out << cube.getIM() << ' ' << value << '\n';
}

void WriteLibraryGate(const SoPLA& gate, std::ostream& out) {
  const std::string& type = gate.getFuncName();
  const std::string upper = ToUpperCopy(type);
  if ((upper == "DFF" || upper == "LATCH") && gate.getInputs() == 1) {
    out << ".latch " << Name(gate.getIName(0)) << ' ' << Name(gate.getOutName()) << '\n';
    return;
  }
  out << ".gate " << Name(type);
  for (uint32_t i = 0; i < gate.getInputs(); ++i) out << " I" << i << '=' << Name(gate.getIName(i));
  out << " O=" << Name(gate.getOutName()) << '\n';
}

}  // namespace

void Blif::LoadBlif(const std::string& fileName) {
  Clear();
  std::ifstream in = OpenForReading(fileName, "Cannot open file: ");
  NetlistBlifReader(*this, in, fileName).Read();
}

void Blif::LoadBlif(std::istream& in, const std::string& fileName) {
  Clear();
  NetlistBlifReader(*this, in, fileName).Read();
}

void Blif::SaveBlif(const std::string& fileName) const {
  std::ofstream out = OpenForWriting(fileName, "Blif::SaveBlif: Cannot open file: ");
  SaveBlif(out);
  FinishWriting(out, fileName);
}

void Blif::SaveBlif(std::ostream& out) const {
  out << ".model " << (name.empty() ? std::string("N/A") : name) << '\n';
  WriteBlifPorts(out, inputs, outputs, kBlifWriter);
  for (const SoPLA& gate : gates) {
    if (gate.getInputs() == 0) continue;  // nothing a BLIF line could connect
    // A gate without cubes keeps its function only in its type word (for it getFunctionName is
    // the stored word).
    if (gate.isEmpty() && !gate.getFuncName().empty()) {
      WriteLibraryGate(gate, out);
    } else {
      WriteCover(gate, out);
    }
  }
  out << ".end\n";
}

}  // namespace mirewick
