// The whole classic PLA format, as the classic two-level minimizer reads it, for the command
// line: a row's input and output parts may be split over several words or lines (the
// characters of the parts are simply taken in turn), a comment may follow a row on its line,
// `.type` takes its letters in any combination, output parts hold '-' and '~', and name lists
// shorter than the sizes are completed with generated names. The library's reader keeps to the
// stricter format it specifies; this mode is the command line's own.
#pragma once

#include <istream>
#include <string>

#include "common/resource_limits.h"
#include "pla/pla.h"

namespace mirewick::driver {

// Replaces `pla` by the cover in `in`. Throws a ParseException ("Bad or damaged PLA file: NAME: why",
// with the line) for damaged text, sizes past limits.maxPlaWidth, and rows that stop short.
void ReadLenientPla(std::istream& in, const std::string& fileName, PLA& pla,
                    const ResourceLimits& limits = ResourceLimits());

}  // namespace mirewick::driver
