// Logic levels: a node's depth counted in nodes from the primary inputs, constants and flip-flop
// outputs.
#include <algorithm>

#include "analysis/detail/node_inputs.h"
#include "analysis/detail/ready_sweep.h"
#include "common/exceptions.h"
#include "network/network.h"

namespace mirewick {

namespace {

// Levels the node, or returns the driver whose level is still missing.
const Node* LevelNode(const NodeInputs& inputs, Node& node, uint32_t& maxLevel) {
  uint32_t highest = 0;
  for (uint32_t i = 0; i < node.GetInputs(); ++i) {
    const NodeInput& input = inputs.At(node, i);
    switch (input.kind) {
      case InputKind::kPrimaryInput:
      case InputKind::kConstant:
      case InputKind::kLatchOutput:
        continue;
      case InputKind::kUndefined:
        throw RuntimeException("Network::ComputeLevels: Undefined signal");
      case InputKind::kUndriven:
        ThrowUndriven("Network::ComputeLevels", *input.signal);
      case InputKind::kDriven:
        break;
    }
    const Node& driver = *input.signal->GetDriver().first;
    if (driver.GetLevel() == 0) return &driver;
    highest = std::max(highest, driver.GetLevel());
  }
  node.SetLevel(highest + 1);
  maxLevel = std::max(maxLevel, highest + 1);
  return nullptr;
}

}  // namespace

void Network::ComputeLevels() {
  if (levelsValid) return;
  GenerateSignals();
  maxLevel = 0;
  for (Node& node : nodes) node.SetLevel(0);
  const NodeInputs nodeInputs(*this);
  SweepUntilStable(*this, [this, &nodeInputs](NodePos node) {
    return LevelNode(nodeInputs, *node, maxLevel);
  });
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
