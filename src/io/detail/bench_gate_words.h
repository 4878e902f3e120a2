// The gate word of a node's cover in each BENCH style (network/bench_style.h).
#pragma once

#include <string>

#include "network/bench_style.h"

namespace mirewick {

class PLA;

namespace detail {

struct BenchGate {
  std::string word;
  // False for the ISCAS constants, which those tools read only without an argument list.
  bool withArguments = true;
};

// How the BENCH reader keeps a flip-flop: DFF is no gate type it knows, so the node has no rows
// and keeps the word.
bool IsReadBenchFlipFlop(PLA& pla);

// Names the cover with NameFunction, as the writer does in every style, and returns the word to
// write; throws the writer's IOException when the style has no word for the cover.
BenchGate BenchGateOf(PLA& pla, BenchStyle style);

}  // namespace detail
}  // namespace mirewick
