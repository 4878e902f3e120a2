// How the network analyses see the inputs of the nodes: the kinds of signal that levelling,
// simulation and delay propagation tell apart, read from the compiled view.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "network/network_view.h"
#include "pla/pla.h"

namespace mirewick {

enum class Source {
  kUndefined,     // no signal has the name
  kPrimaryInput,  // `net` is its first place in the input list (InputCount() for a lost one)
  kConstant,      // an internal signal without driver, or driven by a constant cover
  kLatchOutput,   // an internal signal driven by a flip-flop
  kDriven,        // driven by any other node
  kUndriven,      // a primary output that nothing drives
};

// What the covers say about their nodes, asked of each node once per analysis: the covers are read
// live, since their rows and flags may be edited without the view noticing.
class CoverFacts {
 public:
  explicit CoverFacts(const NetworkView& compiled) : view(compiled), facts(compiled.NodeCount(), 0) {}

  // Constant, from the cover the caller already holds: the readers that come later find it known.
  bool IsConstant(uint32_t node, const PLA& pla) {
    uint8_t& known = facts[node];
    if (known == 0) known = kKnown | (pla.isConstant() ? kConstant : 0) | (pla.isDFF() ? kLatch : 0);
    return (known & kConstant) != 0;
  }
  bool IsConstant(uint32_t node) { return (Facts(node) & kConstant) != 0; }
  bool IsLatch(uint32_t node) { return (Facts(node) & kLatch) != 0; }

  // The kind of signal a fan-in entry of the view reads, as the name queries would answer it.
  Source Classify(uint32_t entry) {
    if (NetworkView::IsNet(entry)) {
      if (view.IsInputNet(entry)) return Source::kPrimaryInput;
      if (view.IsOutputSignal(entry)) return Source::kDriven;
      const uint32_t driver = view.DriverOf(entry);
      if (IsConstant(driver)) return Source::kConstant;
      return IsLatch(driver) ? Source::kLatchOutput : Source::kDriven;
    }
    switch (entry) {
      case NetworkView::kUndriven:
        return Source::kConstant;
      case NetworkView::kUndrivenOutput:
        return Source::kUndriven;
      case NetworkView::kLostInput:
        return Source::kPrimaryInput;
      default:
        return Source::kUndefined;
    }
  }

 private:
  static constexpr uint8_t kKnown = 1;
  static constexpr uint8_t kConstant = 2;
  static constexpr uint8_t kLatch = 4;

  uint8_t Facts(uint32_t node) {
    uint8_t& known = facts[node];
    if (known == 0) IsConstant(node, view.NodeAt(node).GetPLA());
    return known;
  }

  const NetworkView& view;
  std::vector<uint8_t> facts;
};

// The input list position a primary-input entry stands for: a signal flagged as an input whose name
// left the list reads the position past the list's end, as a lookup of its name would.
inline uint32_t InputPosition(const NetworkView& view, uint32_t entry) {
  return NetworkView::IsNet(entry) ? entry : view.InputCount();
}

// A primary output that no node drives has no level, value or arrival that a reader could take;
// the analyses refuse it by name rather than guess one.
[[noreturn]] inline void ThrowUndriven(const char* operation, const std::string& name) {
  throw RuntimeException(std::string(operation) + ": Signal without driver: " + name);
}

}  // namespace mirewick
