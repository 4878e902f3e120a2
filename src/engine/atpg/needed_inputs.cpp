#include "engine/atpg/needed_inputs.h"

#include <algorithm>
#include <functional>

namespace mirewick::engine {

NeededInputs::NeededInputs(const Program& compiled)
    : program(compiled), driver(compiled.netCount, 0), isOutputNet(compiled.netCount, 0),
      evaluated((compiled.netCount + 63) / 64, 0), faulty(compiled.netCount, 0), changed(compiled.netCount, 0), coneKnown(compiled.netCount, 0),
      inCone(compiled.netCount, 0), goodDone(compiled.netCount, 0), faultyDone(compiled.netCount, 0),
      scheduled(compiled.NodeCount(), 0) {
  for (uint32_t node = 0; node < program.NodeCount(); ++node) {
    for (uint32_t net = program.netStart[node]; net < program.netStart[node + 1]; ++net) driver[net] = node;
  }
  for (const uint32_t net : program.outputs) isOutputNet[net] = 1;
}

// The value a literal of `node` reads: in the faulty copy, the fault's reader (or every reader of
// a faulty stem) sees the stuck value, and nets the fault does not change read as fault-free.
bool NeededInputs::Read(NetLiteral literal, uint32_t node, bool faultyCopy) const {
  const uint32_t net = NetOf(literal);
  bool value = Good(net);
  if (faultyCopy) {
    if (node == siteReader && net == siteNet) {
      value = stuck;
    } else if (Changed(net)) {
      value = faulty[net] != 0;
    }
  }
  return value != IsComplemented(literal);
}

// Two-valued, as the fault simulator evaluates a node output.
bool NeededInputs::Evaluate(uint32_t net, uint32_t node, bool faultyCopy) const {
  const uint32_t output = net - program.FirstNodeNet();
  bool sum = false;
  for (uint32_t c = program.cubeStart[output]; c < program.cubeStart[output + 1] && !sum; ++c) {
    bool product = true;
    for (uint32_t l = program.literalStart[c]; l < program.literalStart[c + 1] && product; ++l) {
      product = Read(program.literals[l], node, faultyCopy);
    }
    sum = product;
  }
  return sum != (program.kind[output] == OutputKind::kOff);
}

// Whether some path leads from the fault to the net, so that its faulty value may differ under
// another pattern even where this one shows none: found backwards and remembered per fault.
bool NeededInputs::InCone(uint32_t start) {
  const auto settle = [&](uint32_t net, bool answer) {
    coneKnown[net] = faultStamp;
    inCone[net] = answer ? 1 : 0;
  };
  stack.clear();
  stack.push_back(start);
  while (!stack.empty()) {
    const uint32_t net = stack.back();
    if (coneKnown[net] == faultStamp) {
      stack.pop_back();
      continue;
    }
    if (Changed(net) || (siteReader == SiteFault::kStem && net == siteNet)) {
      settle(net, true);
      continue;
    }
    if (net < program.inputCount || net >= program.Stuck0() || driver[net] < firstConeNode) {
      settle(net, false);
      continue;
    }
    if (driver[net] == siteReader) {
      settle(net, true);
      continue;
    }
    const uint32_t output = net - program.FirstNodeNet();
    bool found = false;
    bool waiting = false;
    const uint32_t last = program.literalStart[program.cubeStart[output + 1]];
    for (uint32_t l = program.literalStart[program.cubeStart[output]]; l < last && !found; ++l) {
      const uint32_t in = NetOf(program.literals[l]);
      if (coneKnown[in] != faultStamp) {
        stack.push_back(in);
        waiting = true;
      } else {
        found = inCone[in] != 0;
      }
    }
    if (found || !waiting) settle(net, found);
  }
  return inCone[start] != 0;
}

// A net outside the cone has one value in both copies, so its fault-free justification serves.
bool NeededInputs::Justified(uint32_t net, bool faultyCopy) {
  if (faultyCopy && faultyDone[net] == faultStamp) return true;
  if (goodDone[net] != patternStamp) return false;
  return !faultyCopy || !InCone(net);
}

void NeededInputs::SetPattern(const std::string& pattern) {
  std::fill(evaluated.begin(), evaluated.end(), 0);
  const auto set = [&](uint32_t net) { evaluated[net / 64] |= uint64_t{1} << (net % 64); };
  // The stuck nets read as their names say in both copies.
  set(program.Stuck1());
  for (uint32_t input = 0; input < program.inputCount; ++input) {
    if (pattern[input] == '1') set(input);
  }
  SetValues(evaluated.data());
  for (uint32_t node = 0; node < program.NodeCount(); ++node) {
    for (uint32_t net = program.netStart[node]; net < program.netStart[node + 1]; ++net) {
      if (Evaluate(net, node, false)) set(net);
    }
  }
}

void NeededInputs::SetValues(const uint64_t* row) {
  values = row;
  ++patternStamp;
}

void NeededInputs::Schedule(uint32_t node) {
  if (scheduled[node] == faultStamp) return;
  scheduled[node] = faultStamp;
  heap.push_back(node);
  std::push_heap(heap.begin(), heap.end(), std::greater<uint32_t>());
}

// The fault's effect carried node by node in order until it first reaches an output; that
// output's net, or UINT32_MAX when it reaches none. Every net before it then holds its faulty
// value.
uint32_t NeededInputs::Propagate() {
  heap.clear();
  const auto changes = [&](uint32_t net, bool value) {
    changed[net] = faultStamp;
    faulty[net] = value ? 1 : 0;
    for (uint32_t r = program.readerStart[net]; r < program.readerStart[net + 1]; ++r) Schedule(program.readers[r]);
  };
  if (siteReader == SiteFault::kStem) {
    changes(siteNet, stuck);
  } else {
    Schedule(siteReader);
  }
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), std::greater<uint32_t>());
    const uint32_t node = heap.back();
    heap.pop_back();
    for (uint32_t net = program.netStart[node]; net < program.netStart[node + 1]; ++net) {
      const bool value = Evaluate(net, node, true);
      if (value == Good(net)) continue;
      if (isOutputNet[net] != 0) {
        changed[net] = faultStamp;
        faulty[net] = value ? 1 : 0;
        return net;
      }
      changes(net, value);
    }
  }
  return UINT32_MAX;
}

