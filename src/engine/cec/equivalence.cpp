/*
 * Decides whether two networks agree by compiling each to a graph, joining both in one miter and
 * handing that to the sweep under the caller's limits. The options are turned into limits first,
 * so a bad timeout throws before either network is compiled. Bad input ends in an exception, while
 * running out of time or conflicts ends in an undecided result. A difference is reported only
 * after it has been replayed on the networks themselves.
 */
#include "engine/cec/equivalence.h"

#include <chrono>
#include <cmath>

#include "common/exceptions.h"
#include "engine/aig/network_aig.h"
#include "engine/cec/miter.h"
#include "engine/cec/sweep.h"
#include "network/network.h"

namespace mirewick {

namespace {

const std::string kOperation = "CheckEquivalence: ";

// Two empty circuits would give a miter without pairs, which the sweep calls equivalent.
// Flip-flops alone are enough, since their next states are compared.
void CheckHasSomethingToCompare(const AigCircuit& circuit, const char* which) {
  if (circuit.outputs.empty() && circuit.latches.empty()) {
    throw RuntimeException(kOperation + "the " + which + " network has no outputs and no flip-flops");
  }
}

SweepLimits LimitsOf(const CecOptions& options, SatSolver::Clock::time_point start) {
  SweepLimits limits;
  if (options.timeoutSeconds) {
    const double seconds = *options.timeoutSeconds;
    // Infinity passes the first test, so the second is needed; NaN fails both.
    if (!(seconds > 0) || !std::isfinite(seconds)) throw RuntimeException(kOperation + "the timeout must be a positive number of seconds");
    limits.deadline = start + std::chrono::duration_cast<SatSolver::Clock::duration>(std::chrono::duration<double>(seconds));
  }
  limits.conflictLimit = options.conflictLimit;
  limits.threads = options.threads == 0 ? 1 : options.threads;
  limits.seed = options.seed;
  return limits;
}

}  // namespace

CecResult CheckEquivalence(const Network& first, const Network& second, const CecOptions& options) {
  // The clock is read before the graphs are built, so building them uses up part of the timeout.
  const SweepLimits limits = LimitsOf(options, SatSolver::Clock::now());
  const AigCircuit a = BuildAig(first);
  const AigCircuit b = BuildAig(second);
  CheckHasSomethingToCompare(a, "first");
  CheckHasSomethingToCompare(b, "second");
  const Miter miter = BuildMiter(a, b, options.byPosition);
  return ReportVerdict(first, second, miter, DecideMiter(miter, limits));
}

CecResult ReportVerdict(const Network& first, const Network& second, const Miter& miter, const MiterVerdict& verdict) {
  CecResult result;
  // Copied ahead of the switch so that every verdict carries the counts, undecided ones included.
  result.satCalls = verdict.satCalls;
  result.mergedNodes = verdict.merged;
  switch (verdict.kind) {
    case MiterVerdict::Kind::kEquivalent:
      result.verdict = CecVerdict::kEquivalent;
      return result;
    case MiterVerdict::Kind::kUndecided:
      result.verdict = CecVerdict::kUndecided;
      result.reason = verdict.reason;
      return result;
    case MiterVerdict::Kind::kNotEquivalent:
      break;
  }
  if (!ConfirmCounterexample(first, second, miter, verdict.pair, verdict.sources)) {
    result.verdict = CecVerdict::kUndecided;
    result.reason = "a counterexample was refuted by simulating the networks (an internal error)";
    return result;
  }
  result.verdict = CecVerdict::kNotEquivalent;
  result.output = miter.pairs[verdict.pair].name;
  // Names and values run in parallel in miter order: the first network's inputs, then its
  // flip-flops.
  for (size_t i = 0; i < miter.sourceNames.size(); ++i) {
    result.counterexample.emplace_back(miter.sourceNames[i], verdict.sources[i]);
  }
  return result;
}

}  // namespace mirewick
