// Hierarchical BLIF as yosys and berkeley-abc write it: the first model instantiates the models
// that follow it in the file with ".subckt model formal=actual ...", and the reader flattens the
// instances into the first model's network.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/resource_limits.h"
#include "network/library_gates.h"
#include "network/network.h"

namespace mirewick::detail {

// One ".subckt" line.
struct Subckt {
  std::string model;
  // The instance's name in hierarchical signal names: the ".cname" that follows the line, or the
  // model's name and the line's place among its model's instances ("adder_0").
  std::string instance;
  // (formal, actual) in the order of the line.
  std::vector<std::pair<std::string, std::string>> connections;
  uint64_t line = 0;
};

// A model after the first one, as read on its own.
struct BlifModel {
  Network network;
  std::vector<GateUse> gates;
  std::vector<Subckt> subckts;
};

// Adds every instance of `subckts` (the first model's) to `top`, recursively: the nodes of the
// instantiated model, with its ports renamed to the nets the instance connects them to and every
// other name (and an unconnected port) prefixed with the instance's path and "." ("u1.u2.n").
// Noted gates of the copied nodes are appended to `gates` when it is given. Throws a
// ParseException at the ".subckt" line for a model that is not in the file, a port the model does
// not have, a model that instantiates itself, nesting deeper than limits.maxHierarchyDepth and
// more than limits.maxFlattenedNodes nodes in all.
void FlattenSubckts(Network& top, std::vector<GateUse>* gates, const std::vector<Subckt>& subckts,
                    const std::map<std::string, BlifModel>& models, const std::string& fileName,
                    const ResourceLimits& limits);

}  // namespace mirewick::detail
