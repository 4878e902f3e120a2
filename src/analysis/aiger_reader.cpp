// The ASCII AIGER format ("aag"): a header M I L O A, then the literals of the inputs, latches,
// outputs and AND gates, then an optional symbol table. Variable v becomes the signal "n<v>".
#include <charconv>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/detail/file_streams.h"
#include "common/exceptions.h"
#include "cube/cube.h"
#include "cube/pla_type.h"
#include "cube/term.h"
#include "network/network.h"
#include "pla/pla.h"
#include "sopla/sopla.h"

namespace mirewick {

namespace {

const std::string kWrongFormat = "Network::LoadAAG: wrong file format.";
const std::string kEndOfFile = "Network::LoadAAG: unexpected end of file";
const std::string kNotANumber = "Network::LoadAAG: number expected";
const std::string kOutOfRange = "Network::LoadAAG: literal out of range";
const std::string kLatchIndex = "Network::LoadAAG: wrong latch index";
const std::string kNoSymbol = "Network::LoadAAG: symbol without a name";

// Three names per gate: formatted in place, without the temporaries of to_string and "+".
std::string VariableName(uint64_t literal) {
  char text[24] = {'n'};
  const char* end = std::to_chars(text + 1, text + sizeof text, literal / 2).ptr;
  return std::string(text, static_cast<std::size_t>(end - text));
}

// The whitespace-separated words of a stream, remembering the line each one came from so that a
// failure can point at it.
class WordReader {
 public:
  explicit WordReader(std::istream& stream) : in(stream) {}

  // The next word, or an empty view when the stream has ended.
  std::string_view Next() {
    while (true) {
      while (position < line.size() && IsBlank(line[position])) ++position;
      if (position < line.size()) break;
      if (!std::getline(in, line)) {
        line.clear();
        ended = true;
        return {};
      }
      ++lineNumber;
      position = 0;
    }
    const std::size_t start = position;
    while (position < line.size() && !IsBlank(line[position])) ++position;
    return std::string_view(line).substr(start, position - start);
  }

  bool Ended() const { return ended; }
  uint64_t LineNumber() const { return ended ? 0 : lineNumber; }
  const std::string& Line() const { return line; }

 private:
  static bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
  }

  std::istream& in;
  std::string line;
  std::size_t position = 0;
  uint64_t lineNumber = 0;
  bool ended = false;
};

// A variable whose name is a port name, which the symbol table may rename: an input, a latch or
// a variable listed as an output. For the last, what the fix-up of the outputs needs to know.
struct PortVariable {
  uint32_t firstListing = 0;
  uint32_t listings = 0;
  bool readByGate = false;
  // An input or latch: its name belongs to it (the symbol table names it on its own).
  bool named = false;
  bool isGate = false;
  NodePos gate;
  // The name the symbol table gave the variable; empty when it gave none.
  std::string renamed;
};

// A gate port that carries a port variable's name, renamed with the variable.
struct PortUse {
  NodePos node;
  uint32_t position;
  bool input;
  const PortVariable* variable;
};

// Symbol-table renames, applied to the whole network in one pass at the end. Each entry renames
// every occurrence of a name, exactly as a sequence of RenameSignal calls would, but without
// walking all nodes once per entry (hundreds of entries times hundreds of thousands of nodes).
//
// The original names that carry one present name form a group; a rename onto a name that another
// group carries merges the two (the smaller under the larger), so that no entry moves the members
// of a group one by one: a table that gathers many names under one and then renames it back and
// forth would otherwise cost the group's size per entry.
class Renaming {
 public:
  // The present name of a name the network was built with.
  const std::string& Current(const std::string& original) const {
    const auto it = groupOf.find(original);
    return it == groupOf.end() ? original : groups[Root(it->second)].name;
  }

  void Rename(const std::string& from, const std::string& to) {
    if (from == to) return;
    uint32_t group = kNoGroup;
    if (const auto it = groupByName.find(from); it != groupByName.end()) {
      group = it->second;
      groupByName.erase(it);
    }
    // A name never renamed before still stands for itself.
    if (groupOf.count(from) == 0) {
      if (group == kNoGroup) group = NewGroup();
      groupOf.emplace(from, group);
      ++groups[group].size;
    }
    if (group == kNoGroup) return;
    const auto [it, fresh] = groupByName.emplace(to, group);
    if (fresh) {
      groups[group].name = to;
      return;
    }
    // Both groups now carry `to`: one of them speaks for both.
    uint32_t kept = it->second;
    if (groups[kept].size < groups[group].size) std::swap(kept, group);
    groups[group].parent = kept;
    groups[kept].size += groups[group].size;
    groups[kept].name = to;
    it->second = kept;
  }

