// The ".inputs" and ".outputs" lines, shared by the BLIF and MBLIF writers.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace mirewick {

inline void WriteBlifPorts(std::ostream& out, const std::vector<std::string>& inputs,
                           const std::vector<std::string>& outputs) {
  out << ".inputs";
  for (const std::string& name : inputs) out << ' ' << name;
  out << "\n.outputs";
  for (const std::string& name : outputs) out << ' ' << name;
  out << '\n';
}

}  // namespace mirewick
