// The whole classic PLA format, as the classic two-level minimizer reads it: a row's input and
// output parts may be split over several words or lines (the characters of the parts are simply
// taken in turn), a comment may follow a row on its line, `.type` takes its letters in any
// combination, output parts hold '-' and '~', and name lists shorter than the sizes are completed
// with generated names. LoadPLA keeps to the stricter format it specifies; the command line reads
// the covers it minimizes with this one.
#pragma once

#include <istream>
#include <string>

#include "mirewick/common/resource_limits.h"
#include "mirewick/pla/pla.h"

namespace mirewick {

/// Replaces `pla` by the cover in `in`. Throws a ParseException ("Bad or damaged PLA file: NAME: why",
// with the line) for damaged text, sizes past limits.maxPlaWidth, and rows that stop short.
void ReadLenientPla(std::istream& in, const std::string& fileName, PLA& pla,
                    const ResourceLimits& limits = ResourceLimits());

}  // namespace mirewick
