// The Boolean expressions of gate libraries (genlib): names, the constants CONST0 and CONST1,
// parentheses, ! before and ' after an operand for the complement, * or & (or plain
// juxtaposition) for AND, ^ for XOR and + or | for OR, binding in that order.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "network/detail/truth_table.h"

namespace mirewick::detail {

// A malformed expression; the text says what is wrong.
class ExpressionError : public std::runtime_error {
 public:
  explicit ExpressionError(const std::string& text) : std::runtime_error(text) {}
};

// The names the expression uses, each once, in the order of their first use.
std::vector<std::string> ExpressionNames(const std::string& expression);

// The table of the expression over `pins` (pin i is input i). Throws ExpressionError for a
// malformed expression and for a name that is no pin.
TruthTable EvaluateExpression(const std::string& expression, const std::vector<std::string>& pins);

}  // namespace mirewick::detail