  bool Empty() const { return groupOf.empty(); }

  void ApplyTo(Network& network, const std::vector<NodePos>& touched) const {
    if (Empty()) return;
    for (NodePos node : touched) {
      PLA& pla = node->GetPLA();
      for (uint32_t i = 0; i < pla.getNumInputs(); ++i) Apply(pla.getIName(i), pla, i, true);
      for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) Apply(pla.getOName(j), pla, j, false);
    }
    for (uint32_t i = 0; i < network.GetInputCount(); ++i) {
      network.setIName(i, Current(network.getIName(i)));
    }
    for (uint32_t k = 0; k < network.GetOutputCount(); ++k) {
      network.setOName(k, Current(network.getOName(k)));
    }
  }

 private:
  static constexpr uint32_t kNoGroup = UINT32_MAX;

  struct Group {
    std::string name;  // the present name (of a root)
    uint32_t parent;   // itself for a root
    uint32_t size = 0;
  };

  uint32_t NewGroup() {
    const auto id = static_cast<uint32_t>(groups.size());
    groups.push_back(Group{std::string(), id});
    return id;
  }

  // Merging by size keeps every path logarithmic.
  uint32_t Root(uint32_t group) const {
    while (groups[group].parent != group) group = groups[group].parent;
    return group;
  }

  void Apply(const std::string& name, PLA& pla, uint32_t position, bool input) const {
    const auto it = groupOf.find(name);
    if (it == groupOf.end()) return;
    const std::string& present = groups[Root(it->second)].name;
    input ? pla.setIName(position, present) : pla.setOName(position, present);
  }

  std::vector<Group> groups;
  std::unordered_map<std::string, uint32_t> groupOf;      // original -> its group
  std::unordered_map<std::string, uint32_t> groupByName;  // present name -> the root carrying it
};

// The port variables are few and all known before the first gate (inputs, latches and outputs
// come first in the file). A bit per variable, modulo a table of 64 bits per port, answers most
// gate literals (which name no port) without a look into the hash table.
class PortFilter {
 public:
  template <class Map>
  void Build(const Map& ports) {
    std::size_t size = 64;
    while (size < ports.size() * 64) size *= 2;
    bits.assign(size / 64, 0);
    mask = size - 1;
    for (const auto& entry : ports)
      bits[(entry.first & mask) / 64] |= uint64_t{1} << (entry.first & 63);
  }

  bool MayHold(uint64_t variable) const {
    return (bits[(variable & mask) / 64] >> (variable & 63)) & 1;
  }

 private:
  std::vector<uint64_t> bits;
  uint64_t mask = 0;
};

class AagReader {
 public:
  AagReader(Network& target, std::istream& in, const std::string& name)
      : network(target), words(in), fileName(name) {
    term.setType(CUBE_AND);
  }

  void Read() {
    if (words.Next() != "aag") Fail(kWrongFormat);
    maxVariable = Number();
    const uint64_t nInputs = Number();
    const uint64_t nLatches = Number();
    const uint64_t nOutputs = Number();
    const uint64_t nGates = Number();
    // The counts only drive the loops: each element is stored as it arrives, so a header that
    // promises more than the file holds ends in an error, never in a huge allocation.
    for (uint64_t k = 0; k < nInputs; ++k) ReadInput();
    for (uint64_t k = 0; k < nLatches; ++k) ReadLatch();
    for (uint64_t k = 0; k < nOutputs; ++k) ReadOutput();
    portFilter.Build(portVariables);
    for (uint64_t k = 0; k < nGates; ++k) ReadGate();
    CompleteOutputs();
    ReadSymbols();
  }

 private:
  [[noreturn]] void Fail(const std::string& message) const {
    throw ParseException(message, fileName, words.LineNumber(), words.Line());
  }

  uint64_t Number() {
    const std::string_view word = words.Next();
    if (word.empty()) Fail(kEndOfFile);
    uint64_t value = 0;
    for (const char c : word) {
      if (c < '0' || c > '9') Fail(kNotANumber);
      const uint64_t digit = static_cast<uint64_t>(c - '0');
      if (value > (UINT64_MAX - digit) / 10) Fail(kOutOfRange);
      value = value * 10 + digit;
    }
    return value;
  }

  uint64_t Literal() {
    const uint64_t literal = Number();
    if (literal / 2 > maxVariable) Fail(kOutOfRange);
    if (literal < 2) usesConstant = true;
    return literal;
  }

