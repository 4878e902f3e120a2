// Signals that nodes read or outputs name but that nothing drives: an unconnected port of a
// flattened instance, a misspelt name. The library reads them as unknown values; the command line
// says so.
#pragma once

namespace mirewick::driver {

struct Design;

// One warning line per undriven signal of the design's network (the first few, then how many more).
void WarnAboutUndrivenSignals(Design& design);

}  // namespace mirewick::driver
