/*
 * Evaluates the graph 64 patterns per word: source words are copied to their variables, then one
 * ascending pass computes each AND gate from words already in `values`.
 */
#include "engine/aig/aig_simulation.h"

#include "common/exceptions.h"

namespace mirewick {

void SimulateAig(const Aig& graph, const std::vector<uint64_t>& sources, uint32_t words,
                 std::vector<uint64_t>& values) {
  if (sources.size() != static_cast<size_t>(graph.GetInputCount()) * words) {
    throw RuntimeException("SimulateAig: wrong number of source words");
  }
  // This clears before the copy below, so `sources` must be a different vector. Variable 0, which
  // the gate loop skips, keeps its zero words.
  values.assign(static_cast<size_t>(graph.GetNodeCount()) * words, 0);
  const std::vector<uint32_t>& inputs = graph.GetInputs();
  for (size_t i = 0; i < inputs.size(); ++i) {
    for (uint32_t w = 0; w < words; ++w) values[static_cast<size_t>(inputs[i]) * words + w] = sources[i * words + w];
  }
  uint64_t* const out = values.data();
  // Fanins must be numbered below their gate, or it would read words not yet computed.
  for (uint32_t var = 1; var < graph.GetNodeCount(); ++var) {
    if (!graph.IsAnd(var)) continue;
    const AigLit a = graph.GetFanin0(var);
    const AigLit b = graph.GetFanin1(var);
    const uint64_t* x = out + static_cast<size_t>(AigVar(a)) * words;
    const uint64_t* y = out + static_cast<size_t>(AigVar(b)) * words;
    // With only `a` complemented, low bits x = 0011 and y = 0101 give 1100 & 0101 = 0100.
    const uint64_t flipX = AigIsComplemented(a) ? ~0ULL : 0ULL;
    const uint64_t flipY = AigIsComplemented(b) ? ~0ULL : 0ULL;
    uint64_t* z = out + static_cast<size_t>(var) * words;
    for (uint32_t w = 0; w < words; ++w) z[w] = (x[w] ^ flipX) & (y[w] ^ flipY);
  }
}

}  // namespace mirewick
