// Counterexamples are checked by the library's own simulation of both networks, with flip-flops
// cut as the miter cuts them, so that no mistake of the compiled path can report a difference
// that the networks do not have.
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "cube/cube.h"
#include "engine/aig/network_aig.h"
#include "engine/cec/equivalence.h"
#include "engine/cec/miter.h"
#include "network/network.h"

namespace mirewick {

namespace {

// A copy whose flip-flops are gone: each output becomes a primary input and each input a
// primary output (through an inverter for a flip-flop that stores the complement), in node-list
// order, after the network's own ports.
Network CutFlipFlops(const Network& network) {
  Network copy(network);
  struct Cut {
    std::string input, output;
    bool inverting;
  };
  std::vector<Cut> cuts;
  for (auto node = copy.GetNodes().begin(); node != copy.GetNodes().end();) {
    if (!node->IsDFF()) {
      ++node;
      continue;
    }
    const PLA& pla = node->GetPLA();
    cuts.push_back({pla.getIName(0), pla.getOName(0), IsInvertingLatch(pla)});
    node = copy.DeleteNode(node);
  }
  for (const Cut& cut : cuts) copy.AddInput(cut.output);
  for (const Cut& cut : cuts) {
    if (!cut.inverting) {
      copy.AddOutput(cut.input);
      continue;
    }
    std::string name = cut.output + "$next";
    while (copy.HasSignal(name)) name += "'";
    PLA inverter(1, 1);
    inverter.setType("f");
    inverter.setINames({cut.input});
    inverter.setONames({name});
    inverter.AppendTerm("0", "1");
    copy.AddNode(Node(std::move(inverter)));
    copy.AddOutput(name);
  }
  return copy;
}

std::vector<int32_t> SimulateCut(const Network& network, const std::vector<bool>& values) {
  Network cut = CutFlipFlops(network);
  std::string text;
  for (bool value : values) text += value ? '1' : '0';
  if (text.size() != cut.GetInputCount()) throw RuntimeException("CheckEquivalence: counterexample of the wrong size");
  if (text.empty()) return cut.Simulate(Cube(uint32_t{0}));
  return cut.Simulate(Cube(text));
}

}  // namespace

bool ConfirmCounterexample(const Network& first, const Network& second, const Miter& miter, uint32_t pair,
                           const std::vector<bool>& sources) {
  if (sources.size() != miter.sourceNames.size() || pair >= miter.pairs.size()) return false;
  std::vector<bool> secondValues;
  for (uint32_t k : miter.secondSource) secondValues.push_back(sources[k]);
  try {
    const std::vector<int32_t> a = SimulateCut(first, sources);
    const std::vector<int32_t> b = SimulateCut(second, secondValues);
    const int32_t x = a.at(pair);
    const int32_t y = b.at(miter.secondPair[pair]);
    return (x == 0 || x == 1) && (y == 0 || y == 1) && x != y;
  } catch (const RuntimeException&) {
    return false;
  }
}

}  // namespace mirewick
