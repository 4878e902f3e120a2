/*
 * Builds the graph in two parallel fan-in arrays indexed by variable, with a hash table that finds
 * existing gates. And is the one place that creates gates; Xor, Mux and Import go through it, so
 * their results are simplified and shared too.
 */
#include "engine/aig/aig.h"

#include <algorithm>
#include <utility>

#include "common/exceptions.h"

namespace mirewick {

namespace {

uint32_t HashPair(AigLit a, AigLit b) {
  // The order of the pair matters to the key, so callers pass the smaller literal first. The high
  // half of the product is used because it depends on both literals.
  uint64_t key = (static_cast<uint64_t>(a) << 32) | b;
  key *= 0x9E3779B97F4A7C15ULL;
  return static_cast<uint32_t>(key >> 32);
}

}  // namespace

Aig::Aig() : fanin0(1, kNoFanin), fanin1(1, kNoFanin), table(1024, 0) {}

void Aig::Reserve(uint32_t nodes) {
  fanin0.reserve(nodes);
  fanin1.reserve(nodes);
  while (table.size() < 2ULL * nodes) table.resize(table.size() * 2);
  Rehash();
}

AigLit Aig::AddInput() {
  // The largest variable is 2^31 - 2, whose complemented literal is 2^32 - 3; one variable more
  // would make a literal equal to kNoFanin.
  if (fanin0.size() >= (1U << 31) - 1) throw RuntimeException("Aig: too many variables");
  const uint32_t var = GetNodeCount();
  fanin0.push_back(kNoFanin);
  fanin1.push_back(kNoFanin);
  inputs.push_back(var);
  return AigLitOf(var);
}

// The slot that holds the gate (a, b), or the empty slot where it belongs.
uint32_t Aig::Slot(AigLit a, AigLit b) const {
  // The mask needs a power-of-two size: the table starts at 1024 and only doubles. Probing ends
  // because at least half the slots stay empty.
  const uint32_t mask = static_cast<uint32_t>(table.size() - 1);
  for (uint32_t slot = HashPair(a, b) & mask;; slot = (slot + 1) & mask) {
    const uint32_t var = table[slot];
    if (var == 0 || (fanin0[var] == a && fanin1[var] == b)) return slot;
  }
}

void Aig::Rehash() {
  std::fill(table.begin(), table.end(), 0);
  for (uint32_t var = 1; var < GetNodeCount(); ++var) {
    if (IsAnd(var)) table[Slot(fanin0[var], fanin1[var])] = var;
  }
}

AigLit Aig::And(AigLit a, AigLit b) {
  // Ordering the operands makes (a, b) and (b, a) one gate and brings a constant to the front, so
  // only `a` is tested for it.
  if (a > b) std::swap(a, b);
  if (a == kAigFalse) return kAigFalse;
  if (a == kAigTrue || a == b) return b;
  if (a == AigNot(b)) return kAigFalse;
  uint32_t slot = Slot(a, b);
  if (table[slot] != 0) return AigLitOf(table[slot]);
  if (fanin0.size() >= (1U << 31) - 1) throw RuntimeException("Aig: too many variables");
  // At 1024 slots the 513th gate doubles the table. Rehashing moves the entries, so the slot found
  // earlier is stale and is looked up again.
  if (2ULL * (gates + 1) > table.size()) {
    table.resize(table.size() * 2);
    Rehash();
    slot = Slot(a, b);
  }
  const uint32_t var = GetNodeCount();
  fanin0.push_back(a);
  fanin1.push_back(b);
  table[slot] = var;
  ++gates;
  return AigLitOf(var);
}

AigLit Aig::Xor(AigLit a, AigLit b) {
  return AigNot(And(AigNot(And(a, AigNot(b))), AigNot(And(AigNot(a), b))));
}

AigLit Aig::Mux(AigLit select, AigLit then, AigLit otherwise) {
  return Or(And(select, then), And(AigNot(select), otherwise));
}

std::vector<AigLit> Aig::Import(const Aig& other, const std::vector<AigLit>& sources) {
  if (sources.size() != other.GetInputCount()) throw RuntimeException("Aig::Import: wrong number of sources");
  std::vector<AigLit> map(other.GetNodeCount(), kAigFalse);
  for (uint32_t i = 0; i < sources.size(); ++i) map[other.inputs[i]] = sources[i];
  const auto mapped = [&map](AigLit lit) { return AigNotIf(map[AigVar(lit)], AigIsComplemented(lit)); };
  // Fan-ins are older than their gate, so ascending order finds both already mapped. Variable 0
  // keeps its initial kAigFalse.
  for (uint32_t var = 1; var < other.GetNodeCount(); ++var) {
    if (other.IsAnd(var)) map[var] = And(mapped(other.fanin0[var]), mapped(other.fanin1[var]));
  }
  return map;
}

}  // namespace mirewick
