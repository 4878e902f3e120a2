// Header keywords of BLIF, shared by the network's and the gate-level netlist's readers.
#pragma once

#include <string>

namespace mirewick {

// Timing directives carry numbers that neither model keeps; the header skips them.
inline bool IsBlifTimingDirective(const std::string& keyword) {
  return keyword == ".default_input_arrival" || keyword == ".default_output_required" ||
         keyword == ".default_input_drive" || keyword == ".default_output_load" ||
         keyword == ".default_max_input_load" || keyword == ".wire_load_slope";
}

// The keywords that end the header: the first gate, or the end of the model.
inline bool EndsBlifHeader(const std::string& keyword) {
  return keyword == ".names" || keyword == ".gate" || keyword == ".latch" || keyword == ".end" ||
         keyword == ".exdc";
}

}  // namespace mirewick
