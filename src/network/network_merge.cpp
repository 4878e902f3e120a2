// Whole-node transformations: merging two nodes, splitting multi-output nodes, moving the nodes of
// another network. Each empties the derived data first, so nothing keeps a position of a node that
// goes away; it is all rebuilt on demand.
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/exceptions.h"
#include "network/network.h"
#include "network/output_cover.h"
#include "pla/pla.h"
#include "sopla/sopla.h"

namespace mirewick {

namespace {

// The names of `first` in order, then those of `second` not among them, with the position of each
// name (its first occurrence).
struct NameUnion {
  std::vector<std::string> names;
  std::unordered_map<std::string, uint32_t> position;

  void Add(const std::string& name, bool always) {
    const bool added = position.emplace(name, static_cast<uint32_t>(names.size())).second;
    if (added || always) names.push_back(name);
  }

  NameUnion(uint32_t firstCount, uint32_t secondCount,
            std::string (PLA::*nameOf)(uint32_t) const, const PLA& first, const PLA& second) {
    for (uint32_t k = 0; k < firstCount; ++k) Add((first.*nameOf)(k), true);
    for (uint32_t k = 0; k < secondCount; ++k) Add((second.*nameOf)(k), false);
  }
};

// Appends the rows of `source` to `merged`, each input and output placed at its name's position:
// don't-care on the inputs and undefined on the outputs that `source` does not have.
void AppendPlaced(PLA& merged, const PLA& source, const NameUnion& in, const NameUnion& out) {
  std::vector<uint32_t> inputAt(source.getNumInputs());
  for (uint32_t k = 0; k < source.getNumInputs(); ++k) inputAt[k] = in.position.at(source.getIName(k));
  std::vector<uint32_t> outputAt(source.getNumOutputs());
  for (uint32_t k = 0; k < source.getNumOutputs(); ++k) outputAt[k] = out.position.at(source.getOName(k));

  for (const Term& row : source.getTerms()) {
    std::string inputs(merged.getNumInputs(), '-');
    std::string outputs(merged.getNumOutputs(), '~');
    for (uint32_t k = 0; k < source.getNumInputs(); ++k) inputs[inputAt[k]] = row.getLit(k);
    for (uint32_t k = 0; k < source.getNumOutputs(); ++k) outputs[outputAt[k]] = row.getOMchar(k);
    merged.AppendTerm(inputs, outputs);
  }
}

}  // namespace

void Network::InvalidateStructure() {
  ClearSignals();
  nodeIndex.clear();
  componentOf.clear();
  InvalidateLevels();
}

NodePos Network::MergeNodes(NodePos a, NodePos b) {
  // Deleting the same node twice would free it twice; a node merged with itself is refused before
  // anything changes, like nodes of different types.
  if (a == b) throw RuntimeException("Network::MergeNodes: A node cannot be merged with itself");
  const PLA& first = a->pla;
  const PLA& second = b->pla;
  if (!(first.getType() == second.getType())) {
    throw RuntimeException("Network::MergeNodes: Merging incompatible nodes");
  }
  InvalidateStructure();

  const NameUnion in(first.getNumInputs(), second.getNumInputs(), &PLA::getIName, first, second);
  const NameUnion out(first.getNumOutputs(), second.getNumOutputs(), &PLA::getOName, first, second);
  PLA merged;
  merged.setType(first.getType());
  merged.SetInputs(static_cast<uint32_t>(in.names.size()));
  merged.SetOutputs(static_cast<uint32_t>(out.names.size()));
  merged.setINames(in.names);
  merged.setONames(out.names);
  AppendPlaced(merged, first, in, out);
  AppendPlaced(merged, second, in, out);

  const NodePos node = AddNode(Node(std::move(merged)));
  DeleteNode(a);
  DeleteNode(b);
  return node;
}

void Network::SplitMultiOutputNodes() {
  InvalidateStructure();
  // The parts go to the end of the list and are not visited again.
  auto node = nodes.begin();
  for (std::size_t remaining = nodes.size(); remaining > 0; --remaining) {
    const PLA& pla = node->pla;
    if (pla.getNumOutputs() <= 1) {
      ++node;
      continue;
    }
    // All outputs are converted before any is added: a cover that fails part-way leaves its node
    // whole instead of beside some of its parts (which would drive the same names twice).
    std::vector<Node> parts;
    parts.reserve(pla.getNumOutputs());
    for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) {
      parts.emplace_back(*OutputCover(pla, j, ListsOnSet(pla)));
    }
    for (Node& part : parts) AddNode(std::move(part));
    node = nodes.erase(node);
  }
}

void Network::AppendNodes(Network& other) {
  // Splicing a list into itself is undefined; appending a network to itself is refused.
  if (&other == this) throw RuntimeException("Network::AppendNodes: A network cannot be appended to itself");
  nodes.splice(nodes.end(), other.nodes);
  other.InvalidateStructure();
  InvalidateStructure();
}

}  // namespace mirewick
