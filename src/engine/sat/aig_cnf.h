// The clauses of an and-inverter graph, given to a solver one cone at a time as queries need them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/aig/aig.h"
#include "engine/sat/sat_solver.h"

namespace mirewick {

/// Each AND variable gets a solver variable and its three clauses the first time a query reaches
/// it; a source gets a variable and no clauses. A variable may be replaced by a literal it is
/// known to equal (an older one): gates encoded afterwards read that literal instead, so that
/// proven equivalences shrink every later cone.
class AigCnf {
 public:
  AigCnf(const Aig& graph, SatSolver& solver);
  /// Starts with the replacements given, a literal per variable.
  AigCnf(const Aig& graph, SatSolver& solver, std::vector<AigLit> replacements);

  /// The solver literal of an AIG literal, encoding its cone first where needed.
  int Literal(AigLit lit);
  /// Whether the variable has a solver variable already.
  bool IsEncoded(uint32_t var) const { return solverVar[var] != 0; }
  /// Gates encoded from now on read `equal` where they read `var`.
  void Replace(uint32_t var, AigLit equal) { replacement[var] = equal; }

 private:
  void Encode(uint32_t var);
  AigLit Representative(AigLit lit) const {
    return AigNotIf(replacement[AigVar(lit)], AigIsComplemented(lit));
  }
  int Mapped(AigLit lit) const {
    const int v = solverVar[AigVar(lit)];
    return AigIsComplemented(lit) ? -v : v;
  }

  const Aig& graph;
  SatSolver& solver;
  std::vector<int> solverVar;       // 0: not encoded
  std::vector<AigLit> replacement;  // the literal each variable stands for; itself by default
  std::vector<uint32_t> stack;
};

}  // namespace mirewick
