// The renames of an AIGER symbol table, gathered by name and applied once at the end.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "network/network.h"
#include "pla/pla.h"

namespace mirewick::detail {

// Symbol-table renames, applied to the whole network in one pass at the end. Each entry renames
// every occurrence of a name, exactly as a sequence of RenameSignal calls would, but without
// walking all nodes once per entry (hundreds of entries times hundreds of thousands of nodes).
//
// The original names that carry one present name form a group; a rename onto a name that another
// group carries merges the two (the smaller under the larger), so that no entry moves the members
// of a group one by one: a table that gathers many names under one and then renames it back and
// forth would otherwise cost the group's size per entry.
class AigerRenaming {
 public:
  // The present name of a name the network was built with.
  const std::string& Current(const std::string& original) const {
    const auto it = groupOf.find(original);
    return it == groupOf.end() ? original : groups[Root(it->second)].name;
  }

  void Rename(const std::string& from, const std::string& to) {
    if (from == to) return;
    uint32_t group = kNoGroup;
    if (const auto it = groupByName.find(from); it != groupByName.end()) {
      group = it->second;
      groupByName.erase(it);
    }
    // A name never renamed before still stands for itself.
    if (groupOf.count(from) == 0) {
      if (group == kNoGroup) group = NewGroup();
      groupOf.emplace(from, group);
      ++groups[group].size;
    }
    if (group == kNoGroup) return;
    const auto [it, fresh] = groupByName.emplace(to, group);
    if (fresh) {
      groups[group].name = to;
      return;
    }
    // Both groups now carry `to`: one of them speaks for both.
    uint32_t kept = it->second;
    if (groups[kept].size < groups[group].size) std::swap(kept, group);
    groups[group].parent = kept;
    groups[kept].size += groups[group].size;
    groups[kept].name = to;
    it->second = kept;
  }

  bool Empty() const { return groupOf.empty(); }

  void ApplyTo(Network& network, const std::vector<NodePos>& touched) const {
    if (Empty()) return;
    for (NodePos node : touched) {
      PLA& pla = node->GetPLA();
      for (uint32_t i = 0; i < pla.getNumInputs(); ++i) Apply(pla.getIName(i), pla, i, true);
      for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) Apply(pla.getOName(j), pla, j, false);
    }
    for (uint32_t i = 0; i < network.GetInputCount(); ++i) {
      network.setIName(i, Current(network.getIName(i)));
    }
    for (uint32_t k = 0; k < network.GetOutputCount(); ++k) {
      network.setOName(k, Current(network.getOName(k)));
    }
  }

 private:
  static constexpr uint32_t kNoGroup = UINT32_MAX;

  struct Group {
    std::string name;  // the present name (of a root)
    uint32_t parent;   // itself for a root
    uint32_t size = 0;
  };

  uint32_t NewGroup() {
    const auto id = static_cast<uint32_t>(groups.size());
    groups.push_back(Group{std::string(), id});
    return id;
  }

  // Merging by size keeps every path logarithmic.
  uint32_t Root(uint32_t group) const {
    while (groups[group].parent != group) group = groups[group].parent;
    return group;
  }

  void Apply(const std::string& name, PLA& pla, uint32_t position, bool input) const {
    const auto it = groupOf.find(name);
    if (it == groupOf.end()) return;
    const std::string& present = groups[Root(it->second)].name;
    input ? pla.setIName(position, present) : pla.setOName(position, present);
  }

  std::vector<Group> groups;
  std::unordered_map<std::string, uint32_t> groupOf;      // original -> its group
  std::unordered_map<std::string, uint32_t> groupByName;  // present name -> the root carrying it
};

}  // namespace mirewick::detail
