// Line and word reading for the line-oriented file formats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

namespace mirewick {

/// Size of the character buffer ReadLineChars fills, the terminating NUL included.
constexpr std::size_t kLineBufferSize = 1000000;

/// Reads one logical line into `line` (which is cleared first; its capacity is reused).
/// Leading white space, blank lines and backslashes are skipped; the line ends at a line feed or carriage
/// return; a backslash is never stored, and at the end of a physical line it joins the next one.
/// A NUL is always appended and counted in the length, so a stream with nothing left yields "\0" alone;
/// callers treat a line whose first character is NUL as empty. Sets eof and fail on the stream exactly
/// when a character read runs past the end.
void ReadLine(std::istream& in, std::string& line);

/// Where a line-oriented reader is in its input, for error reports that name the line.
struct LineCounter {
  uint64_t lineFeeds = 0;   // line feeds consumed so far
  uint64_t lineNumber = 0;  // 1-based physical line on which the last logical line starts
};

/// ReadLine that also keeps `counter` up to date. A logical line joined over several physical lines
/// is numbered by its first one; the NUL-only line at the end by the line after the last line feed.
void ReadLine(std::istream& in, std::string& line, LineCounter& counter);

/// Reads one physical line into `buffer` (which must hold kLineBufferSize characters), drops one
/// trailing carriage return and, while the line ends in a backslash, reads the next physical line over
/// that backslash. The result is NUL-terminated; returns its length (without the NUL).
std::size_t ReadLineChars(std::istream& in, char* buffer);

/// Returns the next word of `line` starting at `position`. Words are separated by spaces, tabs, line
/// feeds, carriage returns and '|'; a NUL (or the end of the text) ends the line. `position` is left on
/// the separator after the word; at the end of the line the word is empty and `position` stays put.
std::string NextToken(const std::string& line, std::size_t& position);
/// The same word as a view into `line`, valid while the line is: for readers that copy no word
/// they only compare.
std::string_view NextTokenView(const std::string& line, std::size_t& position);

/// The same over a NUL-terminated character string.
std::string NextTokenChars(const char* line, std::size_t& position);

}  // namespace mirewick
