// The SAT layer: incremental solving under assumptions, limits, and the clauses of AIG cones.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/aig/aig.h"
#include "engine/sat/aig_cnf.h"
#include "engine/sat/sat_solver.h"

namespace mirewick {
namespace {

// n + 1 pigeons in n holes: unsatisfiable, and hard enough that a small conflict limit stops it.
void AddPigeonHoles(SatSolver& solver, int holes) {
  // in[p][h] is the variable that puts pigeon p into hole h; 4 holes give 5 rows of 4 variables.
  std::vector<std::vector<int>> in(holes + 1, std::vector<int>(holes));
  for (auto& pigeon : in) {
    for (int& v : pigeon) v = solver.NewVariable();
    solver.AddClause(pigeon);
  }
  // Two pigeons never share a hole: one binary clause for each pair and hole, so 9 holes give 9 *
  // 45 = 405 of them.
  for (int h = 0; h < holes; ++h) {
    for (int p = 0; p <= holes; ++p) {
      for (int q = p + 1; q <= holes; ++q) solver.AddClause({-in[p][h], -in[q][h]});
    }
  }
}

TEST(SatSolver, SolvesIncrementallyUnderAssumptions) {
  SatSolver solver;
  const int a = solver.NewVariable();
  const int b = solver.NewVariable();
  // Together the two clauses force b: whichever value a takes, one of them is left with b alone.
  solver.AddClause({a, b});
  solver.AddClause({-a, b});
  ASSERT_EQ(solver.Solve(), SatResult::kSatisfiable);
  EXPECT_TRUE(solver.GetValue(b));
  EXPECT_FALSE(solver.GetValue(-b));
  // -b contradicts the clauses without any help from a, so -b has to be among the failed
  // assumptions.
  ASSERT_EQ(solver.Solve({-b, a}), SatResult::kUnsatisfiable);
  EXPECT_TRUE(solver.IsFailedAssumption(-b));
  // Assumptions hold for one call only.
  ASSERT_EQ(solver.Solve({a}), SatResult::kSatisfiable);
  EXPECT_TRUE(solver.GetValue(a));
  // A clause stays, unlike an assumption, and contradicts the forced b in every later call.
  solver.AddClause({-b});
  EXPECT_EQ(solver.Solve(), SatResult::kUnsatisfiable);
}

TEST(SatSolver, LimitsEndTheSearchUndecided) {
  SatSolver solver;
  AddPigeonHoles(solver, 9);
  EXPECT_EQ(solver.Solve({}, 50), SatResult::kUnknown);
  // The deadline has passed before the search starts, so this call ends undecided although it gets
  // no conflict limit.
  solver.SetDeadline(SatSolver::Clock::now());
  EXPECT_EQ(solver.Solve(), SatResult::kUnknown);

  SatSolver small;
  // With 5 pigeons in 4 holes the proof fits into the limit, so a limit that is not reached leaves
  // the answer decided.
  AddPigeonHoles(small, 4);
  EXPECT_EQ(small.Solve({}, 100000), SatResult::kUnsatisfiable);
}

TEST(AigCnf, ModelsAgreeWithTheGraphAndReplacementsHold) {
  Aig graph;
  std::vector<AigLit> lits;
  for (int i = 0; i < 6; ++i) lits.push_back(graph.AddInput());
  std::mt19937 random(3);
  for (int k = 0; k < 60; ++k) {
    // XOR with 0 or 1 complements the literal at random; operands come from the inputs and gates
    // made so far.
    const AigLit a = lits[random() % lits.size()] ^ (random() & 1);
    const AigLit b = lits[random() % lits.size()] ^ (random() & 1);
    lits.push_back(k % 3 == 0 ? graph.Xor(a, b) : graph.And(a, b));
  }
  SatSolver solver;
  AigCnf cnf(graph, solver);
  for (int round = 0; round < 20; ++round) {
    std::vector<bool> value(graph.GetNodeCount(), false);
    std::vector<int> assumptions;
    for (uint32_t i = 0; i < 6; ++i) {
      value[graph.GetInputs()[i]] = random() & 1;
      const int l = cnf.Literal(AigLitOf(graph.GetInputs()[i]));
      assumptions.push_back(value[graph.GetInputs()[i]] ? l : -l);
    }
    // Evaluates the gates in index order, which relies on both fan-ins having their values before
    // the gate is reached.
    for (uint32_t var = 1; var < graph.GetNodeCount(); ++var) {
      if (!graph.IsAnd(var)) continue;
      const auto get = [&value](AigLit l) { return value[AigVar(l)] != AigIsComplemented(l); };
      value[var] = get(graph.GetFanin0(var)) && get(graph.GetFanin1(var));
    }
    const AigLit probe = lits[6 + random() % 60];
    const int literal = cnf.Literal(probe);
    ASSERT_EQ(solver.Solve(assumptions), SatResult::kSatisfiable);
    const bool expected = value[AigVar(probe)] != AigIsComplemented(probe);
    EXPECT_EQ(solver.GetValue(literal), expected);
    // With the inputs fixed, the opposite value must be impossible: the clauses force the probe's
    // value and do not merely allow it.
    assumptions.push_back(expected ? -literal : literal);
    EXPECT_EQ(solver.Solve(assumptions), SatResult::kUnsatisfiable);
  }
  EXPECT_EQ(solver.Solve({cnf.Literal(kAigTrue)}), SatResult::kSatisfiable);
  EXPECT_EQ(solver.Solve({cnf.Literal(kAigFalse)}), SatResult::kUnsatisfiable);

  // A gate encoded after its fan-in was replaced reads the replacement.
  Aig small;
  const AigLit x = small.AddInput();
  const AigLit y = small.AddInput();
  const AigLit z = small.AddInput();
  const AigLit xy = small.And(x, y);
  const AigLit top = small.And(xy, z);
  SatSolver other;
  AigCnf replaced(small, other);
  // Replaced before top is encoded, so top reads as (not z) and z, which no assignment satisfies.
  // The cone below xy is then not needed, and x stays without an encoding.
  replaced.Replace(AigVar(xy), AigNot(z));
  EXPECT_EQ(other.Solve({replaced.Literal(top)}), SatResult::kUnsatisfiable);
  EXPECT_FALSE(replaced.IsEncoded(AigVar(x)));
}

}  // namespace
}  // namespace mirewick
