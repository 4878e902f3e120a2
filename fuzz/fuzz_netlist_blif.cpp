// Gate-level BLIF into a netlist and back.
#include "fuzz_support.h"
#include "netlist/blif.h"

using mirewick::Blif;

// Input that the reader or the writer refuses with a CException ends the run early, also with
// result 0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  return mirewick::fuzz::RoundTrip<Blif>(
      data, size, [](Blif& netlist, std::istream& in) { netlist.LoadBlif(in, "fuzz.blif"); },
      [](Blif& netlist, std::ostream& out) { netlist.SaveBlif(out); });
}
