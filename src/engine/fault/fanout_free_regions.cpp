/*
 * Splits the network into regions once, in the constructor, and then answers traces from those
 * tables. A trace walks from a net towards its root, complementing one gate input at a time, and
 * shrinks the mask to the patterns that still get through. It reads only fault-free values and
 * writes nothing but the caller's mask.
 */
#include "engine/fault/fanout_free_regions.h"

#include "engine/sim/output_kernels.h"

namespace mirewick::engine {

using detail::W;

FanoutFreeRegions::FanoutFreeRegions(const Program& compiled)
    : program(compiled), readerOf(compiled.netCount, kNoReader), rootOf(compiled.netCount) {
  std::vector<uint8_t> shown(program.netCount, 0);
  for (const uint32_t net : program.outputs) shown[net] = 1;
  for (uint32_t net = 0; net < program.netCount; ++net) {
    if (shown[net] != 0 || program.readerStart[net + 1] - program.readerStart[net] != 1) continue;
    const uint32_t node = program.readers[program.readerStart[net]];
    if (program.netStart[node + 1] - program.netStart[node] == 1) readerOf[net] = node;
  }
  // A reader's output comes after its inputs in the order, so that its root is known first.
  for (uint32_t net = program.netCount; net-- > 0;) {
    rootOf[net] = readerOf[net] == kNoReader ? net : rootOf[program.netStart[readerOf[net]]];
  }
}

void FanoutFreeRegions::Trace(uint32_t net, uint32_t reader, const uint64_t* good, uint64_t* mask) const {
  const auto goodOf = [good](uint32_t n) { return good + std::size_t{n} * W; };
  uint64_t flipped[W], value[W];
  // The first reader comes from the caller, since a faulty branch may belong to a net that has
  // several; later steps follow the table.
  for (; reader != kNoReader; reader = readerOf[net]) {
    const uint64_t* in = goodOf(net);
    for (uint32_t w = 0; w < W; ++w) flipped[w] = ~in[w];
    const auto words = [&](uint32_t n) -> const uint64_t* { return n == net ? flipped : goodOf(n); };
    const uint32_t out = program.netStart[reader];
    detail::EvaluateTwoValued(program, out - program.FirstNodeNet(), words, value);
    const uint64_t* expected = goodOf(out);
    uint64_t left = 0;
    // With a mask of 0110 and an output that differs in 0011, 0010 stays.
    for (uint32_t w = 0; w < W; ++w) left |= mask[w] &= value[w] ^ expected[w];
    if (left == 0) return;
    net = out;
  }
}

}  // namespace mirewick::engine
