// The command line's lenient PLA reading into a cover, checked as the strict reader's covers are
// (fuzz_covers.h): written in the library's format, it must read back as itself.
#include "fuzz_covers.h"
#include "io/lenient_pla.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  return mirewick::fuzz::CoverTarget(
      data, size, [](mirewick::PLA& pla, std::istream& in) { mirewick::ReadLenientPla(in, "fuzz.pla", pla); });
}
