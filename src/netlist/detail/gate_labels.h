// The labels that the netlist's analyses find by relaxation over its compiled view.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "netlist/netlist_view.h"

namespace mirewick::detail {

struct GateLabels;
// The labels of Blif::GetLevels, for analyses that go on from them; the caller stores them.
GateLabels LevelLabels(const NetlistView& view, bool skipSingle);

// Labels that the netlist's analyses find by relaxation: a gate that reads a labelled gate takes
// the driver's label plus its own weight whenever that is larger, until nothing changes. Computed
// over the gates' strongly connected components in topological order, so every gate is settled
// once, with exactly the labels the repeated sweeps would end with.
struct GateLabels {
  explicit GateLabels(uint32_t n) : value(n, 0.0), labelled(n, 0), eligible(n, 1) {}

  std::vector<double> value;
  // Whether the gate has a label it passes on to its readers.
  std::vector<char> labelled;
  // Whether the gate may be raised at all.
  std::vector<char> eligible;
};

// Raises the labels through every connection into an eligible gate other than the driver itself.
// `weight` (which may throw) is asked only for gates that some labelled gate reaches. A loop that
// the labels reach and that raises them on every round would never settle: it fails with a
// RuntimeException "<operation>: gates form a loop through <gate>" naming a gate on it. A loop
// whose gates all weigh 0 settles on the largest label reaching it, as the sweeps do.
template <class Weight>
void Relax(const NetlistView& view, GateLabels& labels, const std::string& operation, Weight&& weight);

// The strongly connected components over the connections into eligible gates, in topological
// order: `order` lists the gates component by component, `starts` where each component begins
// (with a final entry at the end).
void Components(const NetlistView& view, const std::vector<char>& eligible, std::vector<uint32_t>& order,
                std::vector<uint32_t>& starts);

template <class Weight>
void Relax(const NetlistView& view, GateLabels& labels, const std::string& operation, Weight&& weight) {
  std::vector<uint32_t> order;
  std::vector<uint32_t> starts;
  Components(view, labels.eligible, order, starts);
  std::vector<char> inComponent(view.GateCount(), 0);

  // The largest label a gate's drivers outside its component offer it, with its weight.
  const auto offer = [&](uint32_t q, bool& found, double& best) {
    for (const uint32_t* pin = view.PinsBegin(q); pin != view.PinsEnd(q); ++pin) {
      for (const uint32_t* p = view.DriversBegin(*pin); p != view.DriversEnd(*pin); ++p) {
        if (*p == q || inComponent[*p] || !labels.labelled[*p]) continue;
        if (!found || labels.value[*p] > best) best = labels.value[*p];
        found = true;
      }
    }
  };
  const auto raise = [&](uint32_t q, double candidate) {
    if (!labels.labelled[q] || labels.value[q] < candidate) {
      labels.value[q] = candidate;
      labels.labelled[q] = 1;
    }
  };

  for (std::size_t c = 0; c + 1 < starts.size(); ++c) {
    const uint32_t* first = order.data() + starts[c];
    const uint32_t* last = order.data() + starts[c + 1];
    if (last - first == 1) {
      const uint32_t q = *first;
      if (!labels.eligible[q]) continue;
      bool found = false;
      double best = 0.0;
      offer(q, found, best);
      if (found) raise(q, best + weight(q));
      continue;
    }
    for (const uint32_t* q = first; q != last; ++q) inComponent[*q] = 1;
    bool reached = false;
    double entering = 0.0;
    for (const uint32_t* q = first; q != last; ++q) {
      bool found = false;
      double best = 0.0;
      offer(*q, found, best);
      if (found) raise(*q, best + weight(*q));
      if (labels.labelled[*q] && (!reached || labels.value[*q] > entering)) entering = labels.value[*q];
      reached = reached || labels.labelled[*q];
    }
    for (const uint32_t* q = first; q != last; ++q) inComponent[*q] = 0;
    if (!reached) continue;  // nothing labelled ever enters: the sweeps leave it alone
    uint32_t named = *first;
    for (const uint32_t* q = first; q != last; ++q) {
      if (weight(*q) > 0.0) {
        for (const uint32_t* g = first; g != last; ++g) named = std::min(named, *g);
        throw RuntimeException(operation + ": gates form a loop through " + view.GateAt(named).getOutName());
      }
    }
    for (const uint32_t* q = first; q != last; ++q) raise(*q, entering);
  }
}

}  // namespace mirewick::detail
