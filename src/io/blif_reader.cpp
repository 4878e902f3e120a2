// Reader of the Berkeley Logic Interchange Format: one model, each ".names", ".gate" and ".latch"
// becoming a node with a one-output cover. Connectivity is left to the signals, built on demand.
#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/exceptions.h"
#include "common/detail/file_streams.h"
#include "common/detail/line_cursor.h"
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

// Builds the network from the grammar's lines: one node per ".names", ".gate" and ".latch".
class BlifReader {
 public:
  BlifReader(Network& target, std::istream& in, const std::string& name, std::vector<GateUse>* uses,
             const ResourceLimits& caps)
      : top(target), network(&target), cursor(in, name), grammar(cursor, *this), fileName(name),
        gates(uses), topGates(uses), limits(caps) {
    term.setType(CUBE_AND);
  }

  void Read() {
    cursor.Next();
    grammar.ReadModel();
    // A hierarchy: the instantiated models follow the first one in the file.
    if (subckts->empty()) return;
    const std::vector<detail::Subckt> topSubckts = std::move(*subckts);
    std::map<std::string, detail::BlifModel> models;
    while (grammar.NextModel()) {
      const uint64_t first = cursor.lineNumber();
      detail::BlifModel model;
      network = &model.network;
      gates = topGates != nullptr ? &model.gates : nullptr;
      subckts = &model.subckts;
      grammar.ReadModel();
      const std::string name = model.network.GetName();
      if (!models.emplace(name, std::move(model)).second) {
        throw ParseException("Network::LoadBlif: model '" + name + "' is defined twice", fileName, first,
                             std::string());
      }
    }
    detail::FlattenSubckts(top, topGates, topSubckts, models, fileName, limits);
  }

  // ---- The grammar's calls

  void Model(const std::string& name) { network->SetName(name); }
  void Input(const std::string& name) { network->AddInput(name); }
  void Output(const std::string& name) { network->AddOutput(name); }
  [[noreturn]] void BadHeader() const { Damaged(); }

  void Names(const std::vector<std::string>& words) {
    if (words.empty()) Damaged();
    // A constant has no inputs; its cover keeps one unnamed input so that every row has a cube.
    constant = words.size() == 1;
    const uint32_t nInputs = constant ? 1 : static_cast<uint32_t>(words.size() - 1);
    PLA pla(nInputs, 1);
    SetPorts(pla, words, constant);
    cover = &network->AddNode(Node(std::move(pla)))->GetPLA();
  }

  void Row(std::string& first, const std::string& second) {
    if (constant) {
      if (first.size() != 1) Damaged();
      AppendRow("-", first == "1" || first == "0" ? first : "-");
      return;
    }
    if (first.size() != cover->getNumInputs()) Damaged();
    if (!ConvertInputPart(first)) Damaged();
    if (second.size() != 1) Damaged();
    CheckOutputValue(second[0]);
    AppendRow(first, second);
  }

  void NamesEnd(bool directive) {
    // An empty cover is the constant 0; the row leaves the cover's type unset.
    if (directive && cover->getNumTerms() == 0) {
      cover->AppendTerm(std::string(cover->getNumInputs(), '-'), "0");
    }
  }

  // ".gate name formal=actual ...": the actual nets are the ports, the last one the output.
  void Gate(const std::string& gate, std::vector<std::string>& words) {
    if (words.empty()) Damaged();
    if (gates != nullptr) pins.clear();
    for (std::string& assignment : words) {
      const std::size_t equals = assignment.find('=');
      if (equals == std::string::npos) Damaged();
      if (gates != nullptr) pins.push_back(assignment.substr(0, equals));
      assignment.erase(0, equals + 1);
    }
    const bool constantGate = words.size() == 1;
    PLA pla(constantGate ? 1 : static_cast<uint32_t>(words.size() - 1), 1);
    pla.setName(gate);
    SetPorts(pla, words, constantGate);
    const NodePos node = network->AddNode(Node(std::move(pla)));
    lastCellLine = cursor.lineNumber();
    if (gates != nullptr) gates->push_back(GateUse{node, lastCellLine, pins});
  }

