// Logic levels: a node's depth counted in nodes from the primary inputs, constants and flip-flop
// outputs.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "analysis/detail/node_inputs.h"
#include "analysis/detail/ready_sweep.h"
#include "common/exceptions.h"
#include "network/network.h"

namespace mirewick {

namespace {

// Levels the node, or returns the driver whose level is still missing. Levels are kept by node
// index; 0 is "not yet levelled".
uint32_t LevelNode(const NodeInputs& inputs, uint32_t node, std::vector<uint32_t>& level, uint32_t& maxLevel) {
  uint32_t highest = 0;
  for (const NodeInput* input = inputs.Begin(node); input != inputs.End(node); ++input) {
    switch (input->kind) {
      case InputKind::kPrimaryInput:
      case InputKind::kConstant:
      case InputKind::kLatchOutput:
        continue;
      case InputKind::kUndefined:
        throw RuntimeException("Network::ComputeLevels: Undefined signal");
      case InputKind::kUndriven:
        ThrowUndriven("Network::ComputeLevels", *input->signal);
      case InputKind::kDriven:
        break;
    }
    if (level[input->driver] == 0) return input->driver;
    highest = std::max(highest, level[input->driver]);
  }
  level[node] = highest + 1;
  maxLevel = std::max(maxLevel, highest + 1);
  return kNoNode;
}

}  // namespace

void Network::ComputeLevels() {
  if (levelsValid) return;
  maxLevel = 0;
  const NodeInputs nodeInputs(*this);
  std::vector<uint32_t> level(nodes.size(), 0);
  // Nodes levelled before a failure keep their levels, the others read 0.
  const auto store = [&] {
    StoreByIndex(*this, [&level](Node& node, uint32_t index) { node.SetLevel(level[index]); });
  };
  try {
    SweepUntilStable(*this, [&](NodePos, uint32_t node) { return LevelNode(nodeInputs, node, level, maxLevel); });
  } catch (const RuntimeException&) {
    store();
    throw;
  }
  store();
  levelsValid = true;
}

uint32_t Network::GetMaxLevel() {
  ComputeLevels();
  return maxLevel;
}

uint32_t Network::GetLevel(NodePos node) {
  ComputeLevels();
  return node->GetLevel();
}

}  // namespace mirewick
