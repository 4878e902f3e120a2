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

// What the exception `action` throws names beside its message, or kNoException.
template <class Action>
std::string CulpritOf(Action&& action) {
  try {
    action();
  } catch (const CException& e) {
    return e.culprit();
  }
  return kNoException;
}

}  // namespace mirewick::test

#include <cstdint>
#include <ostream>

namespace mirewick::test {

// A reader's parse error as a user sees it: the message and where it happened.
struct ParseFailure {
  std::string message;
  std::string fileName;
  uint64_t line = 0;
  std::string lineText;

  bool operator==(const ParseFailure& other) const {
    return message == other.message && fileName == other.fileName && line == other.line &&
           lineText == other.lineText;
  }
};

inline std::ostream& operator<<(std::ostream& out, const ParseFailure& failure) {
  return out << failure.fileName << ':' << failure.line << ": " << failure.message << " ["
             << failure.lineText << ']';
}

// The ParseException that `action` throws; a message of kNoException when it returns normally.
template <class Action>
ParseFailure ParseFailureOf(Action&& action) {
  try {
    action();
  } catch (const ParseException& e) {
    return {e.GetMessage(), e.fileName(), e.line(), e.lineText()};
  }
  return {kNoException, "", 0, ""};
}

}  // namespace mirewick::test
