// One node of a Boolean network: a two-level cover plus the per-node data of the network analyses.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "mirewick/pla/pla.h"

namespace mirewick {

class Network;
class SoPLA;

/// The value a flip-flop holds before the first clock edge, as BLIF (".latch d q 0") and AIGER
/// (the reset column) give it. It is an addition of ours that nothing in the network's own
/// computations reads: only the readers that find one set it, and only the writers whose format
/// carries one write it. The numbers are BLIF's.
enum class InitialValue : uint8_t {
  Zero = 0,
  One = 1,
  DontCare = 2,
  Unknown = 3,
  /// No file said anything: BLIF's ".latch d q" with no value.
  Unspecified = 4,
};

class Node {
 public:
  explicit Node(const PLA& pla);
  explicit Node(PLA&& pla);
  /// Converts the single-output cover to a one-output PLA first.
  explicit Node(const SoPLA& cover);

  /// The node's function; its input and output names are the node's ports. Editing rows through
  /// the mutable form is always safe. Renaming ports or changing their number is not seen by the
  /// owning network's generated signals: call Network::ClearSignals() afterwards, or use
  /// Network::RenameSignal, ReconnectInput and ReconnectOutput, which keep the signals current.
  /// The same holds for the flip-flop flag, which the node order of the compiled view depends on.
  PLA& GetPLA() { return pla; }
  const PLA& GetPLA() const { return pla; }
  /// The same holds for a cover with other ports than the one it replaces.
  void SetPLA(const PLA& cover) { pla = cover; }

  uint32_t GetInputs() const;
  uint32_t GetOutputs() const;
  bool IsDFF() const;
  /// The node's value depends on none of its inputs. Constants read from BLIF keep one unnamed
  /// input, so that every row has a cube; walkers use this to leave that input unread.
  bool IsConstant() const;
  /// Position in the network's node list as of its last indexing.
  uint32_t GetIndex() const { return index; }
  /// A flip-flop's initial value; other nodes keep Unspecified.
  InitialValue GetInitialValue() const { return initialValue; }
  void SetInitialValue(InitialValue value) { initialValue = value; }

  /// Copies carry the scratch data along.
  Node(const Node& other);
  Node(Node&& other) noexcept = default;
  Node& operator=(const Node& other);
  Node& operator=(Node&& other) noexcept = default;
  ~Node() = default;

  /// Scratch data of the analyses (levels, delays, simulation, traversal marks). A node that no
  /// analysis wrote to reads level 0, delay and arrival -1.0, no values and mark 0.
  uint32_t GetLevel() const { return scratch ? scratch->level : 0; }
  void SetLevel(uint32_t value);
  double GetDelay() const { return scratch ? scratch->delay : -1.0; }
  void SetDelay(double value);
  double GetArrival() const { return scratch ? scratch->arrival : -1.0; }
  void SetArrival(double value);
  std::vector<int32_t>& GetValues() { return UsedScratch().values; }
  const std::vector<int32_t>& GetValues() const {
    static const std::vector<int32_t> kEmpty;
    return scratch ? scratch->values : kEmpty;
  }
  int32_t GetMark() const { return scratch ? scratch->mark : 0; }
  void SetMark(int32_t value);

 private:
  friend class Network;

  // What the analyses keep per node, in a block made on the first write that changes a value. A
  // loaded network of millions of nodes has none of it, and each node pays one pointer.
  struct Scratch {
    uint32_t level = 0;
    int32_t mark = 0;
    double delay = -1.0;
    double arrival = -1.0;
    std::vector<int32_t> values;
  };
  // Inline: the analyses ask for it once per node on every call.
  Scratch& UsedScratch() {
    if (!scratch) scratch = std::make_unique<Scratch>();
    return *scratch;
  }

  PLA pla;
  std::unique_ptr<Scratch> scratch;
  uint32_t index = 0;
  InitialValue initialValue = InitialValue::Unspecified;
};

/// A flip-flop whose cover is marked as listing its OFF-set (the AIGER readers' form of an inverted
/// next-state literal) loads the complement of its input on each clock edge. Writers of formats
/// whose flip-flops only copy their input, and the engines that compile flip-flops, ask here.
bool IsInvertingLatch(const PLA& latch);

/// A stable reference to one node of a network's node list.
using NodePos = std::list<Node>::iterator;

}  // namespace mirewick
