// BENCH into a network, its signals, and the network written back as BENCH.
#include "fuzz_support.h"
#include "network/network.h"

using mirewick::Network;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  return mirewick::fuzz::RoundTrip<Network>(
      data, size,
      [](Network& network, std::istream& in) {
        network.LoadBench(in, "fuzz.bench");
        network.GenerateSignals();
      },
      [](Network& network, std::ostream& out) { network.SaveBench(out); });
}
