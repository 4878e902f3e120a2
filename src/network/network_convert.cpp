// Converting a network into one clause cover (the netlist conversions live with the netlist).
#include <memory>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "network/network.h"
#include "network/output_cover.h"
#include "pla/pla.h"
#include "sopla/sopla.h"

namespace mirewick {

namespace {

// The clauses of one node. A cover without type that has rows (a BLIF constant, a row " 1" or
// " 0") is read by its first row, as the netlist conversion reads it. One without rows (a
// ".gate" or ".latch") shows its function nowhere and still fails in the complement: reading it
// as the constant 0 would make clauses that are silently wrong.
std::unique_ptr<SoPLA> NodeClauses(const PLA& pla, const ResourceLimits& limits) {
  if (pla.getNumTerms() == 0) return pla.ToCNF(limits);
  std::optional<PLA> typed;
  return WithEffectiveType(pla, typed).ToCNF(limits);
}

}  // namespace

std::unique_ptr<SoPLA> Network::ToCNF(const ResourceLimits& limits) const {
  if (nodes.empty()) return nullptr;
  // The first node's clauses are the result; every further node's are merged into it, all in one
  // pass (one merge per node would widen the growing cover once per node).
  std::unique_ptr<SoPLA> clauses = NodeClauses(nodes.front().pla, limits);
  std::vector<std::unique_ptr<SoPLA>> more;
  more.reserve(nodes.size() - 1);
  for (auto node = std::next(nodes.begin()); node != nodes.end(); ++node) more.push_back(NodeClauses(node->pla, limits));
  std::vector<const SoPLA*> sources;
  sources.reserve(more.size());
  for (const std::unique_ptr<SoPLA>& cover : more) sources.push_back(cover.get());
  clauses->MergeSoPLAs(sources);
  return clauses;
}

}  // namespace mirewick
