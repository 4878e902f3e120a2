/*
 * Turns a failure into one line of text on a stream. A parse failure with a line number is placed
 * by the file and line it carries itself; any other falls back on the file name the caller passes,
 * if that is not empty.
 */
#include "driver/cli/failures.h"

#include <iostream>

#include "common/exceptions.h"

namespace mirewick::driver {

namespace {

// Long lines (a .names row of thousands of inputs) are cut so the report stays one screen line.
std::string Excerpt(const std::string& line) {
  constexpr std::size_t kMaxShown = 80;
  // The length 3 is needed for the set to include the NUL. A line of nothing but these characters
  // gives npos, and npos + 1 wraps to 0, so the excerpt is empty.
  std::string text = line.substr(0, line.find_last_not_of(std::string("\r\n\0", 3)) + 1);
  if (text.size() > kMaxShown) text = text.substr(0, kMaxShown) + "...";
  return text;
}

}  // namespace

void ReportFailure(const std::string& file, const CException& failure, std::ostream& out) {
  out << "mirewick: ";
  const auto* parse = dynamic_cast<const ParseException*>(&failure);
  if (parse != nullptr && parse->line() > 0) {
    out << parse->fileName() << ':' << parse->line() << ": " << failure.GetMessage();
    if (!parse->lineText().empty()) out << ": \"" << Excerpt(parse->lineText()) << '"';
  } else {
    if (!file.empty()) out << file << ": ";
    out << failure.GetMessage();
  }
  if (!failure.culprit().empty()) out << ": " << failure.culprit();
  out << std::endl;
}

void ReportUsageError(const std::string& text) {
  std::cerr << "mirewick: " << text << "\nRun with --help for more information." << std::endl;
}

}  // namespace mirewick::driver
