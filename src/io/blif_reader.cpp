// Reader of the Berkeley Logic Interchange Format: one model, each ".names", ".gate" and ".latch"
// becoming a node with a one-output cover. Connectivity is left to the signals, built on demand.
#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "common/detail/file_streams.h"
#include "common/detail/line_cursor.h"
#include "common/line_reader.h"
#include "cube/cube.h"
#include "io/detail/input_part.h"
#include "cube/pla_type.h"
#include "cube/term.h"
#include "io/detail/blif_grammar.h"
#include "io/detail/blif_hierarchy.h"
#include "network/library_gates.h"
#include "network/network.h"
#include "pla/pla.h"

namespace mirewick {

namespace {

class BlifReader {
 public:
  BlifReader(Network& target, std::istream& in, const std::string& name, std::vector<GateUse>* uses,
             const ResourceLimits& caps)
      : top(target), network(&target), cursor(in, name), line(cursor.line()), fileName(name),
        gates(uses), topGates(uses), limits(caps) {
    term.setType(CUBE_AND);
  }

  void Read() {
    NextLine();
    ReadModel();
    // A hierarchy: the instantiated models follow the first one in the file.
    if (subckts->empty()) return;
    const std::vector<detail::Subckt> topSubckts = std::move(*subckts);
    std::map<std::string, detail::BlifModel> models;
    while (NextModel()) {
      const uint64_t first = cursor.lineNumber();
      detail::BlifModel model;
      network = &model.network;
      gates = topGates != nullptr ? &model.gates : nullptr;
      subckts = &model.subckts;
      ReadModel();
      const std::string name = model.network.GetName();
      if (!models.emplace(name, std::move(model)).second) {
        throw ParseException("Network::LoadBlif: model '" + name + "' is defined twice", fileName, first,
                             std::string());
      }
    }
    detail::FlattenSubckts(top, topGates, topSubckts, models, fileName, limits);
  }

 private:
  void NextLine() { cursor.Next(); }
  bool Ended() const { return cursor.Exhausted(); }
  bool IsDirective() const { return line[0] == '.'; }

  // Malformed structure: unknown header directive, empty ".names" or ".gate", bad cover words.
  [[noreturn]] void Damaged() const {
    throw cursor.Error("Network::LoadBlif: Bad or damaged Blif file: " + fileName);
  }
  // An output value the cover does not allow, or a directive the body does not know.
  [[noreturn]] void Rejected() const { throw cursor.Error("Bad or damaged Blif file: " + fileName); }

  void CollectWords(std::size_t position) { mirewick::CollectWords(line, position, words); }

  void ReadModel() {
    ReadBlifHeader(cursor, *network, [this] { Damaged(); });
    ReadBlifBody(
        cursor, [this](std::size_t position) { ReadNames(position); },
        [this](std::size_t position) { ReadGate(position); },
        [this](std::size_t position) { ReadLatch(position); },
        [this](const std::string& keyword, std::size_t position) { ReadExtension(keyword, position); });
  }

  // Moves past the model just read to the ".model" line of the next one; false at the end.
  bool NextModel() {
    for (NextLine(); !Ended(); NextLine()) {
      std::size_t position = 0;
      if (line[0] == '.' && NextToken(line, position) == ".model") return true;
    }
    return false;
  }

  // What yosys and berkeley-abc write beyond the format's first form: instances of other models,
  // connections, and names and attributes of cells, which no node keeps.
  void ReadExtension(const std::string& keyword, std::size_t position) {
    if (keyword == ".subckt") {
      ReadSubckt(position);
    } else if (keyword == ".conn") {
      ReadConnection(position);
    } else if (keyword == ".cname") {
      // The name of the cell just read; an instance takes it as its name in hierarchical names.
      const std::string name = NextToken(line, position);
      if (!subckts->empty() && subckts->back().line == lastCellLine && !name.empty()) {
        subckts->back().instance = name;
      }
    } else if (keyword != ".attr" && keyword != ".param") {
      Rejected();
    }
  }

  // ".subckt model formal=actual ...".
  void ReadSubckt(std::size_t position) {
    detail::Subckt subckt;
    subckt.model = NextToken(line, position);
    CollectWords(position);
    if (subckt.model.empty()) Damaged();
    for (const std::string& assignment : words) {
      const std::size_t equals = assignment.find('=');
      if (equals == std::string::npos) Damaged();
      subckt.connections.emplace_back(assignment.substr(0, equals), assignment.substr(equals + 1));
    }
    const auto sameModel = std::count_if(subckts->begin(), subckts->end(),
                                         [&](const detail::Subckt& other) { return other.model == subckt.model; });
    subckt.instance = subckt.model + "_" + std::to_string(sameModel);
    subckt.line = cursor.lineNumber();
    lastCellLine = subckt.line;
    subckts->push_back(std::move(subckt));
  }

  // ".conn a b": b is driven by a, a buffer.
  void ReadConnection(std::size_t position) {
    CollectWords(position);
    if (words.size() != 2) Damaged();
    PLA pla(1, 1);
    SetPorts(pla, false);
    pla.setType("f");
    pla.AppendTerm("1", "1");
    network->AddNode(Node(std::move(pla)));
  }

