// The connections of a netlist's gates, made once from their names. The netlist keeps no signal
// table; its analyses would otherwise compare every gate's output with every other gate's inputs.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "sopla/sopla.h"

namespace mirewick::detail {

class GateGraph {
 public:
  // Gates are numbered in list order: `gates` holds their addresses in that order. `inputs` are
  // the primary input names. `visit`, when given, sees every gate with its number while the graph
  // reads the gate's names, for analyses that need something of each gate: the gates lie wherever
  // they were allocated, and every further visit waits for memory again.
  GateGraph(const std::deque<SoPLA*>& gates, const std::vector<std::string>& inputs,
            const std::function<void(uint32_t, SoPLA&)>& visit = nullptr);

  uint32_t size() const { return static_cast<uint32_t>(gates.size()); }
  uint32_t names() const { return static_cast<uint32_t>(driverStart.size() - 1); }
  SoPLA& gate(uint32_t g) { return *gates[g]; }

  // Names are numbered too; every gate input and output name has a number.
  uint32_t outputName(uint32_t g) const { return outputId[g]; }
  const uint32_t* pinsBegin(uint32_t g) const { return pinId.data() + pinStart[g]; }
  const uint32_t* pinsEnd(uint32_t g) const { return pinId.data() + pinStart[g + 1]; }
  // The same inputs numbered across all gates, for analyses that keep something per input: those
  // of gate g are firstPin(g) up to firstPin(g + 1).
  uint32_t pins() const { return static_cast<uint32_t>(pinId.size()); }
  uint32_t firstPin(uint32_t g) const { return pinStart[g]; }
  uint32_t pinName(uint32_t pin) const { return pinId[pin]; }

  // The gates whose output has this name, in list order.
  const uint32_t* driversBegin(uint32_t name) const { return drivers.data() + driverStart[name]; }
  const uint32_t* driversEnd(uint32_t name) const { return drivers.data() + driverStart[name + 1]; }
  // The gates reading this name, once per reading input, in list order.
  const uint32_t* readersBegin(uint32_t name) const { return readers.data() + readerStart[name]; }
  const uint32_t* readersEnd(uint32_t name) const { return readers.data() + readerStart[name + 1]; }

  // Whether the gate has an input named like a primary input.
  bool readsPrimaryInput(uint32_t g) const { return readsInput[g] != 0; }

 private:
  std::vector<SoPLA*> gates;
  std::vector<uint32_t> outputId;
  std::vector<uint32_t> pinStart;
  std::vector<uint32_t> pinId;
  std::vector<uint32_t> driverStart;
  std::vector<uint32_t> drivers;
  std::vector<uint32_t> readerStart;
  std::vector<uint32_t> readers;
  std::vector<char> readsInput;
};

struct GateLabels;
// The labels of Blif::GetLevels over an existing graph, for analyses that go on with the same
// graph; the caller stores them.
GateLabels LevelLabels(GateGraph& graph, bool skipSingle);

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
void Relax(GateGraph& graph, GateLabels& labels, const std::string& operation, Weight&& weight);

// The strongly connected components over the connections into eligible gates, in topological
// order: `order` lists the gates component by component, `starts` where each component begins
// (with a final entry at the end).
void Components(const GateGraph& graph, const std::vector<char>& eligible, std::vector<uint32_t>& order,
                std::vector<uint32_t>& starts);

template <class Weight>
void Relax(GateGraph& graph, GateLabels& labels, const std::string& operation, Weight&& weight) {
  std::vector<uint32_t> order;
  std::vector<uint32_t> starts;
  Components(graph, labels.eligible, order, starts);
  std::vector<char> inComponent(graph.size(), 0);

  // The largest label a gate's drivers outside its component offer it, with its weight.
  const auto offer = [&](uint32_t q, bool& found, double& best) {
    for (const uint32_t* pin = graph.pinsBegin(q); pin != graph.pinsEnd(q); ++pin) {
      for (const uint32_t* p = graph.driversBegin(*pin); p != graph.driversEnd(*pin); ++p) {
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
        throw RuntimeException(operation + ": gates form a loop through " + graph.gate(named).getOutName());
      }
    }
    for (const uint32_t* q = first; q != last; ++q) raise(*q, entering);
  }
}

}  // namespace mirewick::detail
