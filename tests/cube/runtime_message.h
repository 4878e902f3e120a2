// Runs a callable and reports the message of the RuntimeException it throws.
#pragma once

#include <string>

#include "common/exceptions.h"

namespace mirewick::testing {

// The full message ("Runtime Exception: ..."), or "no exception" when the call succeeds.
template <class F>
std::string RuntimeMessage(F&& call) {
  try {
    call();
  } catch (const RuntimeException& e) {
    return e.GetMessage();
  }
  return "no exception";
}

}  // namespace mirewick::testing
