// Logical-effort estimate of the gate-level netlist.
#include <cstdint>
#include <deque>
#include <vector>

#include "netlist/blif.h"
#include "netlist/detail/gate_graph.h"

namespace mirewick {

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
  GetLevels(false);
  detail::GateGraph graph(gates, inputs);
  const uint32_t n = graph.size();
  for (uint32_t g = 0; g < n; ++g) graph.gate(g).netArrival = 0.0;

  constexpr uint32_t kUndriven = UINT32_MAX;
  const auto driver = [&](uint32_t name) {
    return graph.driversBegin(name) == graph.driversEnd(name) ? kUndriven : *graph.driversBegin(name);
  };
  // Loads of names, summed on first use: an unknown gate type fails only when a load reaches it.
  std::vector<int64_t> load;
  const auto loadOf = [&](uint32_t name) {
    if (load.size() <= name) load.resize(name + 1, -1);
    if (load[name] < 0) {
      uint32_t sum = 0;
      for (const uint32_t* g = graph.readersBegin(name); g != graph.readersEnd(name); ++g) {
        sum += static_cast<uint32_t>(graph.gate(*g).getGateG());
      }
      load[name] = sum;
    }
    return static_cast<uint32_t>(load[name]);
  };

  std::vector<uint32_t> waiting(n, 0);
  std::deque<uint32_t> ready;
  for (uint32_t g = 0; g < n; ++g) {
    for (const uint32_t* pin = graph.pinsBegin(g); pin != graph.pinsEnd(g); ++pin) waiting[g] += driver(*pin) != kUndriven;
    if (waiting[g] == 0) ready.push_back(g);
  }
  while (!ready.empty()) {
    const uint32_t g = ready.front();
    ready.pop_front();
    SoPLA& gate = graph.gate(g);
    for (const uint32_t* pin = graph.pinsBegin(g); pin != graph.pinsEnd(g); ++pin) {
      const double l = loadOf(*pin);
      const double p = gate.getGateP();
      const uint32_t d = driver(*pin);
      const int32_t stages = d == kUndriven ? 1 : graph.gate(d).netStages + 1;
      if (l + p > gate.netArrival) {
        gate.netArrival = l + p;
        gate.netLoad = l;
        gate.netStages = stages;
        gate.netParasitic = p;
      }
    }
    if (gate.netArrival == 0.0) continue;  // passes nothing on
    // Only readers for which this gate is the first of its output name wait for it.
    const uint32_t name = graph.outputName(g);
    if (driver(name) != g) continue;
    for (const uint32_t* r = graph.readersBegin(name); r != graph.readersEnd(name); ++r) {
      if (--waiting[*r] == 0) ready.push_back(*r);
    }
  }
}

}  // namespace mirewick
