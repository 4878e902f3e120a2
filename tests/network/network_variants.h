// Variants of a network that must compare equal to it, and a readable picture of a network for
// checking that an operation left it alone.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "network/network.h"
#include "network/network_fixtures.h"
#include "pla/pla.h"

namespace mirewick::test {

// Every name that is neither a primary input nor a primary output gets `prefix` in front of it.
inline Network RenamedCopy(const Network& network, const std::string& prefix = "renamed_") {
  std::unordered_set<std::string> ports;
  for (const std::string& name : network.GetInputNames()) ports.insert(name);
  for (const std::string& name : network.GetOutputNames()) ports.insert(name);
  const auto rename = [&](const std::string& name) {
    return ports.count(name) != 0 || name.empty() ? name : prefix + name;
  };
  Network copy = Network::FromHeader(network);
  for (const Node& node : network.GetNodes()) {
    PLA pla = node.GetPLA();
    for (uint32_t i = 0; i < pla.getNumInputs(); ++i) pla.setIName(i, rename(pla.getIName(i)));
    for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) pla.setOName(j, rename(pla.getOName(j)));
    copy.AddNode(Node(pla));
  }
  return copy;
}

// The same nodes, last first.
inline Network ReversedCopy(const Network& network) {
  Network copy = Network::FromHeader(network);
  for (auto node = network.GetNodes().rbegin(); node != network.GetNodes().rend(); ++node) {
    copy.AddNode(*node);
  }
  return copy;
}

// Name, ports, every node's ports and rows, and whether signals exist.
inline std::vector<std::string> Picture(const Network& network) {
  std::vector<std::string> lines{network.GetName(),
                                 network.HasGeneratedSignals() ? "signals" : "no signals"};
  for (const std::string& name : network.GetInputNames()) lines.push_back("in " + name);
  for (const std::string& name : network.GetOutputNames()) lines.push_back("out " + name);
  for (const Node& node : network.GetNodes()) {
    const PLAType type = node.GetPLA().getType();
    lines.push_back(Ports(node) + (type.f ? " f" : "") + (type.d ? " d" : "") + (type.r ? " r" : ""));
    for (const std::string& row : Rows(node.GetPLA())) lines.push_back("  " + row);
  }
  return lines;
}

}  // namespace mirewick::test
