// The command line's lenient PLA reading into a cover, written back in the library's format.
#include "io/lenient_pla.h"
#include "fuzz_support.h"

using mirewick::PLA;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  return mirewick::fuzz::RoundTrip<PLA>(
      data, size, [](PLA& pla, std::istream& in) { mirewick::ReadLenientPla(in, "fuzz.pla", pla); },
      [](PLA& pla, std::ostream& out) { pla.WritePLA(out); });
}
