// The inputs of a two-valued pattern that keep a fault it detects detected whatever the other
// inputs read: the fault-free and faulty values at one output where they differ are justified
// back to the inputs, node by node, by a product that holds or a literal per product that fails.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/fault/site_fault.h"
#include "engine/sim/program.h"

namespace mirewick::engine {

class NeededInputs {
 public:
  explicit NeededInputs(const Program& program);

  /// Takes the pattern (`0` and `1`, one per input) whose faults come next.
  void SetPattern(const std::string& pattern);
  /// Copies into `cube` the positions of the pattern that detection of the fault needs (positions
  /// kept for earlier faults of the same pattern are preferred); false, leaving `cube` as it was
  /// apart from such positions, when the pattern does not detect the fault.
  bool Keep(const SiteFault& fault, std::string& cube);

 private:
  bool Read(NetLiteral literal, uint32_t node, bool faultyCopy) const;
  bool Evaluate(uint32_t net, uint32_t node, bool faultyCopy) const;
  bool Justified(uint32_t net, bool faultyCopy) const;
  void Require(uint32_t net, bool faultyCopy);
  void Justify(std::string& cube);
  void MarkCone(const SiteFault& fault);

  const Program& program;
  std::string current;
  std::vector<uint32_t> driver;  // per net past the inputs: its compiled node
  std::vector<uint8_t> isOutputNet;
  std::vector<uint8_t> good;    // per net, for the current pattern
  std::vector<uint8_t> faulty;  // per net of the current fault's cone
  // Stamps: nets of the current fault's cone, nets justified for the pattern (fault-free) and for
  // the fault (faulty copy), nodes of the cone.
  std::vector<uint32_t> inCone;
  std::vector<uint32_t> goodDone;
  std::vector<uint32_t> faultyDone;
  std::vector<uint32_t> nodeSeen;
  uint32_t patternStamp = 0;
  uint32_t faultStamp = 0;
  // The current fault, as reads see it.
  uint32_t siteNet = 0;
  uint32_t siteReader = SiteFault::kStem;
  bool stuck = false;
  std::vector<uint32_t> coneNodes;
  std::vector<uint32_t> stack;
  std::vector<std::pair<uint32_t, bool>> work;
};

}  // namespace mirewick::engine
