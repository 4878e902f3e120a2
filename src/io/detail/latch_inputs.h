// What a flip-flop node loads on each clock edge, for the writers of formats whose flip-flops
// only copy their input: an inverted next state needs an inverter of its own there.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mirewick {

class Network;
class PLA;

namespace detail {

// The inverters a writer adds for the inverted flip-flops: one per distinct input, named
// "<input>_not" (with "_<k>" added until the name is new to the network).
class LatchInputs {
 public:
  struct Inverter {
    std::string input;
    std::string output;
  };

  explicit LatchInputs(const Network& network);

  const std::vector<Inverter>& Inverters() const { return inverters; }
  // The signal the flip-flop loads: its input, or the output of that input's inverter.
  std::string NextState(const PLA& latch) const;
  // The inverter that feeds the flip-flop, or null when it loads its input as it is.
  const Inverter* InverterOf(const PLA& latch) const;
  // True the first time it is asked about the inverter: writers that emit each inverter before
  // the first flip-flop that loads it ask here.
  bool FirstUse(const Inverter& inverter);

 private:
  std::vector<Inverter> inverters;
  std::unordered_map<std::string, std::size_t> byInput;
  std::vector<bool> used;
};

}  // namespace detail
}  // namespace mirewick
