// The SAT layer of the engines: one incremental solver (CaDiCaL behind it) with assumptions,
// conflict limits and a deadline. Literals are DIMACS integers: variable v is v, its negation -v.
#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace mirewick {

enum class SatResult { kSatisfiable, kUnsatisfiable, kUnknown };

class SatSolver {
 public:
  using Clock = std::chrono::steady_clock;

  /// `plain` turns off the solver's own pre- and inprocessing, which costs more than it saves on
  /// the many small queries of equivalence checking and test generation.
  explicit SatSolver(bool plain = true);
  ~SatSolver();
  SatSolver(SatSolver&&) noexcept;
  SatSolver& operator=(SatSolver&&) noexcept;
  SatSolver(const SatSolver&) = delete;
  SatSolver& operator=(const SatSolver&) = delete;

  /// A fresh variable (1, 2, ...).
  int NewVariable() { return ++variables; }
  int GetVariableCount() const { return variables; }

  void AddClause(std::initializer_list<int> literals);
  void AddClause(const std::vector<int>& literals);

  /// Solves under the assumptions, which hold for this call only. A conflict limit below zero
  /// means none; the deadline, when set, ends a call that runs past it. kUnknown when a limit
  /// ended the search.
  SatResult Solve(const std::vector<int>& assumptions = {}, int64_t conflictLimit = -1);
  void SetDeadline(Clock::time_point deadline);

  /// After kSatisfiable: the literal's value in the model (a variable the clauses never mention
  /// is false).
  bool GetValue(int literal) const;
  /// After kUnsatisfiable: whether the assumption took part in the refutation.
  bool IsFailedAssumption(int literal) const;

 private:
  struct State;
  std::unique_ptr<State> state;
  int variables = 0;
};

}  // namespace mirewick
