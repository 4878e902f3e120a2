// A genlib gate library, and the gates of a small mapped circuit given their functions by it.
#include "fuzz_support.h"
#include "network/gate_library.h"
#include "network/network.h"

using mirewick::GateLibrary;
using mirewick::GateUse;
using mirewick::Network;

namespace {

// Every gate name of the seed with pins of several shapes, so that matching is exercised.
constexpr const char* kMapped =
    ".model m\n.inputs a b c\n.outputs y\n"
    ".gate zero Y=k\n.gate inv A=a Y=n\n.gate nand2 A=a B=b Y=p\n.gate nand2 B=n Y=q\n"
    ".gate aoi21 A1=a A2=b B=c Y=r\n.gate xor2 A=p B=q Y=s\n.gate dff D=s Q=t\n.end\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  GateLibrary library;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  if (!mirewick::fuzz::Survives([&] { library.ReadGenlib(in, "fuzz.genlib"); })) return 0;
  Network network;
  std::vector<GateUse> gates;
  std::istringstream mapped(kMapped);
  network.LoadBlif(mapped, "mapped.blif", &gates);
  mirewick::fuzz::Survives([&] {
    mirewick::BindLibraryGates(network, gates, &library, "mapped.blif");
    network.GenerateSignals();
    network.Check();
  });
  return 0;
}
