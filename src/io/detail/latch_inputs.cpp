/*
 * Plans the inverters that flip-flops with an inverted next state share. The constructor first
 * collects the distinct inverted inputs, then, if there are any, gathers the names in use and
 * picks an output name for each. NextState and InverterOf look that plan up by a latch's first
 * input, and FirstUse alone changes state afterwards.
 */
#include "io/detail/latch_inputs.h"

#include <unordered_set>

#include "network/network.h"
#include "pla/pla.h"

namespace mirewick::detail {

LatchInputs::LatchInputs(const Network& network) {
  for (const Node& node : network.GetNodes()) {
    const PLA& pla = node.GetPLA();
    if (IsInvertingLatch(pla) && pla.getNumInputs() > 0) {
      const std::string input = pla.getIName(0);
      // The index is stored only for a new input, which keeps byInput in step with inverters: two
      // inverting latches on d share one entry.
      if (byInput.emplace(input, inverters.size()).second) inverters.push_back({input, {}});
    }
  }
  if (inverters.empty()) return;
  used.assign(inverters.size(), false);
  // Every name the network uses, so that an inverter's name connects to nothing else.
  std::unordered_set<std::string> taken;
  for (const std::string& name : network.GetInputNames()) taken.insert(name);
  for (const std::string& name : network.GetOutputNames()) taken.insert(name);
  for (const Node& node : network.GetNodes()) {
    const PLA& pla = node.GetPLA();
    for (uint32_t i = 0; i < pla.getNumInputs(); ++i) taken.emplace(pla.getINameView(i));
    for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) taken.emplace(pla.getONameView(j));
  }
  for (Inverter& inverter : inverters) {
    std::string name = inverter.input + "_not";
    // For input d with d_not and d_not_1 taken, this gives d_not_2.
    for (uint32_t k = 1; taken.count(name) != 0; ++k) name = inverter.input + "_not_" + std::to_string(k);
    taken.insert(name);
    inverter.output = std::move(name);
  }
}

const LatchInputs::Inverter* LatchInputs::InverterOf(const PLA& latch) const {
  if (!IsInvertingLatch(latch) || latch.getNumInputs() == 0) return nullptr;
  const auto it = byInput.find(latch.getIName(0));
  return it == byInput.end() ? nullptr : &inverters[it->second];
}

std::string LatchInputs::NextState(const PLA& latch) const {
  const Inverter* inverter = InverterOf(latch);
  return inverter != nullptr ? inverter->output : latch.getIName(0);
}

}  // namespace mirewick::detail

namespace mirewick::detail {

bool LatchInputs::FirstUse(const Inverter& inverter) {
  // The reference must be to an element of inverters, as InverterOf returns; a copy's address
  // yields no valid index.
  const std::size_t k = static_cast<std::size_t>(&inverter - inverters.data());
  if (used[k]) return false;
  used[k] = true;
  return true;
}

}  // namespace mirewick::detail
