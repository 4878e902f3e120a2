// Name lookups over a netlist's gates. The netlist connects gates only by names; these indexes
// turn the pairwise name comparisons of its comparisons and analyses into hash lookups.
#pragma once

#include <cstdint>
#include <type_traits>
#include <string_view>
#include <unordered_map>

#include "sopla/sopla.h"

namespace mirewick::detail {

// The first gate (in list order) with each output name, as FindGate sees it. The keys view the
// gates' own names, so the index is valid only while the gates are neither renamed nor removed.
template <class Gates>
auto FirstGateByOutput(Gates& gates) {
  using Gate = std::remove_reference_t<decltype(*gates.begin())>;
  std::unordered_map<std::string_view, Gate*> index;
  index.reserve(gates.size());
  for (Gate& gate : gates) index.emplace(gate.getOutName(), &gate);
  return index;
}

}  // namespace mirewick::detail
