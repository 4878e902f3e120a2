// Levels, depth and delay of the gate-level netlist.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/exceptions.h"
#include "netlist/blif.h"
#include "netlist/detail/gate_labels.h"

namespace mirewick {

namespace {

using detail::GateLabels;

double Largest(const GateLabels& labels, double floor) {
  double largest = floor;
  for (uint32_t g = 0; g < labels.value.size(); ++g) {
    if (labels.labelled[g]) largest = std::max(largest, labels.value[g]);
  }
  return largest;
}

bool AnyGate(SoPLA&) { return true; }
bool HasSeveralInputs(SoPLA& gate) { return gate.getInputs() >= 2; }
bool WasReached(SoPLA& gate) { return gate.netLevel != 0; }

// Levels: a gate reading a primary input starts at 1, a reader sits one above its drivers.
GateLabels Levels(const NetlistView& view, const std::string& operation, bool (*eligible)(SoPLA&)) {
  GateLabels labels(view.GateCount());
  for (uint32_t g = 0; g < view.GateCount(); ++g) {
    labels.eligible[g] = eligible(view.GateAt(g));
    if (view.ReadsPrimaryInput(g)) {
      labels.value[g] = 1.0;
      labels.labelled[g] = 1;
    }
  }
  detail::Relax(view, labels, operation, [](uint32_t) { return 1.0; });
  return labels;
}

// The literals of a cube: its inputs that are not don't-care.
uint32_t LiteralCount(const Cube& cube) { return cube.getSize() - static_cast<uint32_t>(cube.getDCCount()); }

// Levels of a balanced tree of k-input gates joining `width` signals, counting the inverting
// stage each level costs: 2 * ceil((width - 1) / (k - 1)) - 1.
uint32_t TreeDepth(uint32_t width, uint32_t k) {
  // With one input per gate nothing can be joined: no depth describes it.
  if (k == 1) throw RuntimeException("Blif::GetGateDepth: a fan-in bound of 1 cannot join inputs");
  return static_cast<uint32_t>(2.0 * std::ceil(static_cast<double>(width - 1) / static_cast<double>(k - 1)) - 1.0);
}

uint32_t GateDepth(const SoPLA& gate, uint32_t k, bool skipTrivial) {
  if (skipTrivial && gate.isTrivial()) return 0;
  const uint32_t m = gate.getCubeCount();
  const uint32_t n = gate.getInputs();
  if (k == 0) return (m == 1 || m == n) ? 1 : 2;
  uint32_t andPart = 0;
  if (m != n) {
    for (const Cube& cube : gate.getCubes()) {
      const uint32_t literals = LiteralCount(cube);
      if (literals > 1) andPart = std::max(andPart, TreeDepth(literals, k));
    }
  }
  const uint32_t orPart = m < 2 ? 0 : TreeDepth(m, k);
  return andPart + orPart;
}

}  // namespace

GateLabels detail::LevelLabels(const NetlistView& view, bool skipSingle) {
  return Levels(view, "Blif::GetLevels", skipSingle ? HasSeveralInputs : AnyGate);
}

uint32_t Blif::GetLevels(bool skipSingle) {
  const NetlistView& view = GetView();
  const GateLabels labels = detail::LevelLabels(view, skipSingle);
  for (uint32_t g = 0; g < view.GateCount(); ++g) view.GateAt(g).netLevel = static_cast<uint32_t>(labels.value[g]);
  return static_cast<uint32_t>(Largest(labels, 1.0));
}

uint32_t Blif::GetReachedLevels() {
  const NetlistView& view = GetView();
  const GateLabels labels = Levels(view, "Blif::GetReachedLevels", WasReached);
  for (uint32_t g = 0; g < view.GateCount(); ++g) view.GateAt(g).netLevel2 = static_cast<uint32_t>(labels.value[g]);
  return static_cast<uint32_t>(Largest(labels, 1.0));
}

uint32_t Blif::GetGateDepth(GatePos gate, uint32_t k, bool skipTrivial) const {
  return GateDepth(*gate, k, skipTrivial);
}

uint32_t Blif::GetDepth(uint32_t k, bool skipTrivial) {
  const NetlistView& view = GetView();
  GateLabels labels(view.GateCount());
  for (uint32_t g = 0; g < view.GateCount(); ++g) {
    if (!view.ReadsPrimaryInput(g)) continue;
    labels.value[g] = GateDepth(view.GateAt(g), k, skipTrivial);
    labels.labelled[g] = 1;
  }
  detail::Relax(view, labels, "Blif::GetDepth",
                [&](uint32_t g) { return static_cast<double>(GateDepth(view.GateAt(g), k, skipTrivial)); });
  for (uint32_t g = 0; g < view.GateCount(); ++g) {
    view.GateAt(g).netLevel = labels.labelled[g] ? static_cast<uint32_t>(labels.value[g]) : UINT32_MAX;
  }
  return static_cast<uint32_t>(Largest(labels, 0.0));
}

// An arrival time of 0 means "none": a gate that reads a primary input through a delay of 0 passes
// nothing on, as its readers cannot tell it from an unreached gate.
double Blif::GetDelay(bool skipSingle) {
  const NetlistView& view = GetView();
  GateLabels labels(view.GateCount());
  for (uint32_t g = 0; g < view.GateCount(); ++g) {
    labels.eligible[g] = !skipSingle || view.GateAt(g).getInputs() >= 2;
    if (!view.ReadsPrimaryInput(g)) continue;
    labels.value[g] = view.GateAt(g).getDelay();
    labels.labelled[g] = labels.value[g] != 0.0;
  }
  detail::Relax(view, labels, "Blif::GetDelay", [&](uint32_t g) { return view.GateAt(g).getDelay(); });
  for (uint32_t g = 0; g < view.GateCount(); ++g) view.GateAt(g).netArrival = labels.value[g];
  return Largest(labels, 0.0);
}

}  // namespace mirewick
