/*
 * Builds a CLI11 check that parses the text itself and returns an empty string to accept it or a
 * message to refuse it.
 */
#include "driver/cli/whole_number.h"

#include <charconv>
#include <string>

namespace mirewick::driver {

CLI::Validator WholeNumber(uint64_t lowest, uint64_t highest) {
  const std::string range = "[" + std::to_string(lowest) + ", " + std::to_string(highest) + "]";
  return CLI::Validator(
      [lowest, highest, range](std::string& text) -> std::string {
        uint64_t value = 0;
        const char* const end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        const bool digits = !text.empty() && text[0] >= '0' && text[0] <= '9';
        // `stop != end` refuses trailing text such as "4x"; `error` catches values too large for
        // 64 bits.
        if (!digits || error != std::errc() || stop != end || value < lowest || value > highest) {
          return "'" + text + "' is not a whole number in " + range;
        }
        return std::string();
      },
      "UINT in " + range);
}

}  // namespace mirewick::driver
