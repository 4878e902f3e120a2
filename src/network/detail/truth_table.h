// Functions of a few inputs as truth tables, the form in which gate libraries and ABC's LUT lines
// give them, and the two-level covers made from them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mirewick::detail {

// Entry j is the value for the input combination j, input i being bit i of j (the first input is
// the least significant). Its size is 2^n for n inputs.
using TruthTable = std::vector<bool>;

// The table of input `i` among `n`.
TruthTable InputTable(uint32_t i, uint32_t n);

// An irredundant sum of products of the table (Minato-Morreale): rows of `n` characters 0, 1 and
// -, character i for input i, listing the ON-set. A constant 0 has no rows, a constant 1 one row
// of don't-cares.
std::vector<std::string> CoverOfTable(const TruthTable& table, uint32_t n);

}  // namespace mirewick::detail
