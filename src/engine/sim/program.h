// A network compiled for bit-parallel evaluation: every value is a net with a dense id, every node
// output a sum of products over literals of nets, all in flat arrays in topological order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/exceptions.h"

namespace mirewick {
class Network;
}

namespace mirewick::engine {

/// A literal is a net id shifted left by one, the low bit set when the net is read complemented.
using NetLiteral = uint32_t;
inline uint32_t NetOf(NetLiteral literal) { return literal >> 1; }
inline bool IsComplemented(NetLiteral literal) { return (literal & 1) != 0; }

/// How a node output is computed from its cubes.
enum class OutputKind : uint8_t {
  kOn,     // the OR of the cubes (no cubes: constant 0)
  kOff,    // the complement of the OR of the cubes (no cubes: constant 1)
  kUnknown,  // X whatever the inputs
  kRows,   // rows of ON, OFF and don't-care kinds decided in order, as a PLA with several sets
};

/// The kind of a cube in a kRows output.
enum class RowKind : uint8_t { kOn, kOff, kDontCare };

/// The network cannot be compiled into word operations (a loop, an undefined signal, a cover
/// whose simulation decides nothing, ...); the message says why.
class CompileError : public RuntimeException {
 public:
  explicit CompileError(const std::string& text) : RuntimeException(text) {}
};

struct CompileOptions {
  /// Flip-flop outputs become pseudo-inputs after the primary inputs, flip-flop inputs
  /// pseudo-outputs after the primary outputs. Without it a flip-flop is a CompileError.
  bool fullScan = false;
};

struct Program {
  // Nets: the inputs first (the primary inputs by input-list position, then in full-scan the
  // flip-flop outputs), then the node outputs node after node, then two nets stuck at 0 and at 1
  // that a fault can connect a reader to, then one X net per constant signal that has no row
  // (nothing drives it, or its driver's cover is empty), as readers see such a constant.
  uint32_t primaryInputCount = 0;
  uint32_t inputCount = 0;
  uint32_t netCount = 0;
  uint32_t FirstNodeNet() const { return inputCount; }
  uint32_t Stuck0() const { return netStart.back(); }
  uint32_t Stuck1() const { return netStart.back() + 1; }
  uint32_t FirstUnknownNet() const { return netStart.back() + 2; }

  // Nodes in topological order; node k drives nets netStart[k] .. netStart[k + 1] - 1.
  std::vector<uint32_t> netStart;
  // Per node output (net - FirstNodeNet()): its kind and its cubes cubeStart[o] .. cubeStart[o+1]-1.
  std::vector<OutputKind> kind;
  std::vector<uint32_t> cubeStart;
  // Per cube: its literals, in the cover's input order, and for kRows outputs its row kind.
  std::vector<uint32_t> literalStart;
  std::vector<RowKind> rowKind;
  std::vector<NetLiteral> literals;
  // Per kRows output: whether the cover lists ON rows (undecided patterns are 0) or else OFF rows
  // (undecided patterns are 1).
  std::vector<uint8_t> rowsDefaultOne;

  // The net each output shows: the primary outputs in output-list order, then in full-scan the
  // flip-flop inputs.
  std::vector<uint32_t> outputs;
  uint32_t primaryOutputCount = 0;

  // Readers of each net: the nodes with a literal on it, each once (CSR by net).
  std::vector<uint32_t> readerStart;
  std::vector<uint32_t> readers;

  // The network node (by node index) of each compiled node, and the network node of each
  // flip-flop in the order of the pseudo-inputs.
  std::vector<uint32_t> networkNode;
  std::vector<uint32_t> flipFlops;
  // By network node index: the net of the node's first output (its outputs' nets follow it), or
  // for a flip-flop in full-scan its pseudo-input.
  std::vector<uint32_t> netOfNode;

  /// Some value is X whatever the inputs (a don't-care row, an undriven signal, a constant X):
  /// only three-valued evaluation can show it.
  bool hasUnknowns = false;

  uint32_t NodeCount() const { return static_cast<uint32_t>(netStart.size()) - 1; }
  /// The compiled node driving a net at or past FirstNodeNet().
  uint32_t DriverOf(uint32_t net) const;
};

/// Compiles the network once; the network is not changed (its derived data may be built).
Program Compile(Network& network, const CompileOptions& options = {});

}  // namespace mirewick::engine