  // The literal that an input, latch or gate defines: a plain variable. 0 is the constant, which
  // nothing may define (the constant node added for it would get a second driver).
  uint64_t Definition() {
    const uint64_t literal = Number();
    if (literal / 2 > maxVariable) Fail(kOutOfRange);
    if (literal % 2 != 0 || literal == 0) Fail(kWrongFormat);
    return literal;
  }

  void ReadInput() {
    const uint64_t literal = Definition();
    portVariables[literal / 2].named = true;
    network.AddInput(VariableName(literal));
  }

  void ReadLatch() {
    const uint64_t q = Definition();
    portVariables[q / 2].named = true;
    const uint64_t d = Literal();
    PLA pla(1, 1);
    pla.setType(d % 2 == 0 ? onSet : offSet);
    pla.setDFF(true);
    pla.setIName(0, VariableName(d));
    pla.setOName(0, VariableName(q));
    latchNames.push_back(pla.getOName(0));
    touched.push_back(network.AddNode(Node(std::move(pla))));
  }

  void ReadOutput() {
    const uint64_t literal = Literal();
    const uint32_t k = static_cast<uint32_t>(outputLiterals.size());
    outputLiterals.push_back(literal);
    PortVariable& listed = portVariables[literal / 2];
    if (listed.listings++ == 0) listed.firstListing = k;
    network.AddOutput(VariableName(literal));
  }

  void ReadGate() {
    const uint64_t g = Definition();
    const uint64_t r0 = Literal();
    const uint64_t r1 = Literal();
    const PortVariable* const left = NoteReader(r0);
    const PortVariable* const right = NoteReader(r1);
    term.setCube(std::string{r0 % 2 != 0 ? '0' : '1', r1 % 2 != 0 ? '0' : '1'});
    term.setOM("1");
    PLA pla(2, 1);
    pla.setType(onSet);
    pla.setIName(0, VariableName(r0));
    pla.setIName(1, VariableName(r1));
    pla.setOName(0, VariableName(g));
    pla.AppendTerm(term);
    const NodePos node = network.AddNode(Node(std::move(pla)));
    PortVariable* const defined = FindPort(g);
    if (defined != nullptr) {
      defined->isGate = true;
      defined->gate = node;
    }
    NoteUse(node, 0, true, left);
    NoteUse(node, 1, true, right);
    NoteUse(node, 0, false, defined);
  }

  void NoteUse(NodePos node, uint32_t position, bool input, const PortVariable* variable) {
    if (variable != nullptr) portUses.push_back({node, position, input, variable});
  }

  PortVariable* FindPort(uint64_t literal) {
    if (!portFilter.MayHold(literal / 2)) return nullptr;
    const auto it = portVariables.find(literal / 2);
    return it == portVariables.end() ? nullptr : &it->second;
  }

  // The literal's variable when it has a port name, else null.
  const PortVariable* NoteReader(uint64_t literal) {
    PortVariable* const port = FindPort(literal);
    if (port != nullptr) port->readByGate = true;
    return port;
  }

  // Gives every output the value the file defines for it, under a name of its own. An output
  // takes the name of its variable only when nothing else owns that name: an AND gate (or the
  // constant) at its first listing. An inverted output is folded into its AND gate (the gate then
  // computes the NAND under the gate's own name) only where no one else sees the gate: no other
  // gate reads it and it is listed once. Everywhere else the output gets a buffer or inverter node:
  // folding would change what the gate's other readers see, an input or latch has no gate to fold
  // into and keeps its own symbol name, and two listings cannot share one name.
  void CompleteOutputs() {
    // Literals 0 and 1 name the constant n0, which no node would drive otherwise.
    if (usesConstant) AddGateNode("ZERO", {}, "n0");
    for (uint32_t k = 0; k < outputLiterals.size(); ++k) {
      const uint64_t literal = outputLiterals[k];
      const bool inverted = literal % 2 != 0;
      const PortVariable& listed = portVariables[literal / 2];
      const bool ownsName = listed.firstListing == k && !listed.named;
      if (ownsName && !inverted) continue;
      if (ownsName && listed.isGate && !listed.readByGate && listed.listings == 1) {
        FoldInverter(listed.gate->GetPLA());
        continue;
      }
      const std::string name = VariableName(literal) + "_o" + std::to_string(k);
      AddGateNode(inverted ? "INV" : "BUFF", {VariableName(literal)}, name);
      network.setOName(k, name);
    }
  }

