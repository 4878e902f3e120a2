// Bit-parallel evaluation of a compiled network: 64 patterns a word, kBlockWords words a pass,
// two-valued (one bit per value) or three-valued (a value bit and an X bit).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/sim/input_words.h"
#include "engine/sim/pattern_set.h"
#include "engine/sim/program.h"

namespace mirewick::engine {

/// Words evaluated per pass over the network: 512 patterns, one cache line per net and value bit.
constexpr uint32_t kBlockWords = 8;

/// Holds the values of every net for one block of patterns. Two-valued evaluation needs a program
/// without fixed unknowns and patterns without X; three-valued evaluation takes any, and gives each
/// node output what `Network::Simulate` gives it, the order of a cover's inputs included (a cube
/// is X when the first of its inputs that decides it is X).
class BlockSimulator {
 public:
  BlockSimulator(const Program& program, bool threeValued);

  /// Evaluates the patterns of words first .. first + kBlockWords - 1 of the set; words past its
  /// end read as 0s.
  void Run(const PatternSet& patterns, uint64_t first);
  /// The same over words in the caller's memory, which hold no X.
  void Run(const InputWords& words, uint64_t first);
  /// Throws what Run throws for patterns it cannot take, so that a caller can refuse them before
  /// it hands the runs to other threads.
  void CheckPatterns(const PatternSet& patterns) const;

  bool IsThreeValued() const { return threeValued; }
  /// The patterns of the last block that the set has, a bit per pattern.
  const uint64_t* Valid() const { return valid; }
  /// Every net's words, net after net (two-valued: kBlockWords per net).
  const std::vector<uint64_t>& Data() const { return data; }
  /// kBlockWords words per net; a value that is X reads 0 in Values and 1 in Unknowns.
  const uint64_t* Values(uint32_t net) const { return data.data() + std::size_t{net} * stride; }
  const uint64_t* Unknowns(uint32_t net) const { return Values(net) + kBlockWords; }

 private:
  uint64_t* MutableValues(uint32_t net) { return data.data() + std::size_t{net} * stride; }
  void CheckWidth(uint32_t width) const;
  // Copies the block's input words (their X words cleared) and marks the patterns the set has.
  void LoadInputs(const InputWords& words, uint64_t first);
  void Evaluate();

  const Program& program;
  const bool threeValued;
  const uint32_t stride;
  std::vector<uint64_t> data;
  uint64_t valid[kBlockWords] = {};  // the patterns of the block that the set has
};

/// The outputs (Program::outputs) over a whole pattern set, words output after output.
struct SimulationResult {
  uint32_t outputCount = 0;
  uint64_t patternCount = 0;
  uint64_t wordCount = 0;
  std::vector<uint64_t> values;
  std::vector<uint64_t> unknowns;  // empty for two-valued results

  /// 0, 1 or 2 (X).
  int Get(uint64_t pattern, uint32_t output) const;
};

SimulationResult SimulateTwoValued(const Program& program, const PatternSet& patterns);
SimulationResult SimulateTwoValued(const Program& program, const InputWords& words);
SimulationResult SimulateThreeValued(const Program& program, const PatternSet& patterns);

}  // namespace mirewick::engine
