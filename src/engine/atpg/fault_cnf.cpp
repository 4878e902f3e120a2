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

FaultCnf::FaultCnf(const Program& compiled, std::size_t largeConeNodes)
    : program(compiled),
      largeCone(largeConeNodes),
      driverOf(compiled.netCount, UINT32_MAX),
      inFanout(compiled.netCount, 0),
      inFanin(compiled.netCount, 0),
      reachOrder(compiled.netCount, 0),
      isOutputNet(compiled.netCount, 0),
      good(compiled.netCount, 0),
      faulty(compiled.netCount, 0),
      active(compiled.netCount, 0),
      goodCube(compiled.literalStart.size(), 0),
      faultyCube(compiled.literalStart.size(), 0),
      encoded(compiled.NodeCount(), 0),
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
  uint32_t reached = 0;
  const auto enterNode = [&](uint32_t node) {
    if (nodeInFanout[node] == stamp) return;
    nodeInFanout[node] = stamp;
    fanoutNodes.push_back(node);
    for (uint32_t net = program.netStart[node]; net < program.netStart[node + 1]; ++net) {
      inFanout[net] = stamp;
      reachOrder[net] = reached++;
      stack.push_back(net);
    }
  };
  forcedNets.clear();
  // A primary output of the faulty signal shows the stuck value whatever the branch; so does a
  // flip-flop's pseudo-output that the fault's branch names.
  if (fault.forcedNet != SiteFault::kNoNet) forcedNets.push_back(fault.forcedNet);
  if (fault.reader == SiteFault::kStem) {
    inFanout[fault.net] = stamp;
    reachOrder[fault.net] = reached++;
    stack.push_back(fault.net);
  } else if (fault.reader < program.NodeCount()) {
    enterNode(fault.reader);
  } else if (fault.reader != SiteFault::kNoReader) {
    forcedNets.push_back(fault.net);
  }
  // Breadth first, so that the order nets are reached in is their distance from the site.
  for (std::size_t next = 0; next < stack.size(); ++next) {
    const uint32_t net = stack[next];
    for (uint32_t r = program.readerStart[net]; r < program.readerStart[net + 1]; ++r) enterNode(program.readers[r]);
  }
  // Compiled nodes are numbered in topological order.
  std::sort(fanoutNodes.begin(), fanoutNodes.end());
  for (uint32_t o = 0; o < program.outputs.size(); ++o) {
    if (inFanout[program.outputs[o]] == stamp) observed.push_back(o);
  }
  std::stable_sort(observed.begin(), observed.end(), [this](uint32_t a, uint32_t b) {
    return reachOrder[program.outputs[a]] < reachOrder[program.outputs[b]];
  });
  return !observed.empty() || !forcedNets.empty();
}

// Every node the observed outputs depend on, in the fault-free circuit.
void FaultCnf::MarkFanin(const SiteFault& fault) {
  ++faninStamp;
  faninNodes.clear();
  stack.clear();
  const auto enterNet = [&](uint32_t net) {
    if (inFanin[net] == faninStamp) return;
    inFanin[net] = faninStamp;
    stack.push_back(net);
  };
  for (const uint32_t o : observed) enterNet(program.outputs[o]);
  for (const uint32_t net : forcedNets) enterNet(net);
  enterNet(fault.net);
  while (!stack.empty()) {
    const uint32_t net = stack.back();
    stack.pop_back();
    const uint32_t node = driverOf[net];
    if (node == UINT32_MAX || nodeInFanin[node] == faninStamp) continue;
    nodeInFanin[node] = faninStamp;
    faninNodes.push_back(node);
    for (uint32_t out = program.netStart[node]; out < program.netStart[node + 1]; ++out) {
      inFanin[out] = faninStamp;
      const OutputCubes cubes = CubesOf(program, out);
      for (uint32_t l = program.literalStart[cubes.first]; l < program.literalStart[cubes.last]; ++l) {
        enterNet(NetOf(program.literals[l]));
      }
    }
  }
  std::sort(faninNodes.begin(), faninNodes.end());
}

FaultCnf::~FaultCnf() = default;

// Each fault adds a few variables that stay fixed after it, so a long fault list starts over now
// and then. And a solver that holds much more than the current fault's cone makes every call pay
// for the rest (its phases and its models span every variable): past a small size, a solver
// starts over when it has this many times more variables than the cone has nodes.
constexpr uint32_t kFaultsPerSolver = 4096;
constexpr int kSmallSolver = 1 << 15;
constexpr uint64_t kSolverPerCone = 16;
// A fault of a large cone is first asked to show at the kNearOutputs nearest outputs alone, then
// at kWiderOutputs times more, and so on: a test is often found in a small cone, and the cones
// grow fast enough that a redundant fault pays little more than its one proof over all outputs.
constexpr std::size_t kNearOutputs = 1;
constexpr std::size_t kWiderOutputs = 16;

