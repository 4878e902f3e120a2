// A signal: one name of a network made explicit, with the node output that drives it and the
// node inputs that read it. Signals are derived data that the network builds and keeps.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "mirewick/network/node.h"

namespace mirewick {

class Network;

class Signal {
 public:
  /// (node, output number) that drives the signal.
  using Driver = std::pair<NodePos, uint32_t>;
  /// (node, input number) that reads the signal.
  using Fanout = std::pair<NodePos, uint32_t>;

  Signal() = default;

  /// The owning network; null for a signal that no network created.
  Network* GetNetwork() const { return network; }
  const std::string& GetName() const { return name; }
  /// Meaningful only while HasNoDriver() is false.
  const Driver& GetDriver() const { return driver; }
  /// In the order the readers were recorded. The mutable form is for the network's own edits: an
  /// entry added or removed by hand must match the reading node's port, or Network::Check() fails.
  /// Taking it drops the owning network's compiled view, which is rebuilt from the edited list.
  std::vector<Fanout>& GetFanouts();
  const std::vector<Fanout>& GetFanouts() const { return fanouts; }
  bool IsInput() const { return isInput; }
  bool IsOutput() const { return isOutput; }
  bool HasNoDriver() const { return noDriver; }

  /// A node drives the signal and it is not a primary input.
  bool HasNodeDriver() const;
  /// An internal signal without driver, or driven by a constant cover.
  bool IsConstant() const;
  /// An internal signal driven by a flip-flop.
  bool IsLatchOutput() const;

 private:
  friend class Network;

  // A network holds one signal per name and hundreds of thousands of them, so the fan-outs are
  // one contiguous block rather than a list node each (nothing keeps positions into them), and
  // the flags sit together.
  Network* network = nullptr;
  // The network's name index refers to this text: only the network renames, outside the index.
  std::string name;
  Driver driver{};
  std::vector<Fanout> fanouts;
  bool noDriver = true;
  bool isInput = false;
  bool isOutput = false;
  // Readers counted while all signals are generated, so that each fan-out block is made once at
  // its final size (it fits beside the flags).
  uint32_t pendingReaders = 0;
};

/// A stable reference to one signal of a network's signal list.
using SignalPos = std::list<Signal>::iterator;

}  // namespace mirewick
