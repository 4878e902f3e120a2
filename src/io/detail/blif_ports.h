// The ".inputs" and ".outputs" lines, shared by the BLIF and MBLIF writers.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "common/detail/carried_name.h"

namespace mirewick {

// `writer` names the writer in the refusal of a name that BLIF cannot carry.
inline void WriteBlifPorts(std::ostream& out, const std::vector<std::string>& inputs,
                           const std::vector<std::string>& outputs, const char* writer) {
  out << ".inputs";
  for (const std::string& name : inputs) out << ' ' << detail::Carried(name, detail::NameSyntax::Words, writer);
  out << "\n.outputs";
  for (const std::string& name : outputs) out << ' ' << detail::Carried(name, detail::NameSyntax::Words, writer);
  out << '\n';
}

}  // namespace mirewick
