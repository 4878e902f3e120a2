// Compiling a network into word operations: nets numbered once, each node output a sum of
// products over net literals, laid out in topological order.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "cube/cube.h"
#include "engine/sim/program.h"
#include "network/network.h"
#include "network/network_view.h"

namespace mirewick::engine {

namespace {

constexpr uint32_t kNoNet = UINT32_MAX;

// Builds one Program in a single use: Run numbers the nets, compiles the node covers against those
// numbers, lists the observed nets and finally inverts the literals into a reader table. The
// passes share the program under construction, so their order matters.
class Compiler {
 public:
  Compiler(Network& source, const CompileOptions& how)
      : network(source), options(how), view(source.GetView()) {}

  // Net numbers go to primary inputs, flip-flop outputs, node outputs in topological order, then X
  // nets. With 3 inputs, one single-output flip-flop and one two-output gate, the inputs are 0 to
  // 2, the flip-flop 3 and the gate 4 and 5; inputCount is 4 and netStart is {4, 6}.
  Program Run() {
    const uint32_t nodeCount = view.NodeCount();
    program.primaryInputCount = view.InputCount();
    program.netOfNode.assign(nodeCount, kNoNet);
    uint32_t next = program.primaryInputCount;
    for (uint32_t node = 0; node < nodeCount; ++node) {
      if (!view.IsLatch(node)) continue;
      if (!options.fullScan) {
        throw CompileError("Simulation engine: flip-flop " + NameOf(view.NodeAt(node)) +
                           ": a sequential network is simulated in its full-scan view");
      }
      program.flipFlops.push_back(node);
      program.netOfNode[node] = next;
      next += view.NodeAt(node).GetOutputs();
    }
    // From here on the view's order is taken as topological, which a loop would rule out.
    if (view.HasCombinationalLoop()) ThrowLoop();
    program.inputCount = next;
    program.netStart.push_back(next);
    for (const uint32_t node : view.Order()) {
      if (view.IsLatch(node)) continue;
      program.netOfNode[node] = next;
      next += view.NodeAt(node).GetOutputs();
      program.networkNode.push_back(node);
      program.netStart.push_back(next);
    }
    // X nets start right after the last node output; UnknownNet raises netCount while nodes and
    // outputs are compiled.
    program.netCount = program.FirstUnknownNet();
    program.cubeStart.push_back(0);
    program.literalStart.push_back(0);
    // Same order as the numbering loop above, so that compiled output i belongs to net
    // FirstNodeNet() + i; TableReaders relies on this.
    for (const uint32_t node : view.Order()) {
      if (!view.IsLatch(node)) CompileNode(node);
    }
    CompileOutputs();
    // Must follow CompileOutputs, which can still add X nets and so change netCount, the size of
    // the table.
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

  // Names the first node, in the view's order, that waits for a driver not yet placed.
  [[noreturn]] void ThrowLoop() {
    std::vector<bool> placed(view.NodeCount(), false);
    for (const uint32_t node : view.Order()) {
      for (const uint32_t* in = view.FaninBegin(node); in != view.FaninEnd(node); ++in) {
        if (!NetworkView::IsNet(*in) || view.IsInputNet(*in)) continue;
        const uint32_t driver = view.DriverOf(*in);
        // Latch drivers are passed over: their outputs act as inputs in the full-scan view, so
        // they need not come first.
        if (!view.IsLatch(driver) && !placed[driver]) {
          throw CompileError("Simulation engine: combinational loop through node " + NameOf(view.NodeAt(node)) +
                             " (the engine needs a topological order)");
        }
      }
      placed[node] = true;
    }
    throw CompileError("Simulation engine: combinational loop");
  }

  // The net a reader sees on one input, classified as the reference simulation does.
  uint32_t InputNet(uint32_t entry, const Node& reader, uint32_t position) {
    if (NetworkView::IsNet(entry)) {
      if (view.IsInputNet(entry)) return entry;
      const uint32_t driver = view.DriverOf(entry);
      const uint32_t net = program.netOfNode[driver] + view.OutputIndexOf(entry);
      const PLA& pla = view.NodeAt(driver).GetPLA();
      // A constant's readers see its first row, which its own net holds; without rows they see X.
      if (view.IsOutputSignal(entry) || view.IsLatch(driver) || !pla.isConstant() || pla.getNumTerms() > 0) {
        return net;
      }
      return UnknownNet(reader.GetPLA().getIName(position));
    }
    switch (entry) {
      case NetworkView::kUndriven:
        return UnknownNet(reader.GetPLA().getIName(position));
      case NetworkView::kUndrivenOutput:
        throw CompileError("Simulation engine: Signal without driver: " + reader.GetPLA().getIName(position));
      default:
        throw CompileError("Simulation engine: Undefined signal " + reader.GetPLA().getIName(position) +
                           " read by " + NameOf(reader));
    }
  }

  // One X net per constant signal, so that a fault on one leaves the others alone.
  uint32_t UnknownNet(const std::string& name) {
    const auto [entry, added] = unknownNets.emplace(name, program.netCount);
    if (added) ++program.netCount;
    return entry->second;
  }

  void CompileNode(uint32_t id) {
    const Node& node = view.NodeAt(id);
    const PLA& pla = node.GetPLA();
    nets.clear();
    for (const uint32_t* in = view.FaninBegin(id); in != view.FaninEnd(id); ++in) {
      // One net is pushed per fan-in, so nets.size() is the position of the one being resolved.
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
        // A constant is compiled without cubes. The empty sum is 0, which kOn passes on as 0 and
        // kOff inverts to 1.
        AddOutput(value == Lit_0 ? OutputKind::kOn : value == Lit_1 ? OutputKind::kOff : OutputKind::kUnknown, false);
      }
      return;
    }
    const PLAType type = pla.getType();
    if (!type.f && !type.r) {
      throw CompileError("Simulation engine: node " + NameOf(node) +
                         " has a cover that gives neither its ON- nor its OFF-set");
    }
    // One set alone leaves the rest implied: ON rows give the output directly, OFF rows its
    // complement. With both, or with a don't-care set, each row has to keep its own kind and the
    // order of rows counts.
    const bool rows = type.d || (type.f && type.r);
    if (rows) program.hasUnknowns = true;
    for (uint32_t j = 0; j < node.GetOutputs(); ++j) {
      const OutputKind kind = rows ? OutputKind::kRows : type.f ? OutputKind::kOn : OutputKind::kOff;
      // A row becomes one cube for each output it matters to: in a cover with only an ON-set,
      // output entries 1 1 0 give a cube to the first two outputs, and the literals are stored
      // twice.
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
          // The low bit is the complement flag: net 5 required to be 0 is stored as 11, required
          // to be 1 as 10.
          program.literals.push_back(nets[i] << 1 | (literal == Lit_0 ? 1u : 0u));
        }
        // The end mark goes in even when the row has no literals; the cube's range is then empty
        // and it holds for every pattern.
        program.literalStart.push_back(static_cast<uint32_t>(program.literals.size()));
        program.rowKind.push_back(rowKind);
      }
      // Without an ON-set, patterns that no row decides read 1 rather than 0.
      AddOutput(kind, rows && !type.f);
    }
  }

