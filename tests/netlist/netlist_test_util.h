// Small builders for the gate-level netlist tests.
#pragma once

#include <string>
#include <vector>

#include "netlist/blif.h"
#include "sopla/sopla.h"

namespace mirewick::test {

// A cover gate `out` over the named inputs with the given cubes and phase.
inline SoPLA MakeGate(const std::string& out, const std::vector<std::string>& inputs,
                      const std::vector<std::string>& cubes, bool phase = true) {
  SoPLA gate(static_cast<uint32_t>(inputs.size()), phase);
  for (const std::string& cube : cubes) gate.AppendTerm(cube);
  for (uint32_t i = 0; i < inputs.size(); ++i) gate.setIName(i, inputs[i]);
  gate.setOutName(out);
  return gate;
}

// A gate of a BENCH type word ("NAND", "NOT", ...) over the named inputs.
inline SoPLA MakeTypedGate(const std::string& out, const std::string& type,
                           const std::vector<std::string>& inputs) {
  SoPLA gate(static_cast<uint32_t>(inputs.size()));
  gate.RecognizeFunction(type, static_cast<uint32_t>(inputs.size()));
  for (uint32_t i = 0; i < inputs.size(); ++i) gate.setIName(i, inputs[i]);
  gate.setOutName(out);
  return gate;
}

inline Blif MakeNetlist(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs,
                        const std::vector<SoPLA>& gates) {
  Blif netlist(inputs, outputs);
  for (const SoPLA& gate : gates) netlist.AddGate(gate);
  return netlist;
}

}  // namespace mirewick::test
