// BENCH into a network, its LUT lines bound, its signals; its analyses and writers
// (fuzz_analyses.h), and the network written back as BENCH.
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
        network.LoadBench(in, "fuzz.bench", mirewick::ResourceLimits(), &gates);
        // berkeley-abc's LUT lines get their functions.
        mirewick::BindLibraryGates(network, gates, nullptr, "fuzz.bench");
        network.GenerateSignals();
      },
      [](Network& network, std::ostream& out) {
        mirewick::fuzz::ExerciseNetwork(network);
        network.SaveBench(out);
      });
}
