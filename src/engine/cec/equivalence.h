// Combinational equivalence checking of two networks: the library's entry point.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mirewick {

class Network;
struct Miter;
struct MiterVerdict;

struct CecOptions {
  /// Match primary inputs and outputs by their position instead of their name (flip-flops are
  /// always matched by name).
  bool byPosition = false;
  /// Seconds of wall time; none: no limit. Must be positive.
  std::optional<double> timeoutSeconds;
  /// The largest conflict limit of one SAT query; below zero: none.
  int64_t conflictLimit = -1;
  /// Threads for independent output groups; the verdict does not depend on it.
  uint32_t threads = 1;
  uint64_t seed = 1;
};

enum class CecVerdict { kEquivalent, kNotEquivalent, kUndecided };

struct CecResult {
  CecVerdict verdict = CecVerdict::kUndecided;
  /// Not equivalent: the primary output (or flip-flop, for its next state) of the first network
  /// that differs, and a value for every input of the first network by name, then for every
  /// flip-flop output, that makes it differ. Both networks were simulated with Network::Simulate
  /// on it before it was reported.
  std::string output;
  std::vector<std::pair<std::string, bool>> counterexample;
  /// Undecided: why.
  std::string reason;
  uint32_t satCalls = 0;
  uint32_t mergedNodes = 0;
};

/// Decides whether two networks compute the same outputs. Flip-flops are cut: their outputs are
/// inputs and their inputs outputs of the check, matched by name, so two sequential networks with
/// the same state encoding are compared combinationally. Neither network is changed.
/// @throws RuntimeException for a network that cannot be compiled (a loop, a signal without a
/// driver, a node without a function), one with neither outputs nor flip-flops, ports without a
/// partner (listed), or a timeout that is not positive.
CecResult CheckEquivalence(const Network& first, const Network& second, const CecOptions& options = CecOptions());

/// Turns the verdict of a miter of the two networks into a result; a counterexample that does not
/// make the networks' own simulations differ becomes an undecided result instead.
CecResult ReportVerdict(const Network& first, const Network& second, const Miter& miter, const MiterVerdict& verdict);

/// Whether the source values (miter order) make the pair's outputs differ in Network::Simulate of
/// both networks.
bool ConfirmCounterexample(const Network& first, const Network& second, const Miter& miter, uint32_t pair,
                           const std::vector<bool>& sources);

}  // namespace mirewick
