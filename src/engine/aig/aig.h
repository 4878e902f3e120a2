// An and-inverter graph with structural hashing: the compiled form of a network that the
// equivalence checker, the test generator's SAT encodings and the AIGER writers share.
#pragma once

#include <cstdint>
#include <vector>

namespace mirewick {

/// A literal: twice a variable, plus one when it is complemented. Variable 0 is the constant
/// false, so literal 0 is false and literal 1 true.
using AigLit = uint32_t;

constexpr AigLit kAigFalse = 0;
constexpr AigLit kAigTrue = 1;

constexpr uint32_t AigVar(AigLit lit) { return lit >> 1; }
constexpr bool AigIsComplemented(AigLit lit) { return (lit & 1) != 0; }
constexpr AigLit AigLitOf(uint32_t var, bool complemented = false) { return var * 2 + (complemented ? 1 : 0); }
constexpr AigLit AigNot(AigLit lit) { return lit ^ 1; }
/// Complements the literal when `flag` is set.
constexpr AigLit AigNotIf(AigLit lit, bool flag) { return lit ^ (flag ? 1 : 0); }

/// Variables are the constant, sources (inputs, in the order they were added) and two-input AND
/// gates. A gate's fan-ins are older variables than the gate itself, so the variable order is a
/// topological order. Gates are hashed on their fan-ins: asking twice for the same AND (in either
/// operand order) returns the same variable, and trivial ANDs (of a constant, of a literal with
/// itself or with its complement) return a literal that already exists.
class Aig {
 public:
  Aig();

  /// Variables including the constant.
  uint32_t GetNodeCount() const { return static_cast<uint32_t>(fanin0.size()); }
  uint32_t GetInputCount() const { return static_cast<uint32_t>(inputs.size()); }
  uint32_t GetAndCount() const { return GetNodeCount() - 1 - GetInputCount(); }

  /// Makes room for this many variables in all.
  void Reserve(uint32_t nodes);

  /// A new source variable, returned as its positive literal.
  AigLit AddInput();
  /// The source variables in the order they were added.
  const std::vector<uint32_t>& GetInputs() const { return inputs; }

  AigLit And(AigLit a, AigLit b);
  AigLit Or(AigLit a, AigLit b) { return AigNot(And(AigNot(a), AigNot(b))); }
  AigLit Xor(AigLit a, AigLit b);
  /// `select ? then : otherwise`.
  AigLit Mux(AigLit select, AigLit then, AigLit otherwise);

  bool IsAnd(uint32_t var) const { return fanin0[var] != kNoFanin && var != 0; }
  bool IsInput(uint32_t var) const { return fanin0[var] == kNoFanin && var != 0; }
  /// The fan-ins of an AND variable, the smaller literal first.
  AigLit GetFanin0(uint32_t var) const { return fanin0[var]; }
  AigLit GetFanin1(uint32_t var) const { return fanin1[var]; }

  /// Copies every gate of `other` into this graph, with `other`'s source i standing for
  /// `sources[i]`, and returns the literal of each of `other`'s variables here (by variable).
  /// Gates that this graph already has are shared.
  std::vector<AigLit> Import(const Aig& other, const std::vector<AigLit>& sources);

 private:
  static constexpr AigLit kNoFanin = UINT32_MAX;

  uint32_t Slot(AigLit a, AigLit b) const;
  void Rehash();

  std::vector<AigLit> fanin0;
  std::vector<AigLit> fanin1;
  std::vector<uint32_t> inputs;
  // Open addressing on the fan-in pair; 0 marks an empty slot (variable 0 is never a gate).
  std::vector<uint32_t> table;
  uint32_t gates = 0;
};

}  // namespace mirewick
