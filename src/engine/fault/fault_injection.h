// A compiled network with one stuck-at fault built in, for simulating every pattern under the
// same fault (the fault simulator instead propagates each fault from its site).
#pragma once

#include "engine/fault/site_fault.h"
#include "engine/sim/program.h"

namespace mirewick::engine {

/// A copy of the program whose readers of the fault's signal (all of them for a stem fault, the
/// fault's reader for a branch fault) read a net stuck at the fault's value. The signal's own net
/// keeps its fault-free value, and so do the outputs: replacing a faulty primary output's value
/// (SiteFault::forcedNet) is left to the caller, who knows the output's name. The reader table
/// stays the fault-free one.
Program InjectFault(const Program& program, const SiteFault& fault);

}  // namespace mirewick::engine
