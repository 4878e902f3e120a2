// Loads a circuit, checks it, evaluates it by hand for one input vector in a single walk over the
// nodes in topological order, and writes it back as BLIF.
//
//   evaluate_circuit circuit.blif [input bits] [copy.blif]
//
// The input bits are given in the order of the circuit's inputs (all 0 when omitted). Each
// primary output is printed as "name value" with value 0, 1 or X.
#include <iostream>
#include <string>
#include <unordered_map>
#include <vector>

#include <mirewick.h>

using namespace mirewick;

namespace {

char ValueChar(Literal value) {
  return value == Lit_0 ? '0' : value == Lit_1 ? '1' : 'X';
}

// Values by signal name: '0', '1' or 'X'. Names nobody drives and no input gives are unknown.
using Values = std::unordered_map<std::string, char>;

char ValueOf(const Values& values, const std::string& name) {
  const auto found = values.find(name);
  return found == values.end() ? 'X' : found->second;
}

Values Evaluate(Network& network, const std::string& bits) {
  Values values;
  for (uint32_t i = 0; i < network.GetInputCount(); ++i) values[network.getIName(i)] = bits[i];
  // Flip-flops hold state: their outputs start at 0, and a node may read one before the
  // flip-flop itself comes up in the order.
  for (const Node& node : network.GetNodes()) {
    if (node.IsDFF()) values[node.GetPLA().getOName(0)] = '0';
  }

  // Every node comes after the nodes driving its inputs, so one walk settles every value.
  for (NodePos node : network.GetTopologicalOrder()) {
    if (node->IsDFF()) continue;
    const PLA& pla = node->GetPLA();
    std::string inputs;
    for (uint32_t i = 0; i < pla.getNumInputs(); ++i) {
      // A constant's cover keeps one unnamed input that nothing drives; it is not read.
      const char value = node->IsConstant() ? '-' : ValueOf(values, pla.getIName(i));
      inputs += value == 'X' ? '-' : value;
    }
    const std::vector<Literal> outputs = pla.Simulate(Cube(inputs));
    for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) values[pla.getOName(j)] = ValueChar(outputs[j]);
  }
  return values;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: evaluate_circuit circuit.blif [input bits] [copy.blif]\n";
    return 2;
  }
  try {
    Network network;
    network.LoadBlif(argv[1]);
    network.Check();

    const std::string bits = argc > 2 ? argv[2] : std::string(network.GetInputCount(), '0');
    if (bits.size() != network.GetInputCount()) {
      std::cerr << "expected " << network.GetInputCount() << " input bits\n";
      return 2;
    }
    const Values values = Evaluate(network, bits);
    for (const std::string& output : network.GetOutputNames()) {
      std::cout << output << ' ' << ValueOf(values, output) << '\n';
    }

    if (argc > 3) network.SaveBlif(argv[3]);
  } catch (const ParseException& e) {
    // Where the file is broken, then the line itself.
    std::cerr << e.fileName() << ':' << e.line() << ": " << e.GetMessage() << '\n'
              << "    " << e.lineText() << '\n';
    return 1;
  } catch (const CException& e) {
    std::cerr << e.GetMessage() << '\n';
    return 1;
  }
  return 0;
}
