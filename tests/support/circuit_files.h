// Loading a public circuit by its extension, for the peer round trips.
#pragma once

#include <filesystem>

#include "mirewick.h"

namespace mirewick::test {

// BLIF or BENCH; a BENCH DFF line is the flip-flop it names (the reader keeps it as a gate it
// does not know), as the command line takes it.
inline Network LoadMarkingFlipFlops(const std::filesystem::path& path) {
  Network network;
  if (path.extension() != ".bench") {
    network.LoadBlif(path.string());
    return network;
  }
  network.LoadBench(path.string());
  for (Node& node : network.GetNodes()) {
    PLA& pla = node.GetPLA();
    if (pla.getNumTerms() == 0 && pla.getName() == "DFF") pla.setDFF(true);
  }
  return network;
}

}  // namespace mirewick::test
