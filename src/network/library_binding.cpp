// Gives the gates of a mapped circuit the functions their file leaves out: from a gate library,
// from the cells of yosys, from berkeley-abc's BENCH tables and from the standard gate words.
#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/exceptions.h"
#include "common/text.h"
#include "network/detail/gate_expression.h"
#include "network/detail/truth_table.h"
#include "network/detail/yosys_cells.h"
#include "network/gate_library.h"
#include "network/network.h"
#include "pla/pla.h"
#include "sopla/sopla.h"

namespace mirewick {

namespace {

const char kContext[] = "BindLibraryGates: ";
const char kLutPrefix[] = "LUT";

// A one-output cover over named inputs from ON-set rows. As the BLIF reader has it, a constant
// keeps one unnamed input and a constant 0 is one row with output 0, so that no cover made here
// is taken for a gate without a function.
PLA CoverOf(const std::vector<std::string>& inputs, const std::string& output,
            const std::vector<std::string>& rows) {
  const bool constant = inputs.empty();
  PLA pla(constant ? 1 : static_cast<uint32_t>(inputs.size()), 1);
  pla.setOName(0, output);
  for (uint32_t i = 0; i < inputs.size(); ++i) pla.setIName(i, inputs[i]);
  if (rows.empty()) {
    pla.AppendTerm(std::string(pla.getNumInputs(), '-'), "0");
    return pla;
  }
  pla.setType("f");
  for (const std::string& row : rows) pla.AppendTerm(constant ? std::string("-") : row, "1");
  return pla;
}

PLA Latch(const std::string& input, const std::string& output) {
  PLA pla(1, 1);
  pla.setName("DFF");
  pla.setDFF(true);
  pla.setIName(0, input);
  pla.setOName(0, output);
  return pla;
}

// The table of "LUT 0X<hex>" as the BENCH reader keeps the word, or false for another word.
bool LutTable(const std::string& word, std::string& digits) {
  if (word.compare(0, sizeof(kLutPrefix) - 1, kLutPrefix) != 0) return false;
  std::size_t p = sizeof(kLutPrefix) - 1;
  while (p < word.size() && (word[p] == ' ' || word[p] == '\t')) ++p;
  if (p == sizeof(kLutPrefix) - 1 || word.compare(p, 2, "0X") != 0 || p + 2 == word.size()) return false;
  digits = word.substr(p + 2);
  return std::all_of(digits.begin(), digits.end(), [](char c) { return IsHexDigit(c); });
}

class Binder {
 public:
  Binder(Network& target, const GateLibrary* lib, const std::string& name, const ResourceLimits& lim)
      : network(target), library(lib), fileName(name), limits(lim) {}

  // True when the gate got a function.
  bool Bind(const GateUse& gate) {
    use = &gate;
    PLA& pla = gate.node->GetPLA();
    word = pla.getName();
    ports.clear();
    // The reader made the pins' nets the ports, the last one the output.
    const bool blif = !gate.pins.empty();
    const uint32_t inputs = blif && gate.pins.size() == 1 ? 0 : pla.getNumInputs();
    for (uint32_t i = 0; i < inputs; ++i) ports.push_back(pla.getIName(i));
    output = pla.getOName(0);

    if (blif && library != nullptr) {
      if (const LibraryCell* cell = library->Find(word)) return Apply(*cell);
    }
    if (blif && word.compare(0, 2, "$_") == 0) {
      if (const LibraryCell* cell = detail::YosysGateCells().Find(word)) return Apply(*cell);
      std::string next;
      if (detail::YosysFlipFlop(word, next)) return ApplyFlipFlop(next);
    }
    std::string digits;
    if (!blif && LutTable(word, digits)) return ApplyLut(digits);
    if (blif) {
      const auto n = static_cast<uint32_t>(ports.size());
      SoPLA cover(n);
      if (cover.RecognizeFunction(word, n, limits)) {
        // As the BENCH reader builds its gates.
        PLA gateCover(cover);
        gateCover.setOName(0, output);
        for (uint32_t i = 0; i < n; ++i) gateCover.setIName(i, ports[i]);
        Replace(std::move(gateCover));
        return true;
      }
    }
    return false;
  }

  void Finish() {
    if (changed) network.ClearSignals();
  }

 private:
  [[noreturn]] void Fail(const std::string& why) const {
    throw ParseException(kContext + why, fileName, use->line, std::string());
  }

  void Replace(PLA pla) {
    use->node->SetPLA(std::move(pla));
    changed = true;
  }

  // The net of every formal pin, each pin given once.
  std::vector<std::pair<std::string, std::string>> Connections() const {
    std::vector<std::pair<std::string, std::string>> connections;
    for (std::size_t k = 0; k < use->pins.size(); ++k) {
      const std::string& pin = use->pins[k];
      for (const auto& known : connections) {
        if (known.first == pin) Fail("gate '" + word + "' connects pin '" + pin + "' twice");
      }
      connections.emplace_back(pin, k < ports.size() ? ports[k] : output);
    }
    return connections;
  }