  void AddOutput(OutputKind kind, bool rowsDefaultOne) {
    program.kind.push_back(kind);
    // literalStart has one entry more than there are cubes, so this is the cube count so far and
    // the end of this output's range.
    program.cubeStart.push_back(static_cast<uint32_t>(program.literalStart.size() - 1));
    program.rowsDefaultOne.push_back(rowsDefaultOne);
  }

  void CompileOutputs() {
    const std::vector<uint32_t>& shown = view.OutputNets();
    for (uint32_t o = 0; o < shown.size(); ++o) {
      const uint32_t entry = shown[o];
      if (!NetworkView::IsNet(entry)) {
        throw CompileError(std::string("Simulation engine: ") +
                           (entry == NetworkView::kUndrivenOutput ? "Signal without driver: " : "Undefined signal ") +
                           network.getOName(o));
      }
      program.outputs.push_back(view.IsInputNet(entry) ? entry
                                                       : program.netOfNode[view.DriverOf(entry)] + view.OutputIndexOf(entry));
    }
    program.primaryOutputCount = static_cast<uint32_t>(program.outputs.size());
    // The flip-flops' data nets follow the primary outputs, one per flip-flop in the order of
    // flipFlops, each taken from the first fan-in.
    for (const uint32_t flipFlop : program.flipFlops) {
      const Node& node = view.NodeAt(flipFlop);
      if (view.FaninBegin(flipFlop) == view.FaninEnd(flipFlop)) {
        throw CompileError("Simulation engine: flip-flop " + NameOf(node) + " has no input");
      }
      program.outputs.push_back(InputNet(*view.FaninBegin(flipFlop), node, 0));
    }
  }

  // Counting sort into one flat array: the first walk counts readers per net, the prefix sums turn
  // counts into starts and the second walk fills. Counts 2, 0, 1 give starts 0, 2, 2, 3.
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
          // A node reading a net in several cubes is listed once; nodes are walked in ascending
          // order, so remembering the last one is enough.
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
    // After the first walk each entry names the net's last reader, which the second walk would
    // skip if it were also the first one it met.
    std::fill(seen.begin(), seen.end(), UINT32_MAX);
    walk([&](uint32_t net, uint32_t k) { program.readers[slot[net]++] = k; });
  }

  Network& network;
  const CompileOptions options;
  const NetworkView& view;
  Program program;
  std::unordered_map<std::string, uint32_t> unknownNets;
  std::vector<uint32_t> nets;  // of the node being compiled, by input position
};

}  // namespace

// The last start not above the net marks its node: with netStart {4, 5, 7}, net 6 gives node 1.
// Where a node without outputs repeats a start, the later node wins. The net must be a node
// output; one below the first start wraps to UINT32_MAX.
uint32_t Program::DriverOf(uint32_t net) const {
  return static_cast<uint32_t>(std::upper_bound(netStart.begin(), netStart.end(), net) - netStart.begin()) - 1;
}

Program Compile(Network& network, const CompileOptions& options) {
  return Compiler(network, options).Run();
}

}  // namespace mirewick::engine
