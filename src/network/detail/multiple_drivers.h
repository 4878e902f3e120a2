// The failure of two node outputs that drive one name.
#pragma once

#include <cstddef>
#include <string_view>

namespace mirewick::detail {

// Throws "OPERATION: Multiple net drivers", naming the signal and its two drivers by their
// 0-based places in the node list (reported from 1, the order of the nodes in their file).
[[noreturn]] void ThrowMultipleDrivers(const char* operation, std::string_view signal, std::size_t first,
                                       std::size_t second);

}  // namespace mirewick::detail
