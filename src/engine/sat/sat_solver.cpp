/*
 * Wraps an incremental CaDiCaL solver behind a hidden state struct. Clauses and assumptions go in
 * as signed integers, a search runs under an optional conflict limit and deadline, and the model
 * or the failed assumptions are read back from the same solver afterwards. The deadline is kept in
 * the terminator, which both the solver's polls and the start of a solve consult.
 */
#include "engine/sat/sat_solver.h"

#include <cadical.hpp>

#include <algorithm>
#include <climits>

namespace mirewick {

namespace {

// CaDiCaL polls this during search; a deadline of the zero time point means none.
class DeadlineTerminator : public CaDiCaL::Terminator {
 public:
  bool terminate() override {
    if (deadline == SatSolver::Clock::time_point()) return false;
    // The clock is read every few hundred polls: polls are frequent and the clock is not free.
    if (++polls % 256 != 0) return expired;
    expired = SatSolver::Clock::now() >= deadline;
    return expired;
  }
  SatSolver::Clock::time_point deadline;
  uint32_t polls = 0;
  bool expired = false;
};

}  // namespace

struct SatSolver::State {
  CaDiCaL::Solver solver;
  DeadlineTerminator terminator;
};

SatSolver::SatSolver(bool plain) : state(std::make_unique<State>()) {
  if (plain) state->solver.configure("plain");
  // The solver reports some findings on standard output, which belongs to the caller.
  state->solver.set("quiet", 1);
  state->solver.connect_terminator(&state->terminator);
}

SatSolver::~SatSolver() {
  // A moved-from object holds no state, so there is nothing to disconnect.
  if (state) state->solver.disconnect_terminator();
}

SatSolver::SatSolver(SatSolver&&) noexcept = default;
SatSolver& SatSolver::operator=(SatSolver&&) noexcept = default;

void SatSolver::AddClause(std::initializer_list<int> literals) {
  for (int literal : literals) state->solver.add(literal);
  state->solver.add(0);
}

void SatSolver::AddClause(const std::vector<int>& literals) {
  for (int literal : literals) state->solver.add(literal);
  state->solver.add(0);
}

void SatSolver::SetDeadline(Clock::time_point deadline) {
  state->terminator.deadline = deadline;
  // Between clock reads a poll answers with this flag, so a leftover true would stop the next
  // search early.
  state->terminator.expired = false;
}

SatResult SatSolver::Solve(const std::vector<int>& assumptions, int64_t conflictLimit) {
  const Clock::time_point deadline = state->terminator.deadline;
  if (deadline != Clock::time_point() && (state->terminator.expired || Clock::now() >= deadline)) {
    state->terminator.expired = true;
    return SatResult::kUnknown;
  }
  for (int literal : assumptions) state->solver.assume(literal);
  // CaDiCaL takes the limit as an int, so larger values are clamped instead of wrapping.
  if (conflictLimit >= 0) state->solver.limit("conflicts", static_cast<int>(std::min<int64_t>(conflictLimit, INT_MAX)));
  const int result = state->solver.solve();
  // CaDiCaL returns 10 for satisfiable and 20 for unsatisfiable; anything else is an undecided
  // stop.
  if (result == 10) return SatResult::kSatisfiable;
  if (result == 20) return SatResult::kUnsatisfiable;
  return SatResult::kUnknown;
}

bool SatSolver::GetValue(int literal) const {
  const int variable = literal < 0 ? -literal : literal;
  // With 5 variables known to the solver, literal 7 gives false and -7 gives true.
  if (variable > state->solver.vars()) return literal < 0;
  return state->solver.val(literal) > 0;
}

bool SatSolver::IsFailedAssumption(int literal) const { return state->solver.failed(literal); }

}  // namespace mirewick
