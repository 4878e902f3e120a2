// The three exception types of the library. Each carries one complete message line.
#pragma once

#include <exception>
#include <string>

namespace mirewick {

class CException : public std::exception {
 public:
  CException() = default;
  explicit CException(const std::string& text) : message("KAVO Exception: " + text) {}

  std::string GetMessage() const { return message; }
  const char* what() const noexcept override { return message.c_str(); }

 protected:
  struct Prefixed {};
  CException(Prefixed, std::string full) : message(std::move(full)) {}

  std::string message;
};

// Files and their contents: cannot open or create, malformed or inconsistent input.
class IOException : public CException {
 public:
  explicit IOException(const std::string& text) : CException(Prefixed{}, "I/O Exception: " + text) {}
};

// Misuse of the interface and internal inconsistencies: bad indices, unknown names, unsupported shapes.
class RuntimeException : public CException {
 public:
  explicit RuntimeException(const std::string& text)
      : CException(Prefixed{}, "Runtime Exception: " + text) {}
};

}  // namespace mirewick