void FaultCnf::Restart() {
  solver = std::make_unique<SatSolver>();
  faultsSolved = 0;
  for (std::vector<int>* variables : {&good, &faulty, &active, &goodCube, &faultyCube}) {
    std::fill(variables->begin(), variables->end(), 0);
  }
  std::fill(encoded.begin(), encoded.end(), 0);
  trueVariable = solver->NewVariable();
  solver->AddClause({trueVariable});
  // The constant nets are read through the true variable.
  good[program.Stuck0()] = -trueVariable;
  good[program.Stuck1()] = trueVariable;
}

int FaultCnf::GoodVariable(uint32_t net) {
  if (good[net] == 0) good[net] = solver->NewVariable();
  return good[net];
}

// A stem fault fixes the faulty net.
int FaultCnf::FaultyLiteral(uint32_t net, const SiteFault& fault) const {
  if (fault.reader == SiteFault::kStem && net == fault.net)
    return fault.stuckAt ? trueVariable : -trueVariable;
  return faulty[net];
}

int FaultCnf::Read(NetLiteral literal, bool inFaultyCopy, uint32_t node, const SiteFault& fault) const {
  const uint32_t net = NetOf(literal);
  int variable;
  if (inFaultyCopy && node == fault.reader && net == fault.net) {
    variable = fault.stuckAt ? trueVariable : -trueVariable;
  } else if (inFaultyCopy && inFanout[net] == stamp) {
    variable = FaultyLiteral(net, fault);
  } else {
    variable = good[net];
  }
  return IsComplemented(literal) ? -variable : variable;
}

// Adds `clause`; a clause of the faulty copy holds only while the current fault is enabled.
void FaultCnf::Add(bool guarded) {
  if (guarded) clause.push_back(-enabled);
  solver->AddClause(clause);
}

// Tseitin form of each output of the node: s <-> OR of cubes, s the output (ON-set) or its
// complement (OFF-set); a cube of one literal is that literal.
void FaultCnf::EncodeNode(uint32_t node, bool faultyCopy, const SiteFault& fault) {
  std::vector<int>& outputs = faultyCopy ? faulty : good;
  std::vector<int>& cubes = faultyCopy ? faultyCube : goodCube;
  for (uint32_t net = program.netStart[node]; net < program.netStart[node + 1]; ++net) {
    if (outputs[net] == 0) outputs[net] = solver->NewVariable();
    const int sum = program.kind[net - program.FirstNodeNet()] == OutputKind::kOn ? outputs[net]
                                                                                  : -outputs[net];
    const OutputCubes range = CubesOf(program, net);
    sumClause.assign(1, -sum);
    for (uint32_t c = range.first; c < range.last; ++c) {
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
        if (cubes[c] == 0) cubes[c] = solver->NewVariable();
        cube = cubes[c];
        for (const int literal : cubeLiterals) {
          clause.assign({-cube, literal});
          Add(faultyCopy);
        }
        clause.assign(1, cube);
        for (const int literal : cubeLiterals) clause.push_back(-literal);
        Add(faultyCopy);
      }
      clause.assign({-cube, sum});
      Add(faultyCopy);
      sumClause.push_back(cube);
    }
    clause = sumClause;
    Add(faultyCopy);
  }
}

// Some output shows the fault. Besides the outputs the fault replaces outright, that takes a path
// of nets from the site to an output, each carrying a difference between the two copies and each
// but the last continued by a reader's output: said this way, the solver sees the structure that
// a proof of redundancy needs, instead of only a difference at the far end.
void FaultCnf::EncodeObservation(const SiteFault& fault) {
  const auto relevant = [this](uint32_t node) { return nodeInFanout[node] == stamp && nodeInFanin[node] == faninStamp; };
  pathNets.clear();
  if (fault.reader == SiteFault::kStem) pathNets.push_back(fault.net);
  for (const uint32_t node : fanoutNodes) {
    if (!relevant(node)) continue;
    for (uint32_t net = program.netStart[node]; net < program.netStart[node + 1]; ++net) pathNets.push_back(net);
  }
  for (const uint32_t net : pathNets) {
    if (active[net] == 0) active[net] = solver->NewVariable();
  }
  for (const uint32_t net : pathNets) {
    const int faultyValue = FaultyLiteral(net, fault);
    clause.assign({-active[net], good[net], faultyValue});
    Add(true);
    clause.assign({-active[net], -good[net], -faultyValue});
    Add(true);
    if (isOutputNet[net]) continue;
    clause.assign(1, -active[net]);
    for (uint32_t r = program.readerStart[net]; r < program.readerStart[net + 1]; ++r) {
      const uint32_t reader = program.readers[r];
      if (!relevant(reader)) continue;
      for (uint32_t out = program.netStart[reader]; out < program.netStart[reader + 1]; ++out) clause.push_back(active[out]);
    }
    Add(true);
  }
  clause.assign(1, -detectionAsked);
  for (const uint32_t net : forcedNets) clause.push_back(fault.stuckAt ? -good[net] : good[net]);
  if (fault.reader == SiteFault::kStem) {
    clause.push_back(active[fault.net]);
  } else if (fault.reader < program.NodeCount() && relevant(fault.reader)) {
    for (uint32_t out = program.netStart[fault.reader]; out < program.netStart[fault.reader + 1]; ++out) {
      clause.push_back(active[out]);
    }
  }
  Add(true);
}

