#include "engine/atpg/needed_inputs.h"

#include <algorithm>

namespace mirewick::engine {

NeededInputs::NeededInputs(const Program& compiled)
    : program(compiled), driver(compiled.netCount, 0), isOutputNet(compiled.netCount, 0), good(compiled.netCount, 0),
      faulty(compiled.netCount, 0), inCone(compiled.netCount, 0), goodDone(compiled.netCount, 0),
      faultyDone(compiled.netCount, 0), nodeSeen(compiled.NodeCount(), 0) {
  for (uint32_t node = 0; node < program.NodeCount(); ++node) {
    for (uint32_t net = program.netStart[node]; net < program.netStart[node + 1]; ++net) driver[net] = node;
  }
  for (const uint32_t net : program.outputs) isOutputNet[net] = 1;
  // The stuck nets read as their names say in both copies.
  good[program.Stuck1()] = 1;
}

// The value a literal of `node` reads: in the faulty copy, the fault's reader (or every reader of
// a faulty stem) sees the stuck value, and nets the fault cannot reach read as fault-free.
bool NeededInputs::Read(NetLiteral literal, uint32_t node, bool faultyCopy) const {
  const uint32_t net = NetOf(literal);
  bool value = good[net] != 0;
  if (faultyCopy) {
    if (node == siteReader && net == siteNet) {
      value = stuck;
    } else if (inCone[net] == faultStamp) {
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

bool NeededInputs::Justified(uint32_t net, bool faultyCopy) const {
  if (faultyCopy && inCone[net] == faultStamp) return faultyDone[net] == faultStamp;
  return goodDone[net] == patternStamp;
}

void NeededInputs::Require(uint32_t net, bool faultyCopy) {
  if (!Justified(net, faultyCopy)) work.emplace_back(net, faultyCopy);
}

void NeededInputs::SetPattern(const std::string& pattern) {
  current = pattern;
  ++patternStamp;
  for (uint32_t input = 0; input < program.inputCount; ++input) good[input] = pattern[input] == '1';
  for (uint32_t node = 0; node < program.NodeCount(); ++node) {
    for (uint32_t net = program.netStart[node]; net < program.netStart[node + 1]; ++net) {
      good[net] = Evaluate(net, node, false);
    }
  }
}

// The nodes the fault can reach, in order, with their faulty values for the pattern.
void NeededInputs::MarkCone(const SiteFault& fault) {
  ++faultStamp;
  siteNet = fault.net;
  siteReader = fault.reader;
  stuck = fault.stuckAt;
  coneNodes.clear();
  stack.clear();
  const auto pushReaders = [&](uint32_t net) {
    for (uint32_t r = program.readerStart[net]; r < program.readerStart[net + 1]; ++r) stack.push_back(program.readers[r]);
  };
  if (fault.reader == SiteFault::kStem) {
    inCone[siteNet] = faultStamp;
    faulty[siteNet] = stuck;
    pushReaders(siteNet);
  } else if (fault.reader < program.NodeCount()) {
    stack.push_back(fault.reader);
  }
  while (!stack.empty()) {
    const uint32_t node = stack.back();
    stack.pop_back();
    if (nodeSeen[node] == faultStamp) continue;
    nodeSeen[node] = faultStamp;
    coneNodes.push_back(node);
    for (uint32_t net = program.netStart[node]; net < program.netStart[node + 1]; ++net) {
      inCone[net] = faultStamp;
      pushReaders(net);
    }
  }
  std::sort(coneNodes.begin(), coneNodes.end());
  for (const uint32_t node : coneNodes) {
    for (uint32_t net = program.netStart[node]; net < program.netStart[node + 1]; ++net) {
      faulty[net] = Evaluate(net, node, true);
    }
  }
}

// Works off the requirements: an input keeps its value in the cube; a node output holds when one
// product that holds keeps holding, or when every product keeps one literal that fails.
void NeededInputs::Justify(std::string& cube) {
  while (!work.empty()) {
    auto [net, faultyCopy] = work.back();
    work.pop_back();
    if (faultyCopy && inCone[net] != faultStamp) faultyCopy = false;
    if (faultyCopy && siteReader == SiteFault::kStem && net == siteNet) continue;
    if (Justified(net, faultyCopy)) continue;
    (faultyCopy ? faultyDone[net] : goodDone[net]) = faultyCopy ? faultStamp : patternStamp;
    if (net < program.inputCount) {
      cube[net] = current[net];
      continue;
    }
    if (net >= program.Stuck0()) continue;
    const uint32_t node = driver[net];
    const uint32_t output = net - program.FirstNodeNet();
    const auto needs = [&](NetLiteral literal) {
      if (faultyCopy && node == siteReader && NetOf(literal) == siteNet) return;
      Require(NetOf(literal), faultyCopy);
    };
    const uint32_t firstCube = program.cubeStart[output];
    const uint32_t lastCube = program.cubeStart[output + 1];
    if (program.kind[output] != OutputKind::kOn && program.kind[output] != OutputKind::kOff) {
      for (uint32_t l = program.literalStart[firstCube]; l < program.literalStart[lastCube]; ++l) needs(program.literals[l]);
      continue;
    }
    const bool value = (faultyCopy ? faulty[net] : good[net]) != 0;
    const auto free = [&](NetLiteral literal) {
      return (faultyCopy && node == siteReader && NetOf(literal) == siteNet) || Justified(NetOf(literal), faultyCopy);
    };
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
  MarkCone(fault);
  const uint32_t nodes = program.NodeCount();
  work.clear();
  if (fault.forcedNet != SiteFault::kNoNet && (good[fault.forcedNet] != 0) != stuck) {
    Require(fault.forcedNet, false);
  } else if (fault.reader >= nodes && fault.reader != SiteFault::kStem && fault.reader != SiteFault::kNoReader &&
             (good[siteNet] != 0) != stuck) {
    Require(siteNet, false);
  } else if (fault.reader == SiteFault::kStem && isOutputNet[siteNet] != 0 && (good[siteNet] != 0) != stuck) {
    Require(siteNet, false);
  } else {
    uint32_t shown = UINT32_MAX;
    for (const uint32_t node : coneNodes) {
      for (uint32_t net = program.netStart[node]; net < program.netStart[node + 1] && shown == UINT32_MAX; ++net) {
        if (isOutputNet[net] != 0 && faulty[net] != good[net]) shown = net;
      }
      if (shown != UINT32_MAX) break;
    }
    if (shown == UINT32_MAX) return false;
    Require(shown, false);
    Require(shown, true);
  }
  Justify(cube);
  return true;
}

}  // namespace mirewick::engine
