// Runs a call and reports the message of the exception it throws, for tests that pin messages.
#pragma once

#include <string>

#include "common/exceptions.h"

namespace mirewick::test {

inline const std::string kNoException = "no exception";

// The full message ("I/O Exception: ...", "Runtime Exception: ...") of the exception of type E
// that `action` throws, or kNoException when it returns normally.
template <class E = CException, class Action>
std::string MessageOf(Action&& action) {
  try {
    action();
  } catch (const E& e) {
    return e.GetMessage();
  }
  return kNoException;
}

}  // namespace mirewick::test
