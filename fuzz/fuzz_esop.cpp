// ESOP-typed PLA files into an AND/XOR network, its analyses and writers (fuzz_analyses.h),
// written back as BLIF and read again.
#include "fuzz_analyses.h"
#include "fuzz_support.h"
#include "network/network.h"

using mirewick::Network;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Network network;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  if (!mirewick::fuzz::Survives([&] { network.LoadEsop(in, "fuzz.esop.pla"); })) return 0;
  mirewick::fuzz::ExerciseNetwork(network);
  std::ostringstream out;
  if (!mirewick::fuzz::Survives([&] { network.SaveBlif(out); })) return 0;
  Network again;
  std::istringstream back(out.str());
  mirewick::fuzz::Survives([&] { again.LoadBlif(back, "again.blif"); });
  return 0;
}
