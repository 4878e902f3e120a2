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
#include "common/line_reader.h"
#include "common/text.h"
#include "io/detail/input_part.h"
#include "netlist/blif.h"
#include "io/detail/blif_grammar.h"
#include "common/detail/carried_name.h"
#include "io/detail/blif_ports.h"

namespace mirewick {

namespace {

class NetlistBlifReader {
 public:
  NetlistBlifReader(Blif& target, std::istream& in, const std::string& name)
      : netlist(target), cursor(in, name), line(cursor.line()), fileName(name) {}

  void Read() {
    NextLine();
    ReadBlifHeader(cursor, netlist, [this] { Damaged(); });
    ReadBlifBody(
        cursor, [this](std::size_t position) { ReadNames(position); },
        [this](std::size_t position) { ReadLibraryGate(position); },
        [this](std::size_t position) { ReadLatch(position); },
        [this](const std::string&, std::size_t) { Damaged(); });
  }

 private:
  void NextLine() { cursor.Next(); }
  bool Ended() const { return cursor.Exhausted(); }
  bool IsDirective() const { return line[0] == '.'; }

  [[noreturn]] void Damaged(const std::string& detail = std::string()) {
    throw cursor.Error("Bad or damaged Blif file: " + fileName + detail);
  }

  void CollectWords(std::size_t position) { mirewick::CollectWords(line, position, words); }

  void ReadNames(std::size_t position) {
    CollectWords(position);
    if (words.empty()) Damaged();
    // A constant has one input that stays unnamed; its rows give only the output value.
    const bool constant = words.size() == 1;
    SoPLA gate(constant ? 1 : static_cast<uint32_t>(words.size() - 1));
    for (uint32_t i = 0; i + 1 < words.size(); ++i) gate.setIName(i, words[i]);
    gate.setOutName(words.back());
    netlist.AddGate(std::move(gate));
    SoPLA& added = *std::prev(netlist.end());

    bool hasRows = false;
    for (NextLine(); !Ended() && !IsDirective(); NextLine()) {
      if (line[0] == '\0' || line[0] == '#') continue;
      constant ? ReadConstantRow(added, hasRows) : ReadRow(added, hasRows);
      hasRows = true;
    }
    // Rows ended by a directive mean a constant 0; a file cut off after the names has no rows.
    if (!hasRows && !Ended()) {
      added.AppendTerm(std::string(added.getInputs(), '-'));
      added.setPhase(false);
    }
  }

  // The first row fixes the phase; a later row with the other output value would describe the
  // other set, which one cover cannot hold.
  void TakeOutputValue(SoPLA& gate, char value, bool laterRow) {
    if (value != '0' && value != '1') Damaged();
    if (laterRow && gate.getPhase() != (value == '1')) Damaged();
    gate.setPhase(value == '1');
  }

  void ReadConstantRow(SoPLA& gate, bool laterRow) {
    std::size_t position = 0;
    const std::string value = NextToken(line, position);
    if (value.size() != 1) Damaged();
    TakeOutputValue(gate, value[0], laterRow);
    gate.AppendTerm(std::string("-"));
  }

  void ReadRow(SoPLA& gate, bool laterRow) {
    std::size_t position = 0;
    row = NextToken(line, position);
    if (row.size() != gate.getInputs()) Damaged();
    if (!ConvertInputPart(row)) Damaged();
    const std::string value = NextToken(line, position);
    if (value.size() != 1) Damaged();
    TakeOutputValue(gate, value[0], laterRow);
    gate.AppendTerm(row);
  }

  // The connected signal of a pin word "formal=actual".
  std::string Actual(std::size_t& position) {
    const std::string pin = NextToken(line, position);
    const std::size_t equals = pin.find('=');
    if (equals == std::string::npos) Damaged();
    return pin.substr(equals + 1);
  }

  // ".gate nand2 A=x B=y O=z": the digit ending the gate word is the input count.
  void ReadLibraryGate(std::size_t position) {
    const std::string word = NextToken(line, position);
    if (word.empty() || !IsDigit(word.back())) Damaged(". Unknown gate");
    const uint32_t n = static_cast<uint32_t>(word.back() - '0');
    SoPLA gate(n);
    gate.setFuncName(word.substr(0, word.size() - 1));
    for (uint32_t i = 0; i < n; ++i) gate.setIName(i, Actual(position));
    gate.setOutName(Actual(position));
    netlist.AddGate(std::move(gate));
  }

  // ".latch d q [type control init]": a flip-flop from d to q.
  void ReadLatch(std::size_t position) {
    const std::string input = NextToken(line, position);
    const std::string output = NextToken(line, position);
    if (input.empty() || output.empty()) Damaged();
    SoPLA gate(1);
    gate.setIName(0, input);
    gate.setOutName(output);
    gate.setDFF(true);
    gate.setFuncName("DFF");
    netlist.AddGate(std::move(gate));
  }

  Blif& netlist;
  LineCursor cursor;
  // The current line, as the cursor reads it.
  const std::string& line;
  const std::string& fileName;
  std::string row;
  std::vector<std::string> words;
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