TestCube FaultCnf::Generate(const SiteFault& fault, int64_t conflictLimit) {
  ++stamp;
  if (!MarkFanout(fault)) return {TestStatus::kRedundant, {}};
  MarkFanin(fault);
  // A test that shows the fault at its nearest outputs is found in their cone, often a fraction
  // of a large fan-in of all the outputs it reaches, which makes the search slow; only a search
  // over every output proves the fault redundant.
  if (faninNodes.size() > largeCone && observed.size() > kNearOutputs) {
    allObserved.assign(observed.begin(), observed.end());
    for (std::size_t near = kNearOutputs; near < allObserved.size(); near *= kWiderOutputs) {
      observed.assign(allObserved.begin(), allObserved.begin() + near);
      MarkFanin(fault);
      TestCube test = Solve(fault, conflictLimit);
      if (test.status == TestStatus::kDetected) return test;
    }
    observed.swap(allObserved);
    MarkFanin(fault);
  }
  return Solve(fault, conflictLimit);
}

// Over the cone that MarkFanin marked last.
TestCube FaultCnf::Solve(const SiteFault& fault, int64_t conflictLimit) {
  TestCube test;
  const uint64_t cone = faninNodes.size() + fanoutNodes.size();
  if (!solver || faultsSolved == kFaultsPerSolver ||
      (solver->GetVariableCount() > kSmallSolver &&
       static_cast<uint64_t>(solver->GetVariableCount()) > kSolverPerCone * cone)) {
    Restart();
  }
  ++faultsSolved;
  for (uint32_t net = 0; net < program.inputCount; ++net) {
    if (inFanin[net] == faninStamp) GoodVariable(net);
  }
  for (const uint32_t node : faninNodes) {
    if (encoded[node] != 0) continue;
    encoded[node] = 1;
    EncodeNode(node, false, fault);
  }
  // A faulty node that reaches no observed output cannot matter (and reads nets without variables).
  enabled = solver->NewVariable();
  for (const uint32_t node : fanoutNodes) {
    if (nodeInFanin[node] == faninStamp) EncodeNode(node, true, fault);
  }
  // Every difference the nodes carry starts at an excited site, where the fault-free value is the
  // opposite of the stuck one; said outright, it spares the solver the search. An output the fault
  // replaces may show another net, whose difference needs no excitation.
  // Detection is asked for under an assumption, so that the same clauses can later show which
  // inputs of a test force it.
  detectionAsked = solver->NewVariable();
  if (fault.forcedNet == SiteFault::kNoNet || fault.forcedNet == fault.net) {
    clause.assign({-detectionAsked, fault.stuckAt ? -good[fault.net] : good[fault.net]});
    Add(true);
  }
  EncodeObservation(fault);

  const SatResult result = solver->Solve({enabled, detectionAsked}, conflictLimit);
  if (result == SatResult::kSatisfiable) {
    test.status = TestStatus::kDetected;
    test.inputs.assign(program.inputCount, '-');
    for (uint32_t input = 0; input < program.inputCount; ++input) {
      if (inFanin[input] == faninStamp) test.inputs[input] = solver->GetValue(good[input]) ? '1' : '0';
    }
    Relax(fault, conflictLimit, test);
  } else {
    test.status =
        result == SatResult::kUnsatisfiable ? TestStatus::kRedundant : TestStatus::kAborted;
  }
  // The fault's clauses are satisfied from now on, and the solver drops them.
  solver->AddClause({-enabled});
  solver->AddClause({-detectionAsked});
  return test;
}

// The solver's model sets every input of the cone; most of them do not matter. Asking for a
// completion of the test under which every observed output agrees in the two copies must fail,
// and the inputs that the refutation uses are a test on their own: the others are left open,
// so that further faults can share the pattern.
void FaultCnf::Relax(const SiteFault& fault, int64_t conflictLimit, TestCube& test) {
  const int agree = solver->NewVariable();
  for (const uint32_t o : observed) {
    const uint32_t net = program.outputs[o];
    const int faultyValue = FaultyLiteral(net, fault);
    clause.assign({-agree, -good[net], faultyValue});
    Add(true);
    clause.assign({-agree, good[net], -faultyValue});
    Add(true);
  }
  for (const uint32_t net : forcedNets) {
    clause.assign({-agree, fault.stuckAt ? good[net] : -good[net]});
    Add(true);
  }
  std::vector<int> assumptions{enabled, agree};
  for (uint32_t input = 0; input < program.inputCount; ++input) {
    if (test.inputs[input] != '-') assumptions.push_back(test.inputs[input] == '1' ? good[input] : -good[input]);
  }
  if (solver->Solve(assumptions, conflictLimit) == SatResult::kUnsatisfiable) {
    for (uint32_t input = 0; input < program.inputCount; ++input) {
      if (test.inputs[input] == '-') continue;
      if (!solver->IsFailedAssumption(test.inputs[input] == '1' ? good[input] : -good[input]))
        test.inputs[input] = '-';
    }
  }
  solver->AddClause({-agree});
}

}  // namespace mirewick::engine
