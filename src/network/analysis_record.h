// The one door through which the analyses store what they derive into a network.
#pragma once

#include <cstdint>
#include <vector>

namespace mirewick {

class Network;

/// The levels and the component numbers are the network's derived state: it owns them and drops
/// them on the edits that change what they describe. The analyses that compute them (levelling,
/// simulation, components) hand them over here, and nowhere else reach into the network.
class AnalysisRecord {
 public:
  /// Every node's level is stored in its node and `maxLevel` is the largest: the levels are valid
  /// until the next edit of the nodes.
  static void SetLevels(Network& network, uint32_t maxLevel);
  /// The node levels were overwritten in part: they no longer describe the network.
  static void ForgetLevels(Network& network);
  static uint32_t MaxLevel(const Network& network);
  /// The component number of every node, by node index.
  static void SetComponents(Network& network, std::vector<uint32_t> numbers);
};

}  // namespace mirewick
