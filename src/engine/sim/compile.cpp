// Compiling a network into word operations: nets numbered once, each node output a sum of
// products over net literals, laid out in topological order.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "analysis/detail/node_inputs.h"
#include "cube/cube.h"
#include "engine/sim/program.h"
#include "network/network.h"

namespace mirewick::engine {

namespace {

constexpr uint32_t kNoNet = UINT32_MAX;

class Compiler {
 public:
  Compiler(Network& source, const CompileOptions& how)
      : network(source), options(how), inputs(source) {}

  Program Run() {
    const uint32_t nodeCount = network.GetNodeCount();
    const std::vector<NodePos>& order = network.GetTopologicalOrder();
    program.primaryInputCount = network.GetInputCount();
    program.netOfNode.assign(nodeCount, kNoNet);
    uint32_t next = program.primaryInputCount;
    for (const Node& node : network.GetNodes()) {
      if (!node.IsDFF()) continue;
      if (!options.fullScan) {
        throw CompileError("Simulation engine: flip-flop " + NameOf(node) +
                           ": a sequential network is simulated in its full-scan view");
      }
      program.flipFlops.push_back(node.GetIndex());
      program.netOfNode[node.GetIndex()] = next;
      next += node.GetOutputs();
    }
    if (order.size() != nodeCount) ThrowLoop(order);
    program.inputCount = next;
    program.netStart.push_back(next);
    for (NodePos node : order) {
      if (node->IsDFF()) continue;
      program.netOfNode[node->GetIndex()] = next;
      next += node->GetOutputs();
      program.networkNode.push_back(node->GetIndex());
      program.netStart.push_back(next);
    }
    program.netCount = program.FirstUnknownNet();
    program.cubeStart.push_back(0);
    program.literalStart.push_back(0);
    for (NodePos node : order) {
      if (!node->IsDFF()) CompileNode(*node);
    }
    CompileOutputs();
    TableReaders();
    // A constant X counts only where a cube reads it or an output shows it.
    const auto unknown = [this](uint32_t net) { return net >= program.FirstUnknownNet(); };
    for (const NetLiteral literal : program.literals) program.hasUnknowns |= unknown(NetOf(literal));
    for (const uint32_t net : program.outputs) program.hasUnknowns |= unknown(net);
    return std::move(program);
  }

 private:
  static std::string NameOf(const Node& node) {
    return node.GetOutputs() > 0 ? node.GetPLA().getOName(0) : std::string("(without outputs)");
  }

  [[noreturn]] void ThrowLoop(const std::vector<NodePos>& order) {
    std::vector<bool> placed(network.GetNodeCount(), false);
    for (NodePos node : order) placed[node->GetIndex()] = true;
    for (const Node& node : network.GetNodes()) {
      if (!placed[node.GetIndex()]) {
        throw CompileError("Simulation engine: combinational loop through node " + NameOf(node) +
                           " (the engine needs a topological order)");
      }
    }
    throw CompileError("Simulation engine: combinational loop");
  }

  // The net a reader sees on one input.
  uint32_t InputNet(const NodeInput& in, const Node& reader, uint32_t position) {
    switch (in.kind) {
      case InputKind::kPrimaryInput:
        return in.position;
      case InputKind::kConstant:
        return ConstantNet(*in.signal);
      case InputKind::kLatchOutput:
      case InputKind::kDriven:
        return program.netOfNode[in.driver] + in.output;
      case InputKind::kUndriven:
        throw CompileError("Simulation engine: Signal without driver: " + in.signal->GetName());
      case InputKind::kUndefined:
        break;
    }
    throw CompileError("Simulation engine: Undefined signal " + reader.GetPLA().getIName(position) +
                       " read by " + NameOf(reader));
  }

  // A constant's readers see the first row of its driver, which is what the driver's own output
  // net holds; a constant without rows or without driver they see as X, on a net of its own.
  uint32_t ConstantNet(const Signal& signal) {
    if (!signal.HasNoDriver()) {
      const auto& [driver, k] = signal.GetDriver();
      if (driver->GetPLA().getNumTerms() > 0) return program.netOfNode[driver->GetIndex()] + k;
    }
    const auto [entry, added] = constantNets.emplace(&signal, program.netCount);
    if (added) ++program.netCount;
    return entry->second;
  }

