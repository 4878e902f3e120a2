// One node of a Boolean network: a two-level cover plus the per-node data of the network analyses.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "pla/pla.h"

namespace mirewick {

class Network;
class SoPLA;

class Node {
 public:
  explicit Node(const PLA& pla);
  explicit Node(PLA&& pla);
  // Converts the single-output cover to a one-output PLA first.
  explicit Node(const SoPLA& cover);

  // The node's function; its input and output names are the node's ports. Editing rows through
  // the mutable form is always safe. Renaming ports or changing their number is not seen by the
  // owning network's generated signals: call Network::ClearSignals() afterwards, or use
  // Network::RenameSignal, ReconnectInput and ReconnectOutput, which keep the signals current.
  PLA& GetPLA() { return pla; }
  const PLA& GetPLA() const { return pla; }
  // The same holds for a cover with other ports than the one it replaces.
  void SetPLA(const PLA& cover) { pla = cover; }

  uint32_t GetInputs() const;
  uint32_t GetOutputs() const;
  bool IsDFF() const;
  // Position in the network's node list as of its last indexing.
  uint32_t GetIndex() const { return index; }

  // Scratch data of the analyses (levels, delays, simulation, traversal marks).
  uint32_t GetLevel() const { return level; }
  void SetLevel(uint32_t value) { level = value; }
  double GetDelay() const { return delay; }
  void SetDelay(double value) { delay = value; }
  double GetArrival() const { return arrival; }
  void SetArrival(double value) { arrival = value; }
  std::vector<int32_t>& GetValues() { return values; }
  const std::vector<int32_t>& GetValues() const { return values; }
  int32_t GetMark() const { return mark; }
  void SetMark(int32_t value) { mark = value; }

 private:
  friend class Network;

  PLA pla;
  uint32_t index = 0;
  uint32_t level = 0;
  double delay = -1.0;
  double arrival = -1.0;
  std::vector<int32_t> values;
  int32_t mark = 0;
};

// A stable reference to one node of a network's node list.
using NodePos = std::list<Node>::iterator;

}  // namespace mirewick
