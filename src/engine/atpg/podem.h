// A structural test search for one stuck-at fault at a time (PODEM): decisions are made on
// inputs only, each followed by three-valued implication of the fault-free and the faulty
// circuit, and each objective is traced back through X values to an input. It is fast where a
// test is easy to find and proves nothing: a fault it gives up on goes to the SAT formulation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/atpg/fault_cnf.h"
#include "engine/fault/site_fault.h"
#include "engine/sim/program.h"

namespace mirewick::engine {

/// One search state over a compiled two-valued network (ON- and OFF-set covers only, no value X
/// whatever the inputs: what FaultCnf accepts). Values persist between searches and every search
/// undoes its own, so a search costs what it touches; one object is used by one thread.
class Podem {
 public:
  explicit Podem(const Program& program);

  /// Fixes the specified positions of `cube` (`0`, `1`, `-` per input) for the searches that
  /// follow, on top of what is fixed already, until Release(). A position fixed already keeps
  /// its value.
  void Fix(const std::string& cube);
  void Release();

  /// Looks for a test of the fault that agrees with the fixed inputs, within `backtrackLimit`
  /// backtracks: kDetected with the test (the fixed positions included, `-` where the search set
  /// nothing), else kAborted, whether the search gave up or ran out of choices.
  TestCube Generate(const SiteFault& fault, uint32_t backtrackLimit);

 private:
  static constexpr uint8_t kX = 2;
  struct Change {
    uint32_t net;
    uint8_t good;
    uint8_t faulty;
  };
  struct Decision {
    uint32_t input;
    uint8_t value;
    bool flipped;
    std::size_t mark;  // trail length before the decision
  };
  enum class Step : uint8_t { kDetected, kConflict, kObjective };
  // A value wanted on an open net of one copy.
  struct Objective {
    uint32_t net = 0;
    uint8_t value = 0;
    bool faultyCopy = false;
  };

  void Evaluate(uint32_t net, uint32_t stuckNet, uint8_t& goodValue, uint8_t& faultyValue) const;
  void Set(uint32_t net, uint8_t goodValue, uint8_t faultyValue);
  void Schedule(uint32_t node);
  void Imply();
  void Assign(uint32_t input, uint8_t value);
  void UndoTo(std::size_t mark);
  bool Differs(uint32_t net) const;
  bool CarriesDifference(uint32_t node, uint32_t net) const;
  Step Next(Objective& objective);
  bool ForcedObjective(Objective& objective) const;
  bool PropagationObjective(uint32_t node, Objective& objective) const;
  bool ReachesOutput(uint32_t node);
  uint32_t Backtrace(const Objective& objective, uint8_t& value) const;

  const Program& program;
  std::vector<uint32_t> driverOf;  // by node net: its compiled node
  std::vector<uint8_t> isOutput;   // by net
  std::vector<uint32_t> distance;  // by net: the fewest nodes between it and an output
  std::vector<uint32_t> level;     // by net: the most nodes between an input and it
  std::vector<uint8_t> good;       // by net: 0, 1 or kX
  std::vector<uint8_t> faulty;
  std::vector<uint8_t> scheduled;  // by node: waiting for implication
  std::vector<uint32_t> seen;      // by node: the epoch it was last looked at as a frontier
  std::vector<uint32_t> walked;    // by net: the epoch an X path search last passed it
  std::vector<std::vector<uint32_t>> waiting;  // by level: nodes waiting for implication
  uint32_t lowest = UINT32_MAX;                // the levels that have some
  uint32_t highest = 0;
  bool injecting = false;  // values may change from known to known
  std::vector<Change> trail;
  std::vector<Decision> decisions;
  std::vector<uint32_t> frontier;
  std::vector<uint32_t> stack;
  uint32_t epoch = 0;
  // The fault of the current search.
  SiteFault fault;
  uint8_t stuck = 0;
  std::size_t searchMark = 0;          // trail length before it
  uint32_t stemNet = UINT32_MAX;       // the net that reads the stuck value in every reader
  uint32_t overrideNode = UINT32_MAX;  // else the node that alone reads it
  std::vector<uint32_t> forced;        // outputs that show the stuck value outright
  bool detected = false;
};

}  // namespace mirewick::engine
