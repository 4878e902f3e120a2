/*
 * Looks up a gate's canonical cover, and the gate that a type word names; the two functions share
 * no state, and the gate found by the second can be passed to the first.
 */
#include "sopla/standard_gates.h"

namespace mirewick {

GateCover StandardGateCover(StandardGate gate, uint32_t n) {
  switch (gate) {
    case StandardGate::And: return {n, true, {std::string(n, '1')}, "and"};
    case StandardGate::Nand: return {n, false, {std::string(n, '1')}, "nand"};
    // For n = 3 the single row "000" with onSet false says the output is 0 there and 1 for the
    // other seven combinations.
    case StandardGate::Or: return {n, false, {std::string(n, '0')}, "or"};
    case StandardGate::Nor: return {n, true, {std::string(n, '0')}, "nor"};
    case StandardGate::Xor: return {2, true, {"01", "10"}, "xor"};
    case StandardGate::Xnor: return {2, true, {"00", "11"}, "xnor"};
    case StandardGate::Buff: return {1, true, {"1"}, "buff"};
    case StandardGate::Inv: return {1, true, {"0"}, "inv"};
    case StandardGate::One: return {1, true, {"-"}, "one"};
    case StandardGate::Zero: break;
  }
  // The same row as One with the phase flipped: 0 whatever the input.
  return {1, false, {"-"}, "zero"};
}

bool StandardGateOfWord(const std::string& word, StandardGate& gate) {
  static const struct {
    const char* word;
    StandardGate gate;
  } kWords[] = {
      {"AND", StandardGate::And},   {"NAND", StandardGate::Nand}, {"OR", StandardGate::Or},
      {"NOR", StandardGate::Nor},   {"BUF", StandardGate::Buff},  {"BUFF", StandardGate::Buff},
      {"INV", StandardGate::Inv},   {"NOT", StandardGate::Inv},   {"ZERO", StandardGate::Zero},
      {"ONE", StandardGate::One},
  };
  for (const auto& entry : kWords) {
    // Compares text case-sensitively, so "and" finds nothing.
    if (word == entry.word) {
      gate = entry.gate;
      return true;
    }
  }
  // `gate` keeps the caller's value here.
  return false;
}

}  // namespace mirewick
