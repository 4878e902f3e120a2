// BLIF into a network with its library gates bound and its signals; its analyses and writers
// (fuzz_analyses.h); the network written as multi-output BLIF, and as BLIF that is read back.
#include "fuzz_analyses.h"
#include "fuzz_support.h"
#include "network/gate_library.h"
#include "network/network.h"

using mirewick::Network;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  return mirewick::fuzz::RoundTrip<Network>(
      data, size,
      [](Network& network, std::istream& in) {
        std::vector<mirewick::GateUse> gates;
        network.LoadBlif(in, "fuzz.blif", &gates);
        // Gates of yosys's cells and BENCH words get their functions.
        mirewick::BindLibraryGates(network, gates, nullptr, "fuzz.blif");
        network.GenerateSignals();
      },
      [](Network& network, std::ostream& out) {
        mirewick::fuzz::ExerciseNetwork(network);
        std::ostringstream multi;
        network.SaveMBlif(multi);
        network.SaveBlif(out);
      });
}