// Works off the requirements: an input keeps its value in the cube; a node output holds when one
// product that holds keeps holding, or when every product keeps one literal that fails.
void NeededInputs::Justify(std::string& cube) {
  while (!work.empty()) {
    // Named apart, not bound as a pair: the lambdas below capture them, which C++17 allows only for variables.
    const uint32_t net = work.back().first;
    bool faultyCopy = work.back().second;
    work.pop_back();
    if (faultyCopy && siteReader == SiteFault::kStem && net == siteNet) continue;
    if (faultyCopy && !InCone(net)) faultyCopy = false;
    if (Justified(net, faultyCopy)) continue;
    (faultyCopy ? faultyDone[net] : goodDone[net]) = faultyCopy ? faultStamp : patternStamp;
    if (net < program.inputCount) {
      cube[net] = Good(net) ? '1' : '0';
      continue;
    }
    if (net >= program.Stuck0()) continue;
    const uint32_t node = driver[net];
    const uint32_t output = net - program.FirstNodeNet();
    const auto stuckRead = [&](NetLiteral literal) {
      return faultyCopy && node == siteReader && NetOf(literal) == siteNet;
    };
    const auto needs = [&](NetLiteral literal) {
      if (!stuckRead(literal) && !Justified(NetOf(literal), faultyCopy)) work.emplace_back(NetOf(literal), faultyCopy);
    };
    const auto free = [&](NetLiteral literal) { return stuckRead(literal) || Justified(NetOf(literal), faultyCopy); };
    const uint32_t firstCube = program.cubeStart[output];
    const uint32_t lastCube = program.cubeStart[output + 1];
    if (program.kind[output] != OutputKind::kOn && program.kind[output] != OutputKind::kOff) {
      for (uint32_t l = program.literalStart[firstCube]; l < program.literalStart[lastCube]; ++l) needs(program.literals[l]);
      continue;
    }
    const bool value = faultyCopy && Changed(net) ? faulty[net] != 0 : Good(net);
    if (value != (program.kind[output] == OutputKind::kOff)) {
      // A product holds: the one that costs the fewest new requirements.
      uint32_t best = lastCube;
      uint32_t bestCost = UINT32_MAX;
      for (uint32_t c = firstCube; c < lastCube; ++c) {
        uint32_t cost = 0;
        bool holds = true;
        for (uint32_t l = program.literalStart[c]; l < program.literalStart[c + 1] && holds; ++l) {
          holds = Read(program.literals[l], node, faultyCopy);
          cost += free(program.literals[l]) ? 0 : 1;
        }
        if (holds && cost < bestCost) {
          best = c;
          bestCost = cost;
        }
      }
      for (uint32_t l = program.literalStart[best]; l < program.literalStart[best + 1]; ++l) needs(program.literals[l]);
    } else {
      // Every product fails: one failing literal each, one already needed where there is one.
      for (uint32_t c = firstCube; c < lastCube; ++c) {
        uint32_t chosen = UINT32_MAX;
        for (uint32_t l = program.literalStart[c]; l < program.literalStart[c + 1]; ++l) {
          if (Read(program.literals[l], node, faultyCopy)) continue;
          if (chosen == UINT32_MAX) chosen = l;
          if (free(program.literals[l])) {
            chosen = l;
            break;
          }
        }
        needs(program.literals[chosen]);
      }
    }
  }
}

bool NeededInputs::Keep(const SiteFault& fault, std::string& cube) {
  ++faultStamp;
  siteNet = fault.net;
  siteReader = fault.reader;
  stuck = fault.stuckAt;
  const uint32_t nodes = program.NodeCount();
  firstConeNode = fault.reader < nodes ? fault.reader : siteNet < program.FirstNodeNet() ? 0 : driver[siteNet] + 1;
  const bool excited = Good(siteNet) != stuck;
  work.clear();
  // An output that shows the stuck value itself needs only the opposite fault-free value.
  if (fault.forcedNet != SiteFault::kNoNet && Good(fault.forcedNet) != stuck) {
    work.emplace_back(fault.forcedNet, false);
  } else if (excited && fault.reader >= nodes && fault.reader != SiteFault::kStem &&
             fault.reader != SiteFault::kNoReader) {
    work.emplace_back(siteNet, false);
  } else if (excited && fault.reader == SiteFault::kStem && isOutputNet[siteNet] != 0) {
    work.emplace_back(siteNet, false);
  } else {
    const uint32_t shown = excited && fault.reader != SiteFault::kNoReader ? Propagate() : UINT32_MAX;
    if (shown == UINT32_MAX) return false;
    work.emplace_back(shown, false);
    work.emplace_back(shown, true);
  }
  Justify(cube);
  return true;
}

}  // namespace mirewick::engine
