// PLA files into a cover and back.
#include "fuzz_support.h"
#include "pla/pla.h"

using mirewick::PLA;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  return mirewick::fuzz::RoundTrip<PLA>(
      data, size, [](PLA& pla, std::istream& in) { pla.ReadPLA(in, "fuzz.pla"); },
      [](PLA& pla, std::ostream& out) { pla.WritePLA(out); });
}
