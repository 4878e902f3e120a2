/*
 * Turns graph literals into solver literals on demand. Each request goes through the replacement
 * table, encodes what is missing with an explicit stack and then reads the sign off the mapped
 * variable. The table of solver variables is kept between calls, so a gate's clauses are added
 * once.
 */
#include "engine/sat/aig_cnf.h"

#include <utility>

namespace mirewick {

namespace {

std::vector<AigLit> Identity(uint32_t count) {
  std::vector<AigLit> lits(count);
  for (uint32_t var = 0; var < count; ++var) lits[var] = AigLitOf(var);
  return lits;
}

}  // namespace

AigCnf::AigCnf(const Aig& source, SatSolver& target) : AigCnf(source, target, Identity(source.GetNodeCount())) {}

AigCnf::AigCnf(const Aig& source, SatSolver& target, std::vector<AigLit> replacements)
    : graph(source), solver(target), solverVar(source.GetNodeCount(), 0), replacement(std::move(replacements)) {
  // Node 0 is the constant: the unit clause pins its variable to false, so its complement reads
  // true.
  solverVar[0] = solver.NewVariable();
  solver.AddClause({-solverVar[0]});
}

int AigCnf::Literal(AigLit lit) {
  const AigLit equal = Representative(lit);
  if (solverVar[AigVar(equal)] == 0) Encode(AigVar(equal));
  return Mapped(equal);
}

// Depth first without recursion: a gate is encoded once both its (replaced) fan-ins are.
void AigCnf::Encode(uint32_t root) {
  stack.push_back(root);
  while (!stack.empty()) {
    const uint32_t var = stack.back();
    if (solverVar[var] != 0) {
      stack.pop_back();
      continue;
    }
    if (!graph.IsAnd(var)) {
      solverVar[var] = solver.NewVariable();
      stack.pop_back();
      continue;
    }
    const AigLit a = Representative(graph.GetFanin0(var));
    const AigLit b = Representative(graph.GetFanin1(var));
    const bool ready = solverVar[AigVar(a)] != 0 && solverVar[AigVar(b)] != 0;
    if (!ready) {
      // The gate stays on the stack below its fan-ins and is looked at again; a node pushed twice
      // is dropped by the check at the top.
      if (solverVar[AigVar(a)] == 0) stack.push_back(AigVar(a));
      if (solverVar[AigVar(b)] == 0) stack.push_back(AigVar(b));
      continue;
    }
    const int out = solver.NewVariable();
    solverVar[var] = out;
    const int x = Mapped(a);
    const int y = Mapped(b);
    solver.AddClause({-out, x});
    solver.AddClause({-out, y});
    solver.AddClause({out, -x, -y});
    stack.pop_back();
  }
}

}  // namespace mirewick
