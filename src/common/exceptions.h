// The three exception types of the library. Each carries one complete message line.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace mirewick {

class CException : public std::exception {
 public:
  CException() = default;
  explicit CException(const std::string& text) : message("KAVO Exception: " + text) {}

  std::string GetMessage() const { return message; }
  const char* what() const noexcept override { return message.c_str(); }
  /// What the failure is about when the message does not say it (a name, a signal and its
  /// drivers, a node), for tools that print it after the message; empty otherwise. GetMessage()
  /// stays the library's own message, so callers that match on it keep working.
  const std::string& culprit() const { return about; }

 protected:
  struct Prefixed {};
  CException(Prefixed, std::string full, std::string what = {})
      : message(std::move(full)), about(std::move(what)) {}

  std::string message;
  std::string about;
};

/// Files and their contents: cannot open or create, malformed or inconsistent input.
class IOException : public CException {
 public:
  explicit IOException(const std::string& text) : CException(Prefixed{}, "I/O Exception: " + text) {}
  IOException(const std::string& text, std::string culprit)
      : CException(Prefixed{}, "I/O Exception: " + text, std::move(culprit)) {}
};

/// A reader's failure that knows where it happened. GetMessage() stays the reader's own message
/// (callers that match on it keep working); the file, the 1-based line number (0 when the failure
/// is not tied to one line, such as a truncated file) and that line's text are extra, for tools that
/// print "file:line: message" and point at the line.
class ParseException : public IOException {
 public:
  ParseException(const std::string& text, std::string fileName, uint64_t line, std::string lineText)
      : IOException(text), file(std::move(fileName)), lineNumber(line), offending(std::move(lineText)) {}

  const std::string& fileName() const { return file; }
  uint64_t line() const { return lineNumber; }
  const std::string& lineText() const { return offending; }

 private:
  std::string file;
  uint64_t lineNumber;
  std::string offending;
};

/// Misuse of the interface and internal inconsistencies: bad indices, unknown names, unsupported shapes.
class RuntimeException : public CException {
 public:
  explicit RuntimeException(const std::string& text)
      : CException(Prefixed{}, "Runtime Exception: " + text) {}
  RuntimeException(const std::string& text, std::string culprit)
      : CException(Prefixed{}, "Runtime Exception: " + text, std::move(culprit)) {}
};

}  // namespace mirewick
