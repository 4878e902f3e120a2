// One stuck-at fault as a SAT problem: the fault-free circuit over the fan-in of the outputs the
// fault can reach, a faulty copy of its fan-out cone, and the requirement that some output differ.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/fault/site_fault.h"
#include "engine/sim/program.h"

namespace mirewick {
class SatSolver;
}

namespace mirewick::engine {

enum class TestStatus : uint8_t { kDetected, kRedundant, kAborted };

/// "detected", "redundant" or "aborted", as reports name the status.
const char* StatusName(TestStatus status);

/// A test: one character per input of the program (`0`, `1`, or `-` where any value does).
struct TestCube {
  TestStatus status = TestStatus::kAborted;
  std::string inputs;
};

/// Builds and solves the SAT problem of one fault at a time over a compiled two-valued network.
/// Scratch arrays are kept between faults, so one encoder serves a whole fault list; an encoder
/// is used by one thread.
class FaultCnf {
 public:
  /// Throws CompileError when the program has values that are X whatever the inputs.
  explicit FaultCnf(const Program& program);

  /// Looks for a test of the fault. With `required`, a test must also agree with every specified
  /// position of it (so that several faults can share one pattern). A negative conflict limit means
  /// none. kRedundant means no test exists (or, with `required`, none agreeing with it).
  TestCube Generate(const SiteFault& fault, int64_t conflictLimit, const std::string* required = nullptr);

 private:
  bool MarkFanout(const SiteFault& fault);
  void MarkFanin(const SiteFault& fault);
  void AssignVariables(SatSolver& solver, const SiteFault& fault);
  int Read(NetLiteral literal, bool inFaultyCopy, uint32_t node, const SiteFault& fault) const;
  void EncodeNode(SatSolver& solver, uint32_t node, bool faultyCopy, const SiteFault& fault);
  void EncodeObservation(SatSolver& solver, const SiteFault& fault);
  void Relax(SatSolver& solver, const SiteFault& fault, int64_t conflictLimit, TestCube& test);

  const Program& program;
  uint32_t stamp = 0;
  // Per net: the stamp of the fault whose cone holds it, and its variables for that fault.
  std::vector<uint32_t> driverOf;  // per node net: its compiled node
  std::vector<uint32_t> inFanout;
  std::vector<uint32_t> inFanin;
  std::vector<uint8_t> isOutputNet;
  std::vector<int> active;  // per net of the current path encoding
  std::vector<int> good;
  std::vector<int> faulty;
  // Per compiled node, as of the current fault.
  std::vector<uint32_t> nodeInFanout;
  std::vector<uint32_t> nodeInFanin;
  std::vector<int> cubeLiterals;
  std::vector<uint32_t> fanoutNodes;  // compiled nodes of the fan-out cone, in order
  std::vector<uint32_t> faninNodes;   // compiled nodes the observed outputs depend on, in order
  std::vector<uint32_t> observed;     // output positions the fault can reach through nodes
  std::vector<uint32_t> pathNets;     // nets that may carry the fault's difference to an output
  std::vector<uint32_t> forcedNets;   // nets of outputs that show the stuck value outright
  std::vector<int> clause;
  std::vector<uint32_t> stack;
  int trueVariable = 0;
  int detectionAsked = 0;
};

}  // namespace mirewick::engine
