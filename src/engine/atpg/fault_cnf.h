// One stuck-at fault as a SAT problem: the fault-free circuit over the fan-in of the outputs the
// fault can reach, a faulty copy of its fan-out cone, and the requirement that some output differ.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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
/// One solver serves a whole fault list: the fault-free circuit is encoded once, as far as the
/// faults' cones reach, and each fault's faulty copy is added under a literal of its own that is
/// retired when the fault is done, so that the solver keeps what it learnt of the fault-free
/// circuit. An encoder is used by one thread.
class FaultCnf {
 public:
  /// A fault whose outputs depend on more nodes than this is searched for at its nearest outputs
  /// first, where a test is cheaper to find; below it, the one search over all its outputs costs
  /// less than the tries.
  static constexpr std::size_t kLargeCone = 4096;

  /// Throws CompileError when the program has values that are X whatever the inputs.
  explicit FaultCnf(const Program& program, std::size_t largeConeNodes = kLargeCone);
  ~FaultCnf();

  /// Looks for a test of the fault. A negative conflict limit means none. kRedundant means no test
  /// exists.
  TestCube Generate(const SiteFault& fault, int64_t conflictLimit);

 private:
  TestCube Solve(const SiteFault& fault, int64_t conflictLimit);
  bool MarkFanout(const SiteFault& fault);
  void MarkFanin(const SiteFault& fault);
  void Restart();
  int GoodVariable(uint32_t net);
  int FaultyLiteral(uint32_t net, const SiteFault& fault) const;
  int Read(NetLiteral literal, bool inFaultyCopy, uint32_t node, const SiteFault& fault) const;
  void Add(bool guarded);
  void EncodeNode(uint32_t node, bool faultyCopy, const SiteFault& fault);
  void EncodeObservation(const SiteFault& fault);
  void Relax(const SiteFault& fault, int64_t conflictLimit, TestCube& test);

  const Program& program;
  const std::size_t largeCone;
  std::unique_ptr<SatSolver> solver;
  uint32_t faultsSolved = 0;  // since the solver was made
  uint32_t stamp = 0;       // per fault
  uint32_t faninStamp = 0;  // per formulation: one fault may have several
  // Per net: the stamp of the fault whose cone holds it, and the order the fault's search reached
  // it in.
  std::vector<uint32_t> driverOf;  // per node net: its compiled node
  std::vector<uint32_t> inFanout;
  std::vector<uint32_t> inFanin;
  std::vector<uint32_t> reachOrder;
  std::vector<uint8_t> isOutputNet;
  // Solver variables, 0 until first needed: per net its fault-free value (kept), its value in the
  // faulty copy and whether it carries the difference (both reused by every fault); per cube of
  // more than one literal the same for its value.
  std::vector<int> good;
  std::vector<int> faulty;
  std::vector<int> active;
  std::vector<int> goodCube;
  std::vector<int> faultyCube;
  std::vector<uint8_t> encoded;  // per compiled node: its fault-free clauses are in the solver
  // Per compiled node, as of the current fault.
  std::vector<uint32_t> nodeInFanout;
  std::vector<uint32_t> nodeInFanin;
  std::vector<int> cubeLiterals;
  std::vector<uint32_t> fanoutNodes;  // compiled nodes of the fan-out cone, in order
  std::vector<uint32_t> faninNodes;   // compiled nodes the observed outputs depend on, in order
  std::vector<uint32_t> observed;     // output positions the fault can reach through nodes, nearest first
  std::vector<uint32_t> allObserved;
  std::vector<uint32_t> pathNets;     // nets that may carry the fault's difference to an output
  std::vector<uint32_t> forcedNets;   // nets of outputs that show the stuck value outright
  std::vector<int> clause;
  std::vector<int> sumClause;
  std::vector<uint32_t> stack;
  int trueVariable = 0;
  int enabled = 0;  // the current fault's clauses hold only under it
  int detectionAsked = 0;
};

}  // namespace mirewick::engine
