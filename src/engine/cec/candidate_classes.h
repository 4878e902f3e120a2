// Candidate equivalence classes of AIG variables: variables whose simulated values agree (up to
// complement) on every pattern so far share a class; new patterns only split classes.
#pragma once

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/aig/aig.h"

namespace mirewick {

class CandidateClasses {
 public:
  static constexpr uint32_t kNoClass = UINT32_MAX;

  /// Classes of the variables marked in `considered` (the constant always is one), from random
  /// simulation rounds of `words` words each, until a round splits almost nothing.
  CandidateClasses(const Aig& graph, const std::vector<bool>& considered, uint64_t seed);

  /// Splits the classes by the sources' values in `sources` (one word per source, in the graph's
  /// source order): counterexamples of refuted candidates.
  void Refine(const std::vector<uint64_t>& sources);

  /// The class of a variable, kNoClass when no other variable shares its values.
  uint32_t ClassOf(uint32_t var) const { return classOf[var]; }
  uint32_t GetClassCount() const { return classCount; }
  /// Whether the variable's values are the complement of its class's normal form. Two variables
  /// of one class are equal when their phases agree and complements when they differ.
  bool Phase(uint32_t var) const { return phase[var]; }
  /// The simulated values of every variable in the last round (for the output pairs).
  const std::vector<uint64_t>& Values() const { return values; }
  uint32_t Words() const { return lastWords; }
  const std::vector<uint64_t>& SourceWords() const { return lastSources; }

 private:
  // Folds the last simulation into the keys; returns the number of classes afterwards.
  uint32_t Absorb(uint32_t words, bool first);
  uint32_t Classify();

  const Aig& graph;
  std::vector<uint32_t> members;  // the considered variables, ascending
  std::vector<uint64_t> key;      // hash of every normalized value so far, by variable
  std::vector<bool> phase;
  std::vector<uint32_t> classOf;
  uint32_t classCount = 0;
  std::vector<uint64_t> values;
  // Classify's table and scratch, kept between calls.
  std::vector<uint64_t> slotKey;
  std::vector<uint32_t> slotClass;
  std::vector<uint32_t> count;
  std::vector<uint32_t> provisional;
  std::vector<uint32_t> size;  // members by class
  // Refine's scratch.
  std::vector<uint32_t> leader;
  std::vector<uint32_t> moved;
  std::unordered_map<uint64_t, uint32_t> split;
  std::vector<uint64_t> lastSources;
  uint32_t lastWords = 0;
};

}  // namespace mirewick