  // ".latch input output [type control] [initial value]": a one-input flip-flop node.
  void Latch(const std::vector<std::string>& words) {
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

  // What yosys and berkeley-abc write beyond the format's first form: instances of other models,
  // connections, and names and attributes of cells, which no node keeps.
  void Other(const std::string& keyword, const std::vector<std::string>& words) {
    if (keyword == ".subckt") {
      ReadSubckt(words);
    } else if (keyword == ".conn") {
      ReadConnection(words);
    } else if (keyword == ".cname") {
      // The name of the cell just read; an instance takes it as its name in hierarchical names.
      if (!subckts->empty() && subckts->back().line == lastCellLine && !words.empty()) {
        subckts->back().instance = words.front();
      }
    } else if (keyword != ".attr" && keyword != ".param") {
      Rejected();
    }
  }

 private:
  // Malformed structure: unknown header directive, empty ".names" or ".gate", bad cover words.
  [[noreturn]] void Damaged() const {
    throw cursor.Error("Network::LoadBlif: Bad or damaged Blif file: " + fileName);
  }
  // An output value the cover does not allow, or a directive the body does not know.
  [[noreturn]] void Rejected() const { throw cursor.Error("Bad or damaged Blif file: " + fileName); }

  // ".subckt model formal=actual ...".
  void ReadSubckt(const std::vector<std::string>& words) {
    if (words.empty()) Damaged();
    detail::Subckt subckt;
    subckt.model = words.front();
    for (auto assignment = words.begin() + 1; assignment != words.end(); ++assignment) {
      const std::size_t equals = assignment->find('=');
      if (equals == std::string::npos) Damaged();
      subckt.connections.emplace_back(assignment->substr(0, equals), assignment->substr(equals + 1));
    }
    const auto sameModel = std::count_if(subckts->begin(), subckts->end(),
                                         [&](const detail::Subckt& other) { return other.model == subckt.model; });
    subckt.instance = subckt.model + "_" + std::to_string(sameModel);
    subckt.line = cursor.lineNumber();
    lastCellLine = subckt.line;
    subckts->push_back(std::move(subckt));
  }

  // ".conn a b": b is driven by a, a buffer.
  void ReadConnection(const std::vector<std::string>& words) {
    if (words.size() != 2) Damaged();
    PLA pla(1, 1);
    SetPorts(pla, words, false);
    pla.setType("f");
    pla.AppendTerm("1", "1");
    network->AddNode(Node(std::move(pla)));
  }

  // The first row fixes whether the rows list the ON-set ("1") or the OFF-set ("0"); the others
  // must agree with it.
  void CheckOutputValue(char value) const {
    static const PLAType onSet("f");
    static const PLAType offSet("r");
    if (cover->getNumTerms() == 0) {
      if (value == '1') {
        cover->setType(onSet);
      } else if (value == '0') {
        cover->setType(offSet);
      } else {
        Rejected();
      }
      return;
    }
    const PLAType type = cover->getType();
    if (!(value == '1' && type == onSet) && !(value == '0' && type == offSet)) Rejected();
  }

  void AppendRow(const std::string& inputs, const std::string& value) {
    term.clear();
    term.setCube(inputs);
    term.setOM(value);
    // Moved, not copied: clear() makes the term whole again for the next row.
    cover->AppendTerm(std::move(term));
  }

  // The words are the input names and then the output name; a constant's one input stays
  // unnamed. Both lists are made at once: one block per node.
  static void SetPorts(PLA& pla, const std::vector<std::string>& words, bool constant) {
    pla.setPortNames(PortNames(words, constant ? 0 : static_cast<uint32_t>(words.size() - 1)));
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
  detail::BlifGrammar<BlifReader> grammar;
  const std::string& fileName;
  // The cover of the ".names" being read, and whether it is a constant's.
  PLA* cover = nullptr;
  bool constant = false;
  // The formal pins of each ".gate" of the model being read, noted only for a caller that asks.
  std::vector<GateUse>* gates;
  std::vector<GateUse>* topGates;
  std::vector<std::string> pins;
  // The instances of the model being read.
  std::vector<detail::Subckt> firstSubckts;
  std::vector<detail::Subckt>* subckts = &firstSubckts;
  uint64_t lastCellLine = 0;
  const ResourceLimits& limits;
  // Filled for every row and moved into the cover, so that a row is built once.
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
