// Gate-level BENCH into a netlist, its measures and writers (fuzz_analyses.h), and back.
#include "fuzz_analyses.h"
#include "fuzz_support.h"
#include "netlist/blif.h"

using mirewick::Blif;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  return mirewick::fuzz::RoundTrip<Blif>(
      data, size, [](Blif& netlist, std::istream& in) { netlist.LoadBench(in, "fuzz.bench"); },
      [](Blif& netlist, std::ostream& out) {
        mirewick::fuzz::ExerciseNetlist(netlist);
        netlist.SaveBench(out);
      });
}
