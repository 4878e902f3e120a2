#include "engine/atpg/fault_cnf.h"

#include <algorithm>

#include "engine/sat/sat_solver.h"

namespace mirewick::engine {

namespace {

// The cubes of one node output, as index ranges into the program's literals.
struct OutputCubes {
  uint32_t first;
  uint32_t last;
};

OutputCubes CubesOf(const Program& program, uint32_t net) {
  const uint32_t output = net - program.FirstNodeNet();
  return {program.cubeStart[output], program.cubeStart[output + 1]};
}

}  // namespace

const char* StatusName(TestStatus status) {
  switch (status) {
    case TestStatus::kDetected: return "detected";
    case TestStatus::kRedundant: return "redundant";
    case TestStatus::kAborted: break;
  }
  return "aborted";
}

FaultCnf::FaultCnf(const Program& compiled)
    : program(compiled),
      driverOf(compiled.netCount, UINT32_MAX),
      inFanout(compiled.netCount, 0),
      inFanin(compiled.netCount, 0),
      isOutputNet(compiled.netCount, 0),
      active(compiled.netCount, 0),
      good(compiled.netCount, 0),
      faulty(compiled.netCount, 0),
      nodeInFanout(compiled.NodeCount(), 0),
      nodeInFanin(compiled.NodeCount(), 0) {
  if (program.hasUnknowns) {
    throw CompileError("Test generation: the circuit has values that are X whatever its inputs "
                       "(don't-care rows, undriven or unknown constants)");
  }
  for (const uint32_t net : program.outputs) isOutputNet[net] = 1;
  for (uint32_t node = 0; node < program.NodeCount(); ++node) {
    for (uint32_t net = program.netStart[node]; net < program.netStart[node + 1]; ++net) {
      if (program.kind[net - program.FirstNodeNet()] != OutputKind::kOn &&
          program.kind[net - program.FirstNodeNet()] != OutputKind::kOff) {
        throw CompileError("Test generation: a node output is neither an ON- nor an OFF-set cover");
      }
      driverOf[net] = node;
    }
  }
}

// The nets whose value the fault can change, and the outputs among them; false when no output is
// reachable, which makes the fault untestable without any search.
bool FaultCnf::MarkFanout(const SiteFault& fault) {
  fanoutNodes.clear();
  observed.clear();
  stack.clear();
  const auto enterNode = [&](uint32_t node) {
    if (nodeInFanout[node] == stamp) return;
    nodeInFanout[node] = stamp;
    fanoutNodes.push_back(node);
    for (uint32_t net = program.netStart[node]; net < program.netStart[node + 1]; ++net) {
      inFanout[net] = stamp;
      stack.push_back(net);
    }
  };
  forcedNets.clear();
  // A primary output of the faulty signal shows the stuck value whatever the branch; so does a
  // flip-flop's pseudo-output that the fault's branch names.
  if (fault.forcedNet != SiteFault::kNoNet) forcedNets.push_back(fault.forcedNet);
  if (fault.reader == SiteFault::kStem) {
    inFanout[fault.net] = stamp;
    stack.push_back(fault.net);
  } else if (fault.reader < program.NodeCount()) {
    enterNode(fault.reader);
  } else if (fault.reader != SiteFault::kNoReader) {
    forcedNets.push_back(fault.net);
  }
  while (!stack.empty()) {
    const uint32_t net = stack.back();
    stack.pop_back();
    for (uint32_t r = program.readerStart[net]; r < program.readerStart[net + 1]; ++r) enterNode(program.readers[r]);
  }
  // Compiled nodes are numbered in topological order.
  std::sort(fanoutNodes.begin(), fanoutNodes.end());
  for (uint32_t o = 0; o < program.outputs.size(); ++o) {
    if (inFanout[program.outputs[o]] == stamp) observed.push_back(o);
  }
  return !observed.empty() || !forcedNets.empty();
}

// Every node the observed outputs depend on, in the fault-free circuit.
void FaultCnf::MarkFanin(const SiteFault& fault) {
  faninNodes.clear();
  stack.clear();
  const auto enterNet = [&](uint32_t net) {
    if (inFanin[net] == stamp) return;
    inFanin[net] = stamp;
    stack.push_back(net);
  };
  for (const uint32_t o : observed) enterNet(program.outputs[o]);
  for (const uint32_t net : forcedNets) enterNet(net);
  enterNet(fault.net);
  while (!stack.empty()) {
    const uint32_t net = stack.back();
    stack.pop_back();
    const uint32_t node = driverOf[net];
    if (node == UINT32_MAX || nodeInFanin[node] == stamp) continue;
    nodeInFanin[node] = stamp;
    faninNodes.push_back(node);
    for (uint32_t out = program.netStart[node]; out < program.netStart[node + 1]; ++out) {
      inFanin[out] = stamp;
      const OutputCubes cubes = CubesOf(program, out);
      for (uint32_t l = program.literalStart[cubes.first]; l < program.literalStart[cubes.last]; ++l) {
        enterNet(NetOf(program.literals[l]));
      }
    }
  }
  std::sort(faninNodes.begin(), faninNodes.end());
}

void FaultCnf::AssignVariables(SatSolver& solver, const SiteFault& fault) {
  for (uint32_t net = 0; net < program.inputCount; ++net) {
    if (inFanin[net] == stamp) good[net] = solver.NewVariable();
  }
  for (const uint32_t node : faninNodes) {
    for (uint32_t net = program.netStart[node]; net < program.netStart[node + 1]; ++net) good[net] = solver.NewVariable();
  }
  for (const uint32_t node : fanoutNodes) {
    if (nodeInFanin[node] != stamp) continue;
    for (uint32_t net = program.netStart[node]; net < program.netStart[node + 1]; ++net) faulty[net] = solver.NewVariable();
  }
  // The constant nets are read through the true variable; a stem fault fixes the faulty net.
  good[program.Stuck0()] = -trueVariable;
  good[program.Stuck1()] = trueVariable;
  if (fault.reader == SiteFault::kStem) faulty[fault.net] = fault.stuckAt ? trueVariable : -trueVariable;
}

int FaultCnf::Read(NetLiteral literal, bool inFaultyCopy, uint32_t node, const SiteFault& fault) const {
  const uint32_t net = NetOf(literal);
  int variable;
  if (inFaultyCopy && node == fault.reader && net == fault.net) {
    variable = fault.stuckAt ? trueVariable : -trueVariable;
  } else if (inFaultyCopy && inFanout[net] == stamp) {
    variable = faulty[net];
  } else {
    variable = good[net];
  }
  return IsComplemented(literal) ? -variable : variable;
}

// Tseitin form of each output of the node: s <-> OR of cubes, s the output (ON-set) or its
// complement (OFF-set); a cube of one literal is that literal.
void FaultCnf::EncodeNode(SatSolver& solver, uint32_t node, bool faultyCopy, const SiteFault& fault) {
  for (uint32_t net = program.netStart[node]; net < program.netStart[node + 1]; ++net) {
    const int output = faultyCopy ? faulty[net] : good[net];
    const int sum = program.kind[net - program.FirstNodeNet()] == OutputKind::kOn ? output : -output;
    const OutputCubes cubes = CubesOf(program, net);
    clause.assign(1, -sum);
    for (uint32_t c = cubes.first; c < cubes.last; ++c) {
      cubeLiterals.clear();
      for (uint32_t l = program.literalStart[c]; l < program.literalStart[c + 1]; ++l) {
        cubeLiterals.push_back(Read(program.literals[l], faultyCopy, node, fault));
      }
      int cube;
      if (cubeLiterals.empty()) {
        cube = trueVariable;
      } else if (cubeLiterals.size() == 1) {
        cube = cubeLiterals.front();
      } else {
        cube = solver.NewVariable();
        std::vector<int> all;
        all.reserve(cubeLiterals.size() + 1);
        all.push_back(cube);
        for (const int literal : cubeLiterals) {
          solver.AddClause({-cube, literal});
          all.push_back(-literal);
        }
        solver.AddClause(all);
      }
      solver.AddClause({-cube, sum});
      clause.push_back(cube);
    }
    solver.AddClause(clause);
  }
}

// Some output shows the fault. Besides the outputs the fault replaces outright, that takes a path
// of nets from the site to an output, each carrying a difference between the two copies and each
// but the last continued by a reader's output: said this way, the solver sees the structure that
// a proof of redundancy needs, instead of only a difference at the far end.
void FaultCnf::EncodeObservation(SatSolver& solver, const SiteFault& fault) {
  const auto relevant = [this](uint32_t node) { return nodeInFanout[node] == stamp && nodeInFanin[node] == stamp; };
  pathNets.clear();
  if (fault.reader == SiteFault::kStem) pathNets.push_back(fault.net);
  for (const uint32_t node : fanoutNodes) {
    if (!relevant(node)) continue;
    for (uint32_t net = program.netStart[node]; net < program.netStart[node + 1]; ++net) pathNets.push_back(net);
  }
  for (const uint32_t net : pathNets) active[net] = solver.NewVariable();
  for (const uint32_t net : pathNets) {
    solver.AddClause({-active[net], good[net], faulty[net]});
    solver.AddClause({-active[net], -good[net], -faulty[net]});
    if (isOutputNet[net]) continue;
    clause.assign(1, -active[net]);
    for (uint32_t r = program.readerStart[net]; r < program.readerStart[net + 1]; ++r) {
      const uint32_t reader = program.readers[r];
      if (!relevant(reader)) continue;
      for (uint32_t out = program.netStart[reader]; out < program.netStart[reader + 1]; ++out) clause.push_back(active[out]);
    }
    solver.AddClause(clause);
  }
  clause.clear();
  clause.push_back(-detectionAsked);
  for (const uint32_t net : forcedNets) clause.push_back(fault.stuckAt ? -good[net] : good[net]);
  if (fault.reader == SiteFault::kStem) {
    clause.push_back(active[fault.net]);
  } else if (fault.reader < program.NodeCount() && relevant(fault.reader)) {
    for (uint32_t out = program.netStart[fault.reader]; out < program.netStart[fault.reader + 1]; ++out) {
      clause.push_back(active[out]);
    }
  }
  solver.AddClause(clause);
}

TestCube FaultCnf::Generate(const SiteFault& fault, int64_t conflictLimit, const std::string* required) {
  ++stamp;
  TestCube test;
  if (!MarkFanout(fault)) {
    test.status = TestStatus::kRedundant;
    return test;
  }
  MarkFanin(fault);
  SatSolver solver;
  trueVariable = solver.NewVariable();
  solver.AddClause({trueVariable});
  AssignVariables(solver, fault);
  for (const uint32_t node : faninNodes) EncodeNode(solver, node, false, fault);
  // A faulty node that reaches no observed output cannot matter (and reads nets without variables).
  for (const uint32_t node : fanoutNodes) {
    if (nodeInFanin[node] == stamp) EncodeNode(solver, node, true, fault);
  }
  // Every difference the nodes carry starts at an excited site, where the fault-free value is the
  // opposite of the stuck one; said outright, it spares the solver the search. An output the fault
  // replaces may show another net, whose difference needs no excitation.
  // Detection is asked for under an assumption, so that the same clauses can later show which
  // inputs of a test force it.
  detectionAsked = solver.NewVariable();
  if (fault.forcedNet == SiteFault::kNoNet || fault.forcedNet == fault.net) {
    solver.AddClause({-detectionAsked, fault.stuckAt ? -good[fault.net] : good[fault.net]});
  }
  EncodeObservation(solver, fault);

  std::vector<int> assumptions{detectionAsked};
  if (required) {
    for (uint32_t input = 0; input < program.inputCount; ++input) {
      const char value = (*required)[input];
      if (value == '-' || inFanin[input] != stamp) continue;
      assumptions.push_back(value == '1' ? good[input] : -good[input]);
    }
  }
  switch (solver.Solve(assumptions, conflictLimit)) {
    case SatResult::kUnsatisfiable:
      test.status = TestStatus::kRedundant;
      return test;
    case SatResult::kUnknown:
      test.status = TestStatus::kAborted;
      return test;
    case SatResult::kSatisfiable:
      break;
  }
  test.status = TestStatus::kDetected;
  test.inputs.assign(program.inputCount, '-');
  for (uint32_t input = 0; input < program.inputCount; ++input) {
    if (inFanin[input] == stamp) test.inputs[input] = solver.GetValue(good[input]) ? '1' : '0';
  }
  Relax(solver, fault, conflictLimit, test);
  return test;
}

// The solver's model sets every input of the cone; most of them do not matter. Asking for a
// completion of the test under which every observed output agrees in the two copies must fail,
// and the inputs that the refutation uses are a test on their own: the others are left open,
// so that further faults can share the pattern.
void FaultCnf::Relax(SatSolver& solver, const SiteFault& fault, int64_t conflictLimit, TestCube& test) {
  const int agree = solver.NewVariable();
  for (const uint32_t o : observed) {
    const uint32_t net = program.outputs[o];
    solver.AddClause({-agree, -good[net], faulty[net]});
    solver.AddClause({-agree, good[net], -faulty[net]});
  }
  for (const uint32_t net : forcedNets) solver.AddClause({-agree, fault.stuckAt ? good[net] : -good[net]});
  std::vector<int> assumptions{agree};
  for (uint32_t input = 0; input < program.inputCount; ++input) {
    if (test.inputs[input] != '-') assumptions.push_back(test.inputs[input] == '1' ? good[input] : -good[input]);
  }
  if (solver.Solve(assumptions, conflictLimit) != SatResult::kUnsatisfiable) return;
  for (uint32_t input = 0; input < program.inputCount; ++input) {
    if (test.inputs[input] == '-') continue;
    if (!solver.IsFailedAssumption(test.inputs[input] == '1' ? good[input] : -good[input])) test.inputs[input] = '-';
  }
}

}  // namespace mirewick::engine