  void CompileNode(const Node& node) {
    const PLA& pla = node.GetPLA();
    const uint32_t index = node.GetIndex();
    nets.clear();
    for (const NodeInput* in = inputs.Begin(index); in != inputs.End(index); ++in) {
      nets.push_back(InputNet(*in, node, static_cast<uint32_t>(nets.size())));
    }
    for (const Term& row : pla) {
      if (row.getType() != CUBE_AND) {
        throw CompileError("Simulation engine: node " + NameOf(node) + " has a row that is not a product");
      }
    }
    if (pla.isConstant() && pla.getNumTerms() > 0) {
      // A constant's value is its row, whatever the cover's type says.
      const Term& row = pla.getTerms().front();
      for (uint32_t j = 0; j < node.GetOutputs(); ++j) {
        const Literal value = row.getOM(j);
        if (value == Lit_undef) {
          throw CompileError("Simulation engine: constant " + pla.getOName(j) + " has an undefined value");
        }
        if (value == Lit_dc) program.hasUnknowns = true;
        AddOutput(value == Lit_0 ? OutputKind::kOn : value == Lit_1 ? OutputKind::kOff : OutputKind::kUnknown, false);
      }
      return;
    }
    const PLAType type = pla.getType();
    if (!type.f && !type.r) {
      throw CompileError("Simulation engine: node " + NameOf(node) +
                         " has a cover that gives neither its ON- nor its OFF-set");
    }
    const bool rows = type.d || (type.f && type.r);
    if (rows) program.hasUnknowns = true;
    for (uint32_t j = 0; j < node.GetOutputs(); ++j) {
      const OutputKind kind = rows ? OutputKind::kRows : type.f ? OutputKind::kOn : OutputKind::kOff;
      for (const Term& row : pla) {
        const char entry = row.getOMchar(j);
        RowKind rowKind;
        if (entry == '1' && type.f) {
          rowKind = RowKind::kOn;
        } else if (entry == '0' && type.r) {
          rowKind = RowKind::kOff;
        } else if (entry == '-' && type.d && rows) {
          rowKind = RowKind::kDontCare;
        } else {
          continue;
        }
        for (uint32_t i = 0; i < pla.getNumInputs(); ++i) {
          const Literal literal = row.getLit2(i);
          if (literal == Lit_dc) continue;
          program.literals.push_back(nets[i] << 1 | (literal == Lit_0 ? 1u : 0u));
        }
        program.literalStart.push_back(static_cast<uint32_t>(program.literals.size()));
        program.rowKind.push_back(rowKind);
      }
      AddOutput(kind, rows && !type.f);
    }
  }

  void AddOutput(OutputKind kind, bool rowsDefaultOne) {
    program.kind.push_back(kind);
    program.cubeStart.push_back(static_cast<uint32_t>(program.literalStart.size() - 1));
    program.rowsDefaultOne.push_back(rowsDefaultOne);
  }

  uint32_t SignalNet(const std::string& name) {
    const auto [found, signal] = network.FindSignal(name);
    if (!found) throw CompileError("Simulation engine: Undefined signal " + name);
    if (!signal->HasNoDriver()) {
      const auto& [driver, k] = signal->GetDriver();
      return program.netOfNode[driver->GetIndex()] + k;
    }
    if (signal->IsInput()) return inputs.InputPosition(name);
    throw CompileError("Simulation engine: Signal without driver: " + name);
  }

  void CompileOutputs() {
    for (const std::string& name : network.GetOutputNames()) program.outputs.push_back(SignalNet(name));
    program.primaryOutputCount = static_cast<uint32_t>(program.outputs.size());
    for (const uint32_t flipFlop : program.flipFlops) {
      const Node& node = *network.GetNodeByIndex(flipFlop);
      const NodeInput* in = inputs.Begin(flipFlop);
      if (in == inputs.End(flipFlop)) {
        throw CompileError("Simulation engine: flip-flop " + NameOf(node) + " has no input");
      }
      program.outputs.push_back(InputNet(*in, node, 0));
    }
  }

  void TableReaders() {
    const uint32_t nodes = program.NodeCount();
    std::vector<uint32_t> seen(program.netCount, UINT32_MAX);
    program.readerStart.assign(program.netCount + 1, 0);
    const auto walk = [&](auto&& visit) {
      for (uint32_t k = 0; k < nodes; ++k) {
        const uint32_t first = program.cubeStart[program.netStart[k] - program.FirstNodeNet()];
        const uint32_t last = program.cubeStart[program.netStart[k + 1] - program.FirstNodeNet()];
        for (uint32_t l = program.literalStart[first]; l < program.literalStart[last]; ++l) {
          const uint32_t net = NetOf(program.literals[l]);
          if (seen[net] == k) continue;
          seen[net] = k;
          visit(net, k);
        }
      }
    };
    walk([&](uint32_t net, uint32_t) { ++program.readerStart[net + 1]; });
    for (uint32_t n = 0; n < program.netCount; ++n) program.readerStart[n + 1] += program.readerStart[n];
    program.readers.resize(program.readerStart.back());
    std::vector<uint32_t> slot(program.readerStart.begin(), program.readerStart.end() - 1);
    std::fill(seen.begin(), seen.end(), UINT32_MAX);
    walk([&](uint32_t net, uint32_t k) { program.readers[slot[net]++] = k; });
  }

  Network& network;
  const CompileOptions options;
  const NodeInputs inputs;
  Program program;
  std::unordered_map<const Signal*, uint32_t> constantNets;
  std::vector<uint32_t> nets;  // of the node being compiled, by input position
};

}  // namespace

uint32_t Program::DriverOf(uint32_t net) const {
  return static_cast<uint32_t>(std::upper_bound(netStart.begin(), netStart.end(), net) - netStart.begin()) - 1;
}

Program Compile(Network& network, const CompileOptions& options) {
  return Compiler(network, options).Run();
}

}  // namespace mirewick::engine
