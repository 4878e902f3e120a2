// The compiled form of a network's connectivity: dense integer ids and flat arrays, built once from
// the name-connected model and shared by every analysis until the next edit.
#pragma once

#include <cstdint>
#include <vector>

#include "mirewick/network/node.h"

namespace mirewick {

class Network;

/// Layout. Nodes have the ids 0 .. NodeCount()-1 in list order (the node index: id == GetIndex()).
/// Nets number every value a simulator keeps: net i < InputCount() is the i-th entry of the input
/// list, then each node's outputs take a contiguous range, node by node, so that one array indexed
/// by net holds a whole evaluation. All tables are contiguous arrays:
///
///   fanin    per node, [FaninBegin(n), FaninEnd(n)): for each cover input the net it reads, or
///            one of the markers below;
///   fanout   per net, [FanoutBegin(net), FanoutEnd(net)): every (node, input) that reads the net,
///            in the order the signal records its readers;
///   outputs  per primary output, in the output list's order: the net it names (a node output, or
///            an input passed straight through), or a marker;
///   order    every node once, drivers before readers; flip-flop outputs are cut (a reader may come
///            before the flip-flop it reads); nodes on a combinational loop, and nodes fed from
///            one, come last in list order, and HasCombinationalLoop() says so.
///
/// A reader of a name that is a primary input reads that input's net (its first place in the input
/// list), even when a node drives the same name. The view records the connectivity and the
/// flip-flop flags as of its build; covers, and therefore which nodes are constants, are read from
/// the nodes themselves (NodeAt), whose rows may be edited at any time. Per-node and per-net
/// scratch belongs to the analysis that needs it: an array of NodeCount() or NetCount() entries.
/// About 21 bytes per node and 12 per node input (hyp: 45 per node).
class NetworkView {
 public:
  /// A cover input whose name has no signal (its driver was deleted under it).
  static constexpr uint32_t kNoSignal = UINT32_MAX;
  /// An internal signal that nothing drives: the unnamed input of a constant, a dangling name.
  /// The analyses treat it as a constant source.
  static constexpr uint32_t kUndriven = UINT32_MAX - 1;
  /// A primary output that nothing drives and that is no primary input.
  static constexpr uint32_t kUndrivenOutput = UINT32_MAX - 2;
  /// A signal still flagged as a primary input whose name has left the input list.
  static constexpr uint32_t kLostInput = UINT32_MAX - 3;
  /// Ids below this are nets; the markers (and a few reserved values) sit above.
  static constexpr uint32_t kFirstMarker = UINT32_MAX - 7;

  struct Reader {
    uint32_t node;
    uint32_t input;
  };

  uint32_t NodeCount() const { return static_cast<uint32_t>(netStart.size()) - 1; }
  uint32_t InputCount() const { return inputCount; }
  uint32_t NetCount() const { return static_cast<uint32_t>(netDriver.size()); }

  /// The node's first output net; its outputs are [OutputNet(n), OutputNet(n + 1)).
  uint32_t OutputNet(uint32_t node) const { return netStart[node]; }
  const uint32_t* FaninBegin(uint32_t node) const { return fanin.data() + faninStart[node]; }
  const uint32_t* FaninEnd(uint32_t node) const { return fanin.data() + faninStart[node + 1]; }
  const Reader* FanoutBegin(uint32_t net) const { return fanout.data() + fanoutStart[net]; }
  const Reader* FanoutEnd(uint32_t net) const { return fanout.data() + fanoutStart[net + 1]; }

  static bool IsNet(uint32_t entry) { return entry < kFirstMarker; }
  bool IsInputNet(uint32_t net) const { return net < inputCount; }
  /// The node driving a node net, and which of its outputs the net is.
  uint32_t DriverOf(uint32_t net) const { return netDriver[net] & kDriverMask; }
  uint32_t OutputIndexOf(uint32_t net) const { return net - netStart[DriverOf(net)]; }
  /// The net's signal is also a primary output, which makes it neither a constant nor a
  /// flip-flop output for its readers.
  bool IsOutputSignal(uint32_t net) const { return (netDriver[net] & kOutputSignal) != 0; }

  const std::vector<uint32_t>& OutputNets() const { return outputNets; }
  const std::vector<uint32_t>& Order() const { return order; }
  bool HasCombinationalLoop() const { return loop; }
  /// Every node already comes after its combinational drivers in the list: walking the ids in turn
  /// is an order too, and the one that follows the nodes in memory.
  bool IsListInOrder() const { return listInOrder; }
  bool IsLatch(uint32_t node) const { return latch[node] != 0; }

  /// The node of an id, for reading its cover.
  const Node& NodeAt(uint32_t node) const { return *(*nodePositions)[node]; }
  NodePos PositionOf(uint32_t node) const { return (*nodePositions)[node]; }
  /// Asks the processor for the place where the node's position is kept, ahead of NodeAt.
  void PrefetchPosition(uint32_t node) const { __builtin_prefetch(nodePositions->data() + node); }

  /// Bytes held by the view's own arrays.
  std::size_t MemoryBytes() const;

 private:
  friend class Network;
  // Compiles the network, whose signals and node index exist.
  explicit NetworkView(const Network& network);
  void Connect(const Network& network);
  void Sort();

  // The top bit of a net's driver entry marks a signal that is also a primary output, so that one
  // load per read answers both.
  static constexpr uint32_t kOutputSignal = 1u << 31;
  static constexpr uint32_t kDriverMask = kOutputSignal - 1;

  const std::vector<NodePos>* nodePositions;  // the network's node index, re-pointed when moved
  uint32_t inputCount = 0;
  std::vector<uint32_t> netStart;     // per node, and one past the last
  std::vector<uint32_t> faninStart;   // per node, and one past the last
  std::vector<uint32_t> fanin;        // per node input
  std::vector<uint32_t> fanoutStart;  // per net, and one past the last
  std::vector<Reader> fanout;         // per read of a net
  std::vector<uint32_t> netDriver;    // per net: the driving node (unused for input nets), and a flag
  std::vector<uint8_t> latch;         // per node
  std::vector<uint32_t> outputNets;   // per primary output
  std::vector<uint32_t> order;        // per node
  bool loop = false;
  bool listInOrder = false;
};

}  // namespace mirewick
