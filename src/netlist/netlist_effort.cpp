// Logical-effort estimate of the gate-level netlist.
#include <cstdint>
#include <cstddef>
#include <vector>

#include "common/exceptions.h"
#include "netlist/blif.h"
#include "netlist/detail/gate_graph.h"

namespace mirewick {

namespace {

constexpr uint32_t kUndriven = UINT32_MAX;

// Logical effort and parasitic delay of every gate, gathered while the graph is built. A gate
// type without them is noted, not thrown: the estimate fails only when a load or a stage actually
// needs that gate.
struct Efforts {
  void Take(uint32_t g, const SoPLA& gate) {
    effort.resize(g + 1);
    parasitic.resize(g + 1);
    known.resize(g + 1);
    try {
      effort[g] = static_cast<uint32_t>(gate.getGateG());
      parasitic[g] = gate.getGateP();
      known[g] = 1;
    } catch (const RuntimeException&) {
      known[g] = 0;
    }
  }

  std::vector<uint32_t> effort;  // truncated, as loads add it
  std::vector<double> parasitic;
  std::vector<char> known;
};

}  // namespace

// A gate is ready once every input is either undriven or driven (the first gate of that output
// name, as FindGate finds it) by a gate already annotated with a stage delay. Each gate's stage
// depends only on its drivers' finished stages, so annotating gates in any order that respects
// readiness gives what repeated sweeps in list order give.
//
// A gate without inputs is ready at once but has no stage to store, so its stage delay stays 0 and
// it would be ready on every later sweep: it is visited once and its readers are never ready,
// which is where repeated sweeps settle when a sweep that changes nothing ends them. The same holds
// for gates on a loop of drivers that the levels do not reach.
void Blif::AnnotateEffort() {
  Efforts efforts;
  efforts.effort.reserve(gates.size());
  efforts.parasitic.reserve(gates.size());
  efforts.known.reserve(gates.size());
  detail::GateGraph graph(gates, inputs, [&](uint32_t g, SoPLA& gate) { efforts.Take(g, gate); });
  const detail::GateLabels levels = detail::LevelLabels(graph, false);
  const uint32_t n = graph.size();

  const auto driver = [&](uint32_t id) {
    return graph.driversBegin(id) == graph.driversEnd(id) ? kUndriven : *graph.driversBegin(id);
  };
  // The load of a name, summed on first use; a reader without an effort fails as GetLoad does.
  std::vector<int64_t> load(graph.names(), -1);
  const auto loadOf = [&](uint32_t id) {
    if (load[id] < 0) {
      uint32_t sum = 0;
      for (const uint32_t* g = graph.readersBegin(id); g != graph.readersEnd(id); ++g) {
        if (!efforts.known[*g]) graph.gate(*g).getGateG();  // throws the gate's own message
        sum += efforts.effort[*g];
      }
      load[id] = sum;
    }
    return static_cast<uint32_t>(load[id]);
  };

  std::vector<double> arrival(n, 0.0);
  std::vector<int32_t> stages(n, 0);
  std::vector<char> annotated(n, 0);
  std::vector<uint32_t> waiting(n, 0);
  std::vector<uint32_t> ready;  // a queue: gates are taken from `next` on
  ready.reserve(n);
  for (uint32_t g = 0; g < n; ++g) {
    for (const uint32_t* pin = graph.pinsBegin(g); pin != graph.pinsEnd(g); ++pin) waiting[g] += driver(*pin) != kUndriven;
    if (waiting[g] == 0) ready.push_back(g);
  }
  std::vector<double> chosenLoad(n, 0.0);
  // Every result is stored in one last walk, the levels with them.
  const auto storeAll = [&] {
    for (uint32_t g = 0; g < n; ++g) {
      SoPLA& gate = graph.gate(g);
      gate.netLevel = static_cast<uint32_t>(levels.value[g]);
      gate.netArrival = arrival[g];
      if (!annotated[g]) continue;
      gate.netLoad = chosenLoad[g];
      gate.netStages = stages[g];
      gate.netParasitic = efforts.parasitic[g];
    }
  };
  // A gate without an effort stops the estimate; the gates annotated before it keep their stages.
  try {
    for (std::size_t next = 0; next < ready.size(); ++next) {
      const uint32_t g = ready[next];
      for (const uint32_t* pin = graph.pinsBegin(g); pin != graph.pinsEnd(g); ++pin) {
        const double l = loadOf(*pin);
        if (!efforts.known[g]) graph.gate(g).getGateP();  // throws the gate's own message
        const double p = efforts.parasitic[g];
        const uint32_t d = driver(*pin);
        if (l + p > arrival[g]) {
          arrival[g] = l + p;
          chosenLoad[g] = l;
          stages[g] = d == kUndriven ? 1 : stages[d] + 1;
          annotated[g] = 1;
        }
      }
      if (arrival[g] == 0.0) continue;  // passes nothing on
      // Only readers for which this gate is the first of its output name wait for it.
      const uint32_t output = graph.outputName(g);
      if (driver(output) != g) continue;
      for (const uint32_t* r = graph.readersBegin(output); r != graph.readersEnd(output); ++r) {
        if (--waiting[*r] == 0) ready.push_back(*r);
      }
    }
  } catch (const RuntimeException&) {
    storeAll();
    throw;
  }
  storeAll();
}

}  // namespace mirewick