  // The gate's single row now lists where its output is 0: the node computes the NAND.
  void FoldInverter(PLA& gate) {
    gate.setType(offSet);
    gate.getTerms().front().setOM("0");
  }

  void AddGateNode(const std::string& type, const std::vector<std::string>& inputs,
                   const std::string& output) {
    SoPLA cover;
    cover.RecognizeFunction(type, static_cast<uint32_t>(inputs.size()));
    // Unnamed like every other node of the graph (a named cover would not count as a constant).
    cover.setFuncName("");
    for (uint32_t i = 0; i < inputs.size(); ++i) cover.setIName(i, inputs[i]);
    cover.setOutName(output);
    touched.push_back(network.AddNode(Node(cover)));
  }

  // "i<k> name", "o<k> name" and "l<k> name" give input, output or latch k a name; every other
  // word (the comment section included) is skipped.
  void ReadSymbols() {
    try {
      for (std::string_view word = words.Next(); !word.empty(); word = words.Next()) {
        if (word[0] != 'i' && word[0] != 'o' && word[0] != 'l') continue;
        const char kind = word[0];
        const uint64_t k = LeadingNumber(word.substr(1));
        const std::string selected = Selected(kind, k);
        const std::string_view symbol = words.Next();
        if (symbol.empty()) Fail(kNoSymbol);
        renaming.Rename(selected, std::string(symbol));
      }
    } catch (...) {
      // What was renamed before the failure stays renamed.
      ApplyRenaming();
      throw;
    }
    ApplyRenaming();
  }

  // Gates take the new names through the port variables they use, each variable's name looked up
  // once; the few other nodes (latches, added buffers and the constant) are renamed name by name.
  void ApplyRenaming() {
    for (auto& [variable, port] : portVariables) {
      const std::string original = VariableName(2 * variable);
      const std::string& present = renaming.Current(original);
      if (present != original) port.renamed = present;
    }
    for (const PortUse& use : portUses) {
      const std::string& name = use.variable->renamed;
      if (name.empty()) continue;
      PLA& pla = use.node->GetPLA();
      use.input ? pla.setIName(use.position, name) : pla.setOName(use.position, name);
    }
    renaming.ApplyTo(network, touched);
  }

  // The digits at the start of the text as a number; none give 0.
  static uint64_t LeadingNumber(std::string_view text) {
    uint64_t value = 0;
    for (const char c : text) {
      if (c < '0' || c > '9') break;
      // Saturates: any index this large is out of range anyway.
      value = value > UINT32_MAX ? value : value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value;
  }

  // The present name of input, output or latch k. An index out of range fails like the name
  // accessors of the network, also when the list is empty (where the accessors answer with the
  // empty name, and renaming it would reconnect the constant nodes' unnamed inputs).
  std::string Selected(char kind, uint64_t k) const {
    if (kind == 'i') {
      if (k >= network.GetInputCount()) {
        throw RuntimeException("Network::getIName: Wrong variable index");
      }
      return renaming.Current(network.getIName(static_cast<uint32_t>(k)));
    }
    if (kind == 'o') {
      if (k >= network.GetOutputCount()) {
        throw RuntimeException("Network::getOName: Wrong variable index");
      }
      return renaming.Current(network.getOName(static_cast<uint32_t>(k)));
    }
    // A latch index beyond the latches names nothing; refused like a wrong literal, since the
    // file promised a latch it does not have.
    if (k >= latchNames.size()) Fail(kLatchIndex);
    return renaming.Current(latchNames[k]);
  }

  Network& network;
  WordReader words;
  const std::string& fileName;
  const PLAType onSet{"f"};
  const PLAType offSet{"r"};
  uint64_t maxVariable = 0;
  bool usesConstant = false;
  std::vector<uint64_t> outputLiterals;
  std::unordered_map<uint64_t, PortVariable> portVariables;
  PortFilter portFilter;
  std::vector<std::string> latchNames;
  std::vector<PortUse> portUses;
  // The nodes other than gates that have port names.
  std::vector<NodePos> touched;
  Renaming renaming;
  // Reused for every gate, so that reading a gate allocates nothing of its own.
  Term term;
};

}  // namespace

void Network::LoadAAG(const std::string& fileName) {
  ClearForLoad();
  std::ifstream in = OpenForReading(fileName, "Network::LoadAAG:Cannot open file: ");
  AagReader(*this, in, fileName).Read();
}

void Network::LoadAAG(std::istream& in, const std::string& fileName) {
  ClearForLoad();
  AagReader(*this, in, fileName).Read();
}

}  // namespace mirewick
