// The inputs of a two-valued pattern that keep a fault it detects detected whatever the other
// inputs read: the fault-free and faulty values at one output where they differ are justified
// back to the inputs, node by node, by a product that holds or a literal per product that fails.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/fault/site_fault.h"
#include "engine/sim/program.h"

namespace mirewick::engine {

class NeededInputs {
 public:
  explicit NeededInputs(const Program& program);

  /// Takes the pattern (`0` and `1`, one per input) whose faults come next.
  void SetPattern(const std::string& pattern);
  /// The same for a pattern whose fault-free values are known, a bit per net (bit n % 64 of word
  /// n / 64 for net n, as NetValueRows holds them); the row must stay while its faults come.
  void SetValues(const uint64_t* row);
  /// Starts another cube of the same pattern: positions kept before are no longer preferred.
  void StartCube() { ++patternStamp; }
  /// Copies into `cube` the positions of the pattern that detection of the fault needs (positions
  /// kept for earlier faults of the same pattern are preferred); false, leaving `cube` as it was
  /// apart from such positions, when the pattern does not detect the fault.
  bool Keep(const SiteFault& fault, std::string& cube);

 private:
  bool Good(uint32_t net) const { return (values[net / 64] >> (net % 64) & 1) != 0; }
  bool Read(NetLiteral literal, uint32_t node, bool faultyCopy) const;
  bool Evaluate(uint32_t net, uint32_t node, bool faultyCopy) const;
  bool Changed(uint32_t net) const { return changed[net] == faultStamp; }
  bool InCone(uint32_t net);
  bool Justified(uint32_t net, bool faultyCopy);
  void Schedule(uint32_t node);
  uint32_t Propagate();
  void Justify(std::string& cube);

  const Program& program;
  std::vector<uint32_t> driver;  // per net past the inputs: its compiled node
  std::vector<uint8_t> isOutputNet;
  const uint64_t* values = nullptr;  // the current pattern's fault-free values, a bit per net
  std::vector<uint64_t> evaluated;   // those of a pattern given as text
  std::vector<uint8_t> faulty;  // per net that the current fault changes
  // Stamps of the current pattern (goodDone) or fault (the others): nets whose faulty value
  // differs, nets whose place in the fault's cone is known (and the answer), nets justified in
  // either copy, nodes scheduled.
  std::vector<uint32_t> changed;
  std::vector<uint32_t> coneKnown;
  std::vector<uint8_t> inCone;
  std::vector<uint32_t> goodDone;
  std::vector<uint32_t> faultyDone;
  std::vector<uint32_t> scheduled;
  uint32_t patternStamp = 0;
  uint32_t faultStamp = 0;
  // The current fault, as reads see it, and the first node its cone can hold.
  uint32_t siteNet = 0;
  uint32_t siteReader = SiteFault::kStem;
  bool stuck = false;
  uint32_t firstConeNode = 0;
  std::vector<uint32_t> heap;
  std::vector<uint32_t> stack;
  std::vector<std::pair<uint32_t, bool>> work;
};

}  // namespace mirewick::engine
