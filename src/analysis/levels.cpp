// Logic levels: a node's depth counted in nodes from the primary inputs, constants and flip-flop
// outputs.
#include "analysis/levels.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "analysis/detail/ready_sweep.h"
#include "analysis/detail/view_inputs.h"
#include "common/exceptions.h"
#include "network/analysis_record.h"

namespace mirewick {

namespace {

// Levels the node, or returns the driver whose level is still missing. Levels are kept by node
// id; 0 is "not yet levelled".
uint32_t LevelNode(const NetworkView& view, CoverFacts& facts, uint32_t node, std::vector<uint32_t>& level,
                   uint32_t& maxLevel) {
  facts.IsConstant(node, view.NodeAt(node).GetPLA());  // for its readers, while the cover is at hand
  uint32_t highest = 0;
  for (const uint32_t* in = view.FaninBegin(node); in != view.FaninEnd(node); ++in) {
    switch (facts.Classify(*in)) {
      case Source::kPrimaryInput:
      case Source::kConstant:
      case Source::kLatchOutput:
        continue;
      case Source::kUndefined:
        throw RuntimeException("Network::ComputeLevels: Undefined signal");
      case Source::kUndriven:
        ThrowUndriven("Network::ComputeLevels",
                      view.NodeAt(node).GetPLA().getIName(static_cast<uint32_t>(in - view.FaninBegin(node))));
      case Source::kDriven:
        break;
    }
    const uint32_t driver = view.DriverOf(*in);
    if (level[driver] == 0) return driver;
    highest = std::max(highest, level[driver]);
  }
  level[node] = highest + 1;
  maxLevel = std::max(maxLevel, highest + 1);
  return kNoNode;
}

}  // namespace

void ComputeLevels(Network& network) {
  if (network.AreLevelsValid()) return;
  uint32_t maxLevel = 0;
  const NetworkView& view = network.GetView();
  CoverFacts facts(view);
  std::vector<uint32_t> level(view.NodeCount(), 0);
  // Nodes levelled before a failure keep their levels, the others read 0.
  const auto store = [&] {
    StoreByIndex(view, [&level](Node& node, uint32_t id) { node.SetLevel(level[id]); });
  };
  try {
    SweepUntilStable(view, [&](uint32_t node) { return LevelNode(view, facts, node, level, maxLevel); });
  } catch (const RuntimeException&) {
    store();
    throw;
  }
  store();
  AnalysisRecord::SetLevels(network, maxLevel);
}

uint32_t GetMaxLevel(Network& network) {
  ComputeLevels(network);
  return AnalysisRecord::MaxLevel(network);
}

uint32_t GetLevel(Network& network, NodePos node) {
  ComputeLevels(network);
  return node->GetLevel();
}

}  // namespace mirewick
