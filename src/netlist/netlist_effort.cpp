// Logical-effort estimate of the gate-level netlist.
#include <cstdint>
#include <cstddef>
#include <vector>

#include "common/exceptions.h"
#include "netlist/blif.h"
#include "netlist/detail/gate_labels.h"

namespace mirewick {

namespace {

constexpr uint32_t kNone = UINT32_MAX;

// What the estimate keeps of a gate, in one place: gates are settled in an order that the memory
// cannot follow, and each visit should cost one fetch, not one per array. Only the count of inputs
// a gate still waits for lives apart: every connection counts it down, and a small array of counts
// stays in the cache where the whole states would not.
struct GateState {
  double arrival = 0.0;
  double load = 0.0;
  double parasitic = 0.0;
  uint32_t effort = 0;   // truncated, as loads add it
  int32_t stages = 0;
  bool known = false;    // whether the gate type has an effort; noted, not thrown, until needed
  bool annotated = false;
  bool passesOn = false;  // whether the gate is the first driver of its output name

  void Take(const SoPLA& gate) {
    try {
      effort = static_cast<uint32_t>(gate.getGateG());
      parasitic = gate.getGateP();
      known = true;
    } catch (const RuntimeException&) {
      known = false;
    }
  }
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
  const NetlistView& view = GetView();
  const uint32_t n = view.GateCount();
  // Each gate's effort is read once, in list order; the gates lie wherever they were allocated.
  constexpr uint32_t kAhead = 8;
  std::vector<GateState> state(n);
  for (uint32_t g = 0; g < n; ++g) {
    if (g + kAhead < n) __builtin_prefetch(&view.GateAt(g + kAhead));
    state[g].Take(view.GateAt(g));
  }
  const detail::GateLabels levels = detail::LevelLabels(view, false);

  // What the gates read, settled once in gate order, so that a gate finds its inputs in one place.
  // Per input: the first gate driving its name (as FindGate finds it) and the load of the name,
  // or -1 when a reader of the name has no effort, which fails as GetLoad does once it is needed.
  const auto firstDriver = [&](uint32_t id) {
    return view.DriversBegin(id) == view.DriversEnd(id) ? kNone : *view.DriversBegin(id);
  };
  std::vector<uint32_t> nameLoad(view.NameCount(), 0);
  std::vector<uint32_t> unknownReader(view.NameCount(), kNone);
  for (uint32_t g = 0; g < n; ++g) {
    for (const uint32_t* pin = view.PinsBegin(g); pin != view.PinsEnd(g); ++pin) {
      if (state[g].known) {
        nameLoad[*pin] += state[g].effort;
      } else if (unknownReader[*pin] == kNone) {
        unknownReader[*pin] = g;
      }
    }
  }
  // Per gate: the inputs whose driver has not passed a stage on yet; kNone once settled.
  std::vector<uint32_t> waiting(n, 0);
  std::vector<int64_t> pinLoad(view.PinCount());
  std::vector<uint32_t> pinDriver(view.PinCount());
  for (uint32_t g = 0; g < n; ++g) {
    for (uint32_t p = view.FirstPin(g); p < view.FirstPin(g + 1); ++p) {
      const uint32_t read = view.PinName(p);
      pinLoad[p] = unknownReader[read] == kNone ? int64_t{nameLoad[read]} : -1;
      pinDriver[p] = firstDriver(read);
      waiting[g] += pinDriver[p] != kNone;
    }
    state[g].passesOn = firstDriver(view.OutputName(g)) == g;
  }

  // Readers made ready are settled at once, depth first, while their driver is still at hand.
  std::vector<uint32_t> released;
  const auto settle = [&](uint32_t g) {
    GateState& gate = state[g];
    for (uint32_t p = view.FirstPin(g); p < view.FirstPin(g + 1); ++p) {
      if (pinLoad[p] < 0) view.GateAt(unknownReader[view.PinName(p)]).getGateG();  // throws its own message
      const double l = static_cast<double>(pinLoad[p]);
      if (!gate.known) view.GateAt(g).getGateP();  // throws the gate's own message
      if (l + gate.parasitic > gate.arrival) {
        gate.arrival = l + gate.parasitic;
        gate.load = l;
        gate.stages = pinDriver[p] == kNone ? 1 : state[pinDriver[p]].stages + 1;
        gate.annotated = true;
      }
    }
    waiting[g] = kNone;
    if (gate.arrival == 0.0 || !gate.passesOn) return;  // passes nothing on
    const uint32_t output = view.OutputName(g);
    for (const uint32_t* r = view.ReadersBegin(output); r != view.ReadersEnd(output); ++r) {
      if (--waiting[*r] == 0) released.push_back(*r);
    }
  };
  // Every result is stored in one last walk, the levels with them.
  const auto storeAll = [&] {
    for (uint32_t g = 0; g < n; ++g) {
      if (g + kAhead < n) {
        __builtin_prefetch(&view.GateAt(g + kAhead).netLevel, 1);
        __builtin_prefetch(&view.GateAt(g + kAhead).netParasitic, 1);
      }
      SoPLA& gate = view.GateAt(g);
      gate.netLevel = static_cast<uint32_t>(levels.value[g]);
      gate.netArrival = state[g].arrival;
      if (!state[g].annotated) continue;
      gate.netLoad = state[g].load;
      gate.netStages = state[g].stages;
      gate.netParasitic = state[g].parasitic;
    }
  };
  // A gate without an effort stops the estimate; the gates annotated before it keep their stages.
  try {
    for (uint32_t g = 0; g < n; ++g) {
      if (waiting[g] != 0) continue;  // waits, or was settled when released
      settle(g);
      while (!released.empty()) {
        const uint32_t r = released.back();
        released.pop_back();
        settle(r);
      }
    }
  } catch (const RuntimeException&) {
    storeAll();
    throw;
  }
  storeAll();
}

}  // namespace mirewick