  static const std::string* NetOf(const std::vector<std::pair<std::string, std::string>>& connections,
                                  const std::string& pin) {
    for (const auto& connection : connections) {
      if (connection.first == pin) return &connection.second;
    }
    return nullptr;
  }

  // The nets of `inputs` and of `out`, in that order; every pin of the line must be one of them
  // (or one of `ignored`), and each of them must be connected.
  std::vector<std::string> Match(const std::vector<std::string>& inputs, const std::string& out,
                                 const std::vector<std::string>& ignored, std::string& outNet) const {
    const auto connections = Connections();
    for (const auto& connection : connections) {
      const std::string& pin = connection.first;
      if (pin != out && std::find(inputs.begin(), inputs.end(), pin) == inputs.end() &&
          std::find(ignored.begin(), ignored.end(), pin) == ignored.end()) {
        Fail("gate '" + word + "' has no pin '" + pin + "'");
      }
    }
    std::vector<std::string> nets;
    for (const std::string& pin : inputs) {
      const std::string* net = pin == out ? &outNet : NetOf(connections, pin);
      if (pin != out && net == nullptr) Fail("pin '" + pin + "' of gate '" + word + "' is not connected");
      nets.push_back(pin == out ? std::string() : *net);
    }
    const std::string* net = NetOf(connections, out);
    if (net == nullptr) Fail("output '" + out + "' of gate '" + word + "' is not connected");
    outNet = *net;
    // A flip-flop's next state reads its own output.
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      if (inputs[i] == out) nets[i] = outNet;
    }
    return nets;
  }

  bool Apply(const LibraryCell& cell) {
    std::string outNet;
    const std::vector<std::string> nets = Match(cell.inputs, cell.output, {}, outNet);
    Replace(CoverOf(nets, outNet, cell.rows));
    return true;
  }

  bool ApplyFlipFlop(const std::string& next) {
    const std::vector<std::string> names = detail::ExpressionNames(next);
    std::string q;
    const std::vector<std::string> nets = Match(names, "Q", {"C"}, q);
    if (next == "D") {
      Replace(Latch(nets[0], q));
      return true;
    }
    const std::string state = FreshName(q + "$next");
    const auto n = static_cast<uint32_t>(names.size());
    network.AddNode(Node(CoverOf(nets, state, detail::CoverOfTable(detail::EvaluateExpression(next, names), n))));
    Replace(Latch(state, q));
    return true;
  }

  bool ApplyLut(const std::string& digits) {
    const auto n = static_cast<uint32_t>(ports.size());
    if (n > limits.maxTableInputs) {
      Fail("'" + word + "' has more than " + std::to_string(limits.maxTableInputs) + " inputs");
    }
    detail::TruthTable table(std::size_t{1} << n);
    for (std::size_t d = 0; d < digits.size(); ++d) {
      const int value = HexValue(digits[digits.size() - 1 - d]);
      for (int b = 0; b < 4; ++b) {
        if ((value >> b & 1) == 0) continue;
        const std::size_t j = 4 * d + static_cast<std::size_t>(b);
        if (j >= table.size()) {
          Fail("the table of '" + word + "' does not fit its " + std::to_string(n) + " inputs");
        }
        table[j] = true;
      }
    }
    Replace(CoverOf(ports, output, detail::CoverOfTable(table, n)));
    return true;
  }

  static int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return (c | 0x20) - 'a' + 10;
  }

  // `base`, or `base` with a number, so that it is no name of the network.
  std::string FreshName(const std::string& base) {
    if (taken.empty()) {
      for (const std::string& name : network.GetInputNames()) taken.insert(name);
      for (const Node& node : network.GetNodes()) {
        const PLA& pla = node.GetPLA();
        for (uint32_t i = 0; i < pla.getNumInputs(); ++i) taken.insert(pla.getIName(i));
        taken.insert(pla.getOName(0));
      }
    }
    std::string name = base;
    for (uint64_t k = 1; taken.count(name) != 0; ++k) name = base + std::to_string(k);
    taken.insert(name);
    return name;
  }

  Network& network;
  const GateLibrary* library;
  const std::string& fileName;
  const ResourceLimits& limits;
  const GateUse* use = nullptr;
  std::string word;
  std::vector<std::string> ports;
  std::string output;
  std::unordered_set<std::string> taken;
  bool changed = false;
};

}  // namespace

std::size_t BindLibraryGates(Network& network, const std::vector<GateUse>& gates,
                             const GateLibrary* library, const std::string& fileName,
                             const ResourceLimits& limits) {
  Binder binder(network, library, fileName, limits);
  std::size_t left = 0;
  for (const GateUse& gate : gates) {
    if (LacksFunction(gate.node->GetPLA()) && !binder.Bind(gate)) ++left;
  }
  binder.Finish();
  return left;
}

}  // namespace mirewick
