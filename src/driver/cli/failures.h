// How the command line classifies and reports what went wrong.
#pragma once

#include <iostream>
#include <stdexcept>
#include <string>

namespace mirewick {
class CException;
}

namespace mirewick::driver {

constexpr int kExitBadInput = 1;
constexpr int kExitBadUsage = 2;
// The answer of a comparison is "not equal" (compare, cec).
constexpr int kExitNotEqual = 3;

// A request the command line cannot carry out as asked (an unknown format, a conversion that has
// no writer, a malformed option value): exit code 2, like the parser's own errors.
class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& text) : std::runtime_error(text) {}
};

// One line on the error stream: "mirewick: FILE: MESSAGE", with the line number and the
// offending line when the library knows where in the file the failure is.
void ReportFailure(const std::string& file, const CException& failure, std::ostream& out = std::cerr);
void ReportUsageError(const std::string& text);

}  // namespace mirewick::driver
