// PLA files into a cover; the cover written back must read as itself, and on small covers its
// complement and its minimized form are checked against its function (fuzz_covers.h).
#include "fuzz_covers.h"
#include "pla/pla.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  return mirewick::fuzz::CoverTarget(data, size, [](mirewick::PLA& pla, std::istream& in) { pla.ReadPLA(in, "fuzz.pla"); });
}
