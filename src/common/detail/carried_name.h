// Names as the text formats can carry them. A reader splits words at blanks and "|" (and BENCH
// lines at "(", ")", "," and "="), drops backslashes, ends a line at a NUL or a line break, and
// other tools take "#" for the start of a comment: a name holding one of those would be written
// as another name, or as several, and the file would read back as another circuit.
#pragma once

#include <string>
#include <string_view>

namespace mirewick::detail {

enum class NameSyntax {
  Words,  // BLIF, MBLIF, PLA name lines: words separated by blanks
  Bench,  // BENCH declarations and gate lines
};

// The name itself, for writing; an IOException "<writer>: Name the format cannot carry: "<name>""
// (control characters shown as \xNN) when the syntax cannot hold it. An empty name passes: each
// writer decides where one may stand.
std::string_view Carried(std::string_view name, NameSyntax syntax, const char* writer);

}  // namespace mirewick::detail
