// Texts inside the JSON that commands print with --json.
#pragma once

#include <string>

namespace mirewick::driver {

// The text as a JSON string, quoted, with quotes, backslashes and control characters escaped.
std::string JsonString(const std::string& text);

}  // namespace mirewick::driver
