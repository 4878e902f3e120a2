#include "io/detail/aiger_network.h"

#include <charconv>
#include <unordered_set>
#include <utility>

#include "io/detail/aiger_words.h"
#include "common/exceptions.h"
#include "cube/cube.h"
#include "pla/pla.h"
#include "sopla/sopla.h"

namespace mirewick::detail {

namespace {

// Three names per gate: formatted in place, without the temporaries of to_string and "+".
class VariableText {
 public:
  explicit VariableText(uint64_t literal)
      : size(static_cast<std::size_t>(std::to_chars(text + 1, text + sizeof text, literal / 2).ptr - text)) {}
  std::string_view View() const { return std::string_view(text, size); }

 private:
  char text[24] = {'n'};
  std::size_t size;
};

std::string VariableName(uint64_t literal) { return std::string(VariableText(literal).View()); }

const char* PropertyWord(AigerProperty kind) {
  switch (kind) {
    case AigerProperty::Bad: return "bad";
    case AigerProperty::Constraint: return "constraint";
    case AigerProperty::Justice: return "justice";
    case AigerProperty::Fairness: return "fairness";
  }
  return "";
}

}  // namespace

// ---- PortFilter

void AigerNetwork::PortFilter::Build(const std::unordered_map<uint64_t, PortVariable>& ports) {
  std::size_t size = 64;
  while (size < ports.size() * 64) size *= 2;
  bits.assign(size / 64, 0);
  mask = size - 1;
  for (const auto& entry : ports) bits[(entry.first & mask) / 64] |= uint64_t{1} << (entry.first & 63);
}

// ---- Building

AigerNetwork::AigerNetwork(Network& target, std::string readerName, const std::string& name,
                           bool strictSymbols)
    : network(target),
      reader(std::move(readerName)),
      fileName(name),
      strict(strictSymbols) {
  for (uint32_t k = 0; k < 8; ++k) {
    gateRows[k].setType(CUBE_AND);
    gateRows[k].setCube(std::string{(k & 1) != 0 ? '0' : '1', (k & 2) != 0 ? '0' : '1'});
    gateRows[k].setOM((k & 4) != 0 ? "0" : "1");
  }
}

void AigerNetwork::Fail(const AigerWords& words, const char* detail) const {
  throw ParseException(reader + ": " + detail, fileName, words.LineNumber(), words.Line());
}

void AigerNetwork::AddInput(uint64_t literal) {
  portVariables[literal / 2].named = true;
  network.AddInput(VariableName(literal));
}

void AigerNetwork::AddLatch(uint64_t q, uint64_t d, AigerReset initial) {
  portVariables[q / 2].named = true;
  if (d < 2) usesConstant = true;
  PLA pla(1, 1);
  pla.setType(d % 2 == 0 ? onSet : offSet);
  pla.setDFF(true);
  pla.setIName(0, VariableName(d));
  pla.setOName(0, VariableName(q));
  latchNames.push_back(pla.getOName(0));
  Node node(std::move(pla));
  node.SetInitialValue(initial == AigerReset::One   ? InitialValue::One
                       : initial == AigerReset::Any ? InitialValue::DontCare
                                                    : InitialValue::Zero);
  touched.push_back(network.AddNode(std::move(node)));
}

void AigerNetwork::AddOutput(uint64_t literal) {
  if (literal < 2) usesConstant = true;
  const uint32_t k = static_cast<uint32_t>(outputLiterals.size());
  outputLiterals.push_back(literal);
  PortVariable& listed = portVariables[literal / 2];
  if (listed.listings++ == 0) listed.firstListing = k;
  network.AddOutput(VariableName(literal));
}

void AigerNetwork::AddProperty(AigerProperty kind, uint64_t k, uint64_t m, uint64_t literal) {
  if (literal < 2) usesConstant = true;
  std::string name = PropertyWord(kind) + std::to_string(k);
  if (kind == AigerProperty::Justice) name += "_" + std::to_string(m);
  // Read through a buffer or inverter of its own, so the variable is a port variable that the
  // symbol table may rename.
  portVariables[literal / 2].readByGate = true;
  properties.push_back({kind, k, m, literal, std::move(name)});
}

void AigerNetwork::BeginGates() { portFilter.Build(portVariables); }

// The steps of a gate are inline: together they are the readers' inner loop.
inline AigerNetwork::PortVariable* AigerNetwork::FindPort(uint64_t literal) {
  if (!portFilter.MayHold(literal / 2)) return nullptr;
  const auto it = portVariables.find(literal / 2);
  return it == portVariables.end() ? nullptr : &it->second;
}

// The literal's variable when it has a port name, else null.
inline AigerNetwork::PortVariable* AigerNetwork::NoteReader(uint64_t literal) {
  PortVariable* const port = FindPort(literal);
  if (port != nullptr) port->readByGate = true;
  return port;
}

inline void AigerNetwork::NoteUse(NodePos node, uint32_t position, bool input,
                                  const PortVariable* variable) {
  if (variable != nullptr) portUses.push_back({node, position, input, variable});
}

inline AigerNetwork::GatePorts AigerNetwork::NoteGatePorts(uint64_t g, uint64_t r0, uint64_t r1) {
  if (r0 < 2 || r1 < 2) usesConstant = true;
  const GatePorts ports = {NoteReader(r0), NoteReader(r1), FindPort(g)};
  if (ports[2] != nullptr) ports[2]->isGate = true;
  return ports;
}

// The names are those of the variables, or the new names of port variables once they are known.
inline void AigerNetwork::BuildGate(uint64_t g, uint64_t r0, uint64_t r1, const GatePorts& ports) {
  const VariableText texts[3] = {VariableText(r0), VariableText(r1), VariableText(g)};
  std::string_view names[3];
  for (int k = 0; k < 3; ++k) {
    const bool renamed = ports[k] != nullptr && !ports[k]->renamed.empty();
    names[k] = renamed ? std::string_view(ports[k]->renamed) : texts[k].View();
  }
  const bool folded = ports[2] != nullptr && ports[2]->folded;
  PLA pla(2, 1);
  pla.setType(folded ? offSet : onSet);
  pla.setPortNames(PortNames({names[0], names[1], names[2]}, 2));
  pla.AppendTerm(gateRows[(r0 & 1) | (r1 & 1) << 1 | (folded ? 4 : 0)]);
  const NodePos node = network.AddNode(Node(std::move(pla)));
  if (ports[2] != nullptr) ports[2]->gate = node;
  if (gatesNamed) return;
  NoteUse(node, 0, true, ports[0]);
  NoteUse(node, 1, true, ports[1]);
  NoteUse(node, 0, false, ports[2]);
}

void AigerNetwork::AddGate(uint64_t g, uint64_t r0, uint64_t r1) {
  const GatePorts ports = NoteGatePorts(g, r0, r1);
  BuildGate(g, r0, r1, ports);
}

void AigerNetwork::DeferGates(std::function<void()> remake) { remakeGates = std::move(remake); }

void AigerNetwork::NoteGate(uint64_t g, uint64_t r0, uint64_t r1) { NoteGatePorts(g, r0, r1); }

void AigerNetwork::MakeGate(uint64_t g, uint64_t r0, uint64_t r1) {
  BuildGate(g, r0, r1, {FindPort(r0), FindPort(r1), FindPort(g)});
}

// Gives every output the value the file defines for it, under a name of its own. An output
// takes the name of its variable only when nothing else owns that name: an AND gate (or the
// constant) at its first listing. An inverted output is folded into its AND gate (the gate then
// computes the NAND under the gate's own name) only where no one else sees the gate: no other
// gate reads it and it is listed once. Everywhere else the output gets a buffer or inverter node:
// folding would change what the gate's other readers see, an input or latch has no gate to fold
// into and keeps its own symbol name, and two listings cannot share one name. Properties always
// get a node of their own, named after their kind and number. These nodes are made once the
// symbol table is read (see SymbolsEnd).
void AigerNetwork::CompleteOutputs() {
  for (uint32_t k = 0; k < outputLiterals.size(); ++k) {
    const uint64_t literal = outputLiterals[k];
    const bool inverted = literal % 2 != 0;
    PortVariable& listed = portVariables[literal / 2];
    const bool ownsName = listed.firstListing == k && !listed.named;
    if (ownsName && !inverted) continue;
    if (ownsName && listed.isGate && !listed.readByGate && listed.listings == 1) {
      // The gate's single row lists where its output is 0: the node computes the NAND.
      listed.folded = true;
      if (!remakeGates) {
        PLA& gate = listed.gate->GetPLA();
        gate.setType(offSet);
        gate.getTerms().front().setOM("0");
      }
      continue;
    }
    std::string name = VariableName(literal) + "_o" + std::to_string(k);
    network.setOName(k, name);
    outputNodes.push_back({literal, std::move(name)});
  }
  for (const Property& property : properties) {
    outputNodes.push_back({property.literal, property.name});
    network.AddOutput(property.name);
  }
}

void AigerNetwork::AddGateNode(const std::string& type, const std::vector<std::string>& inputs,
                               const std::string& output) {
  SoPLA cover;
  cover.RecognizeFunction(type, static_cast<uint32_t>(inputs.size()));
  // Unnamed like every other node of the graph (a named cover would not count as a constant).
  cover.setFuncName("");
  for (uint32_t i = 0; i < inputs.size(); ++i) cover.setIName(i, inputs[i]);
  cover.setOutName(output);
  touched.push_back(network.AddNode(Node(cover)));
}

void AigerNetwork::RenameSymbol(const std::string& target, std::string_view symbol) {
  renaming.Rename(target, std::string(symbol));
}

// A justice property's members take the symbol with their member number appended.
void AigerNetwork::RenameProperty(char kind, uint64_t k, std::string_view symbol) {
  for (const Property& property : properties) {
    if (static_cast<char>(property.kind) != kind || property.k != k) continue;
    std::string name(symbol);
    if (property.kind == AigerProperty::Justice) name += "_" + std::to_string(property.m);
    renaming.Rename(renaming.Current(property.name), name);
  }
}

// The ASCII reader fails as the network's name accessors do; the strict (binary) reader with a
// parse error that says where.
void AigerNetwork::FailIndex(const AigerWords& words, const char* accessorMessage) const {
  if (!strict) throw RuntimeException(accessorMessage);
  Fail(words, "symbol index out of range");
}

// The present name of input, output or latch k. An index out of range fails like the name
// accessors of the network, also when the list is empty (where the accessors answer with the
// empty name, and renaming it would reconnect the constant nodes' unnamed inputs).
std::string AigerNetwork::SymbolTarget(const AigerWords& words, char kind, uint64_t k) const {
  if (kind == 'i') {
    if (k >= network.GetInputCount()) FailIndex(words, "Network::getIName: Wrong variable index");
    return renaming.Current(network.getIName(static_cast<uint32_t>(k)));
  }
  if (kind == 'o') {
    // The properties follow the file's outputs in the list but are no outputs of the file.
    if (k >= outputLiterals.size()) FailIndex(words, "Network::getOName: Wrong variable index");
    return renaming.Current(network.getOName(static_cast<uint32_t>(k)));
  }
  // A latch index beyond the latches names nothing; refused like a wrong literal, since the
  // file promised a latch it does not have.
  if (k >= latchNames.size()) Fail(words, "wrong latch index");
  return renaming.Current(latchNames[k]);
}

// Gates take the new names through the port variables they use, each variable's name looked up
// once: deferred gates are made with them, the others renamed through their noted uses. The few
// other nodes (latches, the constant and added buffers) are renamed name by name.
// A buffer whose output ends up with the name of its input (an output named like the latch or
// input it lists, as writers name a latch after the output it drives) would be a second driver
// of that name on a loop through itself: the output is then that signal, and no buffer is made.
void AigerNetwork::SymbolsEnd() {
  for (auto& [variable, port] : portVariables) {
    const std::string original = VariableName(2 * variable);
    const std::string& present = renaming.Current(original);
    if (present != original) port.renamed = present;
  }
  if (remakeGates) {
    gatesNamed = true;
    remakeGates();
  }
  // Literals 0 and 1 name the constant n0, which no node would drive otherwise.
  if (usesConstant) AddGateNode("ZERO", {}, "n0");
  for (const OutputNode& output : outputNodes) {
    const bool inverted = output.literal % 2 != 0;
    const std::string source = VariableName(output.literal);
    if (!inverted && renaming.Current(output.name) == renaming.Current(source)) continue;
    AddGateNode(inverted ? "INV" : "BUFF", {source}, output.name);
    madeNodes.push_back(&output.name);
  }
  // A gate's uses are noted one after the other: its names are made anew once.
  for (std::size_t u = 0; u < portUses.size();) {
    const NodePos node = portUses[u].node;
    PLA& pla = node->GetPLA();
    std::string_view names[3] = {pla.getINameView(0), pla.getINameView(1), pla.getONameView(0)};
    bool renamed = false;
    for (; u < portUses.size() && portUses[u].node == node; ++u) {
      const PortUse& use = portUses[u];
      if (use.variable->renamed.empty()) continue;
      names[use.input ? use.position : 2] = use.variable->renamed;
      renamed = true;
    }
    if (renamed) pla.setPortNames(PortNames({names[0], names[1], names[2]}, 2));
  }
  renaming.ApplyTo(network, touched);
}

// A buffer or inverter made for an output or property that the symbol table names like another
// signal (an output named like a latch that it does not list) would give the network a second
// driver of that name: refused, naming the name. (Entries that give two of the file's own
// variables one name rename as RenameSignal does, whatever the result.) A name of the form n<v>
// may also be that of a gate that is no port variable and kept its name.
void AigerNetwork::CheckDrivers(const AigerWords& words) const {
  if (renaming.Empty() || madeNodes.empty()) return;
  std::unordered_set<std::string> taken;
  for (const auto& [variable, port] : portVariables) {
    if (port.named || port.isGate) taken.insert(renaming.Current(VariableName(2 * variable)));
  }
  if (usesConstant) taken.insert(renaming.Current("n0"));
  std::unordered_map<std::string_view, uint32_t> drivers;
  for (const std::string* name : madeNodes) {
    const std::string& present = renaming.Current(*name);
    if (!taken.insert(present).second) Fail(words, ("two signals are named " + present).c_str());
    if (present != *name && present.size() > 1 && present[0] == 'n' &&
        present.find_first_not_of("0123456789", 1) == std::string::npos) {
      drivers.emplace(present, 0);
    }
  }
  if (drivers.empty()) return;
  for (const Node& node : network.GetNodes()) {
    const auto found = drivers.find(node.GetPLA().getONameView(0));
    if (found != drivers.end() && ++found->second > 1) {
      Fail(words, ("two signals are named " + std::string(found->first)).c_str());
    }
  }
}

}  // namespace mirewick::detail
