/*
 * Joins two circuits in one graph so that equal inputs drive both. Partners are settled first, and
 * a mismatch throws before any graph is built. The second circuit is then imported on top of a
 * copy of the first, with its sources replaced by the first's literals, and each pair holds one
 * literal from either side. The index lists kept beside the pairs lead from the miter back to the
 * second circuit's own order.
 */
#include "engine/cec/miter.h"

#include <string_view>
#include <unordered_map>

#include "common/exceptions.h"

namespace mirewick {

namespace {

// emplace keeps an existing entry, so a repeated name stays at its lowest index: a, b, a gives
// a=0, b=1. The keys are views into the items' names, so the list must outlive the map.
template <class Item>
std::unordered_map<std::string_view, uint32_t> FirstListings(const std::vector<Item>& items) {
  std::unordered_map<std::string_view, uint32_t> place;
  for (uint32_t k = 0; k < items.size(); ++k) place.emplace(items[k].name, k);
  return place;
}

// Each name brings its own leading space, so an empty result means that nothing is missing.
template <class Item>
std::string Missing(const std::vector<Item>& items, const std::unordered_map<std::string_view, uint32_t>& other) {
  std::string names;
  for (const Item& item : items) {
    if (other.count(item.name) == 0) names += " " + item.name;
  }
  return names;
}

// For each item of `to`, the first item of `from` with its name; every name of either list that
// the other lacks is listed in the error.
template <class Item>
std::vector<uint32_t> MatchByName(const std::vector<Item>& first, const std::vector<Item>& second, bool forSecond,
                                  const char* what) {
  const auto inFirst = FirstListings(first);
  const auto inSecond = FirstListings(second);
  const std::string onlyFirst = Missing(first, inSecond);
  const std::string onlySecond = Missing(second, inFirst);
  if (!onlyFirst.empty() || !onlySecond.empty()) {
    std::string message = std::string("CheckEquivalence: ") + what + " without a partner:";
    if (!onlyFirst.empty()) message += " only in the first network:" + onlyFirst + ";";
    if (!onlySecond.empty()) message += " only in the second network:" + onlySecond + ";";
    // At least one part was added and each ends in a semicolon; this drops the last one.
    message.pop_back();
    throw RuntimeException(message);
  }
  const std::vector<Item>& to = forSecond ? second : first;
  const auto& from = forSecond ? inFirst : inSecond;
  std::vector<uint32_t> partner;
  // at() finds every name, since both lists of missing names were empty. The result is indexed by
  // `to` and holds indices into `from`.
  for (const Item& item : to) partner.push_back(from.at(item.name));
  return partner;
}

template <class Item>
std::vector<uint32_t> Match(const std::vector<Item>& first, const std::vector<Item>& second, bool byPosition,
                            bool forSecond, const char* what) {
  if (!byPosition) return MatchByName(first, second, forSecond, what);
  if (first.size() != second.size()) {
    throw RuntimeException(std::string("CheckEquivalence: ") + what + " counts differ: " +
                           std::to_string(first.size()) + " and " + std::to_string(second.size()));
  }
  // With equal counts the partner of k is k in either direction, so forSecond plays no part here.
  std::vector<uint32_t> partner(second.size());
  for (uint32_t k = 0; k < partner.size(); ++k) partner[k] = k;
  return partner;
}

}  // namespace

Miter BuildMiter(const AigCircuit& first, const AigCircuit& second, bool byPosition) {
  // The second circuit's sources take the literals of their partners; each output and flip-flop
  // of the first circuit is paired with its partner's.
  const std::vector<uint32_t> inputOf = Match(first.inputs, second.inputs, byPosition, true, "primary inputs");
  // Flip-flops are matched in both directions, because sources are walked in the second circuit's
  // order and pairs in the first's. With p, q, r in the first and q, r, p in the second, latchOf
  // is 1, 2, 0 and nextOf is 2, 0, 1.
  const std::vector<uint32_t> latchOf = MatchByName(first.latches, second.latches, true, "flip-flops");
  const std::vector<uint32_t> outputOf = Match(first.outputs, second.outputs, byPosition, false, "primary outputs");
  const std::vector<uint32_t> nextOf = MatchByName(first.latches, second.latches, false, "flip-flops");

  Miter miter;
  // Starting from a copy lets the first circuit's literals be used below without translation.
  miter.graph = first.graph;
  for (const AigPort& input : first.inputs) miter.sourceNames.push_back(input.name);
  for (const AigLatch& latch : first.latches) miter.sourceNames.push_back(latch.name);
  std::vector<AigLit> sources;
  const uint32_t firstInputs = static_cast<uint32_t>(first.inputs.size());
  for (uint32_t k = 0; k < second.inputs.size(); ++k) {
    sources.push_back(first.inputs[inputOf[k]].lit);
    miter.secondSource.push_back(inputOf[k]);
  }
  for (uint32_t k = 0; k < second.latches.size(); ++k) {
    sources.push_back(first.latches[latchOf[k]].current);
    // Flip-flops follow the inputs among the miter's sources: with 3 inputs, flip-flop 1 is source
    // 4.
    miter.secondSource.push_back(firstInputs + latchOf[k]);
  }
  const std::vector<AigLit> map = miter.graph.Import(second.graph, sources);
  // The map is indexed by the second graph's variables, so a literal's complement is taken off for
  // the lookup and put back on the result.
  const auto mapped = [&map](AigLit lit) { return AigNotIf(map[AigVar(lit)], AigIsComplemented(lit)); };

  for (uint32_t k = 0; k < first.outputs.size(); ++k) {
    miter.pairs.push_back({first.outputs[k].name, first.outputs[k].lit, mapped(second.outputs[outputOf[k]].lit)});
    miter.secondPair.push_back(outputOf[k]);
  }
  for (uint32_t k = 0; k < first.latches.size(); ++k) {
    miter.pairs.push_back({first.latches[k].name, first.latches[k].next, mapped(second.latches[nextOf[k]].next)});
    // Offset by the second circuit's output count, as its next states are numbered after its
    // outputs.
    miter.secondPair.push_back(static_cast<uint32_t>(second.outputs.size()) + nextOf[k]);
  }
  return miter;
}

}  // namespace mirewick
