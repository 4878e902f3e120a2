// Numbers on the command line: counts, seeds, model numbers and thread counts are written in
// decimal digits only. CLI11 alone would read "-1" into an unsigned option as 2^64-1 and let a
// value past the type's range through; this check makes either a usage error (exit code 2).
#pragma once

#include <cstdint>

#include <CLI/CLI.hpp>

namespace mirewick::driver {

// Accepts decimal digits whose value lies in [lowest, highest]: `option->check(WholeNumber(0, 4))`.
CLI::Validator WholeNumber(uint64_t lowest, uint64_t highest);

}  // namespace mirewick::driver