  void ReadNames(std::size_t position) {
    CollectWords(position);
    if (words.empty()) Damaged();
    // A constant has no inputs; its cover keeps one unnamed input so that every row has a cube.
    const bool constant = words.size() == 1;
    const uint32_t nInputs = constant ? 1 : static_cast<uint32_t>(words.size() - 1);
    PLA pla(nInputs, 1);
    SetPorts(pla, constant);
    PLA& cover = network->AddNode(Node(std::move(pla)))->GetPLA();

    do {
      NextLine();
      if (line[0] == '\0' || line[0] == '#') continue;
      if (IsDirective()) {
        // An empty cover is the constant 0; the row leaves the cover's type unset.
        if (cover.getNumTerms() == 0) cover.AppendTerm(std::string(nInputs, '-'), "0");
      } else if (constant) {
        ReadConstantRow(cover);
      } else {
        ReadRow(cover);
      }
    } while (!Ended() && !IsDirective());
  }

  void ReadRow(PLA& cover) {
    std::size_t position = 0;
    std::string inputs = NextToken(line, position);
    if (inputs.size() != cover.getNumInputs()) Damaged();
    if (!ConvertInputPart(inputs)) Damaged();
    const std::string value = NextToken(line, position);
    if (value.size() != 1) Damaged();
    CheckOutputValue(cover, value[0]);
    AppendRow(cover, inputs, value);
  }

  // The first row fixes whether the rows list the ON-set ("1") or the OFF-set ("0"); the others
  // must agree with it.
  void CheckOutputValue(PLA& cover, char value) const {
    static const PLAType onSet("f");
    static const PLAType offSet("r");
    if (cover.getNumTerms() == 0) {
      if (value == '1') {
        cover.setType(onSet);
      } else if (value == '0') {
        cover.setType(offSet);
      } else {
        Rejected();
      }
      return;
    }
    const PLAType type = cover.getType();
    if (!(value == '1' && type == onSet) && !(value == '0' && type == offSet)) Rejected();
  }

  void ReadConstantRow(PLA& cover) {
    std::size_t position = 0;
    const std::string value = NextToken(line, position);
    if (value.size() != 1) Damaged();
    AppendRow(cover, "-", value == "1" || value == "0" ? value : "-");
  }

  void AppendRow(PLA& cover, const std::string& inputs, const std::string& value) {
    term.clear();
    term.setCube(inputs);
    term.setOM(value);
    cover.AppendTerm(term);
  }

  // The words are the input names and then the output name; a constant's one input stays
  // unnamed. Both lists are made at once: one block per node.
  void SetPorts(PLA& pla, bool constant) const {
    pla.setPortNames(PortNames(words, constant ? 0 : static_cast<uint32_t>(words.size() - 1)));
  }

  // ".gate name formal=actual ...": the actual nets are the ports, the last one the output.
  void ReadGate(std::size_t position) {
    const std::string gate = NextToken(line, position);
    CollectWords(position);
    if (words.empty()) Damaged();
    if (gates != nullptr) pins.clear();
    for (std::string& assignment : words) {
      const std::size_t equals = assignment.find('=');
      if (equals == std::string::npos) Damaged();
      if (gates != nullptr) pins.push_back(assignment.substr(0, equals));
      assignment.erase(0, equals + 1);
    }
    const bool constant = words.size() == 1;
    PLA pla(constant ? 1 : static_cast<uint32_t>(words.size() - 1), 1);
    pla.setName(gate);
    SetPorts(pla, constant);
    const NodePos node = network->AddNode(Node(std::move(pla)));
    lastCellLine = cursor.lineNumber();
    if (gates != nullptr) gates->push_back(GateUse{node, lastCellLine, pins});
  }

  // ".latch input output [type control] [initial value]": a one-input flip-flop node.
  void ReadLatch(std::size_t position) {
    CollectWords(position);
    // A latch without both names would connect to the empty-named signal of the constants.
    if (words.size() < 2) Damaged();
    PLA pla(1, 1);
    pla.setName("DFF");
    pla.setDFF(true);
    pla.setIName(0, words[0]);
    pla.setOName(0, words[1]);
    Node node(std::move(pla));
    // The value comes last: third after the names alone, fifth after a type and a control.
    if (words.size() == 3 || words.size() == 5) node.SetInitialValue(InitialValueOf(words.back()));
    network->AddNode(std::move(node));
  }

  // The latch types and controls are not kept; a value other than 0 to 3 says nothing.
  static InitialValue InitialValueOf(const std::string& word) {
    if (word.size() != 1 || word[0] < '0' || word[0] > '3') return InitialValue::Unspecified;
    return static_cast<InitialValue>(word[0] - '0');
  }

  Network& top;
  // The model being read: the first one is the network itself.
  Network* network;
  LineCursor cursor;
  const std::string& line;  // the cursor's current line
  const std::string& fileName;
  std::vector<std::string> words;
  // The formal pins of each ".gate" of the model being read, noted only for a caller that asks.
  std::vector<GateUse>* gates;
  std::vector<GateUse>* topGates;
  std::vector<std::string> pins;
  // The instances of the model being read.
  std::vector<detail::Subckt> firstSubckts;
  std::vector<detail::Subckt>* subckts = &firstSubckts;
  uint64_t lastCellLine = 0;
  const ResourceLimits& limits;
  // Reused for every row, so that reading a row allocates nothing of its own.
  Term term;
};

}  // namespace

void Network::LoadBlif(const std::string& fileName) {
  ClearForLoad();
  std::ifstream in = OpenForReading(fileName, "Network::LoadBlif: Cannot open file: ");
  BlifReader(*this, in, fileName, nullptr, ResourceLimits()).Read();
}

void Network::LoadBlif(std::istream& in, const std::string& fileName) { LoadBlif(in, fileName, nullptr); }

void Network::LoadBlif(std::istream& in, const std::string& fileName, std::vector<GateUse>* gates,
                       const ResourceLimits& limits) {
  ClearForLoad();
  BlifReader(*this, in, fileName, gates, limits).Read();
}

}  // namespace mirewick
