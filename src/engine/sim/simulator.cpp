/*
 * Evaluates a compiled network over blocks of 64-pattern words and collects its outputs for a
 * whole set. A BlockSimulator keeps the words of every net in one array: the constructor writes
 * the constant nets once, then each Run loads the input nets and computes the node outputs in net
 * order. SimulateAll steps one such simulator through the set and copies the output nets into the
 * result before the next block overwrites them. X words exist only in three-valued mode, right
 * after a net's value words.
 */
#include "engine/sim/simulator.h"

#include <algorithm>

#include "common/exceptions.h"
#include "engine/sim/output_kernels.h"

namespace mirewick::engine {

using detail::W;

BlockSimulator::BlockSimulator(const Program& compiled, bool threeValuedLogic)
    : program(compiled), threeValued(threeValuedLogic), stride(threeValuedLogic ? 2 * W : W),
      data(std::size_t{compiled.netCount} * stride, 0) {
  if (!threeValued && program.hasUnknowns) {
    throw RuntimeException(
        "Simulation engine: the network has values that are X whatever its inputs (don't-care rows, "
        "constants without value or undriven signals); simulate it three-valued");
  }
  // An X is stored as value bits 0 and X bits 1. In two-valued mode a net has only W words, so
  // writing X words there would run into the next net.
  const auto fill = [this](uint32_t net, int value) {
    uint64_t* words = MutableValues(net);
    std::fill(words, words + W, value == 1 ? ~uint64_t{0} : 0);
    if (threeValued) std::fill(words + W, words + 2 * W, value == 2 ? ~uint64_t{0} : 0);
  };
  // Loading and evaluation write only nets below Stuck0(), so these constants are set once and
  // last through every later run.
  fill(program.Stuck0(), 0);
  fill(program.Stuck1(), 1);
  for (uint32_t net = program.FirstUnknownNet(); net < program.netCount; ++net) fill(net, 2);
}

// The input count includes the flip-flop outputs of a full-scan program: 3 primary inputs and 2
// flip-flops need patterns of width 5.
void BlockSimulator::CheckWidth(uint32_t width) const {
  if (width != program.inputCount) {
    throw RuntimeException("Simulation engine: " + std::to_string(width) + " values per pattern for " +
                           std::to_string(program.inputCount) + " inputs");
  }
}

void BlockSimulator::CheckPatterns(const PatternSet& patterns) const {
  if (!threeValued && patterns.HasUnknowns()) {
    throw RuntimeException("Simulation engine: the patterns hold X, which two-valued simulation cannot take");
  }
  CheckWidth(patterns.Width());
}

void BlockSimulator::Run(const PatternSet& patterns, uint64_t first) {
  CheckPatterns(patterns);
  LoadInputs(patterns.ValueWords(), first);
  // LoadInputs has just cleared the X words, so the set's X bits must be copied after it and
  // before Evaluate. With 10 words and first = 8, two words are copied and the other six stay 0.
  if (threeValued && patterns.HasUnknowns()) {
    const uint64_t available = patterns.WordCount() > first ? patterns.WordCount() - first : 0;
    const uint32_t used = static_cast<uint32_t>(std::min<uint64_t>(W, available));
    for (uint32_t i = 0; i < program.inputCount; ++i) {
      uint64_t* unknown = MutableValues(i) + W;
      for (uint32_t w = 0; w < used; ++w) unknown[w] = patterns.Unknowns(i, first + w);
    }
  }
  Evaluate();
}

void BlockSimulator::Run(const InputWords& words, uint64_t first) {
  LoadInputs(words, first);
  Evaluate();
}

void BlockSimulator::LoadInputs(const InputWords& words, uint64_t first) {
  CheckWidth(words.width);
  // The comparison comes first because the unsigned difference would wrap when the block starts
  // past the end of the set.
  const uint64_t available = words.WordCount() > first ? words.WordCount() - first : 0;
  const uint32_t used = static_cast<uint32_t>(std::min<uint64_t>(W, available));
  for (uint32_t i = 0; i < program.inputCount; ++i) {
    uint64_t* value = MutableValues(i);
    for (uint32_t w = 0; w < W; ++w) value[w] = w < used ? words.At(i, first + w) : 0;
    if (threeValued) std::fill(value + W, value + 2 * W, 0);
  }
  // Patterns past the end of the set take part in the evaluation but not in its checks.
  for (uint32_t w = 0; w < W; ++w) {
    const uint64_t pattern = (first + w) * 64;
    // With 130 patterns and first = 0, words 0 and 1 are full, word 2 starts at pattern 128 and
    // gets (1 << 2) - 1 = 3, and the rest get 0. A full word has its own case because shifting a
    // 64-bit value by 64 is undefined.
    valid[w] = pattern >= words.count ? 0
               : words.count - pattern >= 64 ? ~uint64_t{0}
                                             : (uint64_t{1} << (words.count - pattern)) - 1;
  }
}

void BlockSimulator::Evaluate() {
  uint64_t* const base = data.data();
  const uint32_t first = program.FirstNodeNet();
  const uint32_t end = program.netStart.back();
  if (!threeValued) {
    const auto words = [base](uint32_t net) -> const uint64_t* { return base + std::size_t{net} * W; };
    // Nodes are numbered in topological order, so ascending nets find the words they read already
    // computed in the same array.
    for (uint32_t net = first; net < end; ++net) {
      detail::EvaluateTwoValued(program, net - first, words, base + std::size_t{net} * W);
    }
    return;
  }
  const auto words = [base](uint32_t net) -> const uint64_t* { return base + std::size_t{net} * 2 * W; };
  for (uint32_t net = first; net < end; ++net) {
    uint64_t* out = base + std::size_t{net} * 2 * W;
    detail::EvaluateThreeValued(program, net - first, words, valid, out, out + W);
  }
}

int SimulationResult::Get(uint64_t pattern, uint32_t output) const {
  const std::size_t word = std::size_t{output} * wordCount + pattern / 64;
  // The X bit is tested first, since an X reads 0 in the value words. With 3 words per output,
  // pattern 130 of output 1 is bit 2 of word 1 * 3 + 2 = 5.
  if (!unknowns.empty() && (unknowns[word] >> (pattern % 64) & 1) != 0) return 2;
  return static_cast<int>(values[word] >> (pattern % 64) & 1);
}

namespace {

// `run(simulator, first)` evaluates the block of words first .. first + W - 1.
template <typename RunBlock>
SimulationResult SimulateAll(const Program& program, uint64_t patternCount, bool threeValued, RunBlock run) {
  BlockSimulator simulator(program, threeValued);
  SimulationResult result;
  result.outputCount = static_cast<uint32_t>(program.outputs.size());
  result.patternCount = patternCount;
  result.wordCount = (patternCount + 63) / 64;
  result.values.assign(result.outputCount * result.wordCount, 0);
  if (threeValued) result.unknowns.assign(result.values.size(), 0);
  for (uint64_t first = 0; first < result.wordCount; first += W) {
    run(simulator, first);
    // The last block may be partly used: for 10 words the second block starts at 8 and only 2
    // words are copied, which keeps the copy inside this output's range.
    const uint64_t used = std::min<uint64_t>(W, result.wordCount - first);
    for (uint32_t o = 0; o < result.outputCount; ++o) {
      const uint64_t* value = simulator.Values(program.outputs[o]);
      // The simulator holds W words per net, while the result holds all words of one output
      // together, so each block lands at offset first within its output. Whole words are copied
      // without applying Valid(), so bits past patternCount carry no meaning.
      std::copy(value, value + used, result.values.begin() + o * result.wordCount + first);
      if (threeValued) {
        const uint64_t* x = simulator.Unknowns(program.outputs[o]);
        std::copy(x, x + used, result.unknowns.begin() + o * result.wordCount + first);
      }
    }
  }
  return result;
}

SimulationResult SimulatePatterns(const Program& program, const PatternSet& patterns, bool threeValued) {
  return SimulateAll(program, patterns.Count(), threeValued,
                     [&patterns](BlockSimulator& simulator, uint64_t first) { simulator.Run(patterns, first); });
}

}  // namespace

SimulationResult SimulateTwoValued(const Program& program, const PatternSet& patterns) {
  return SimulatePatterns(program, patterns, false);
}

SimulationResult SimulateThreeValued(const Program& program, const PatternSet& patterns) {
  return SimulatePatterns(program, patterns, true);
}

SimulationResult SimulateTwoValued(const Program& program, const InputWords& words) {
  return SimulateAll(program, words.count, false,
                     [&words](BlockSimulator& simulator, uint64_t first) { simulator.Run(words, first); });
}

}  // namespace mirewick::engine
