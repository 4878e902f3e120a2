/*
 * Builds one exception from the operation, the signal and both node places, and leaves only by
 * throwing it.
 */
#include "network/detail/multiple_drivers.h"

#include <string>

#include "common/exceptions.h"

namespace mirewick::detail {

void ThrowMultipleDrivers(const char* operation, std::string_view signal, std::size_t first,
                          std::size_t second) {
  // Places 0 and 2 are reported as node 1 and node 3.
  throw RuntimeException(std::string(operation) + ": Multiple net drivers",
                         "signal " + std::string(signal) + ", driven by node " + std::to_string(first + 1) +
                             " and node " + std::to_string(second + 1) + " (in file order)");
}

}  // namespace mirewick::detail
