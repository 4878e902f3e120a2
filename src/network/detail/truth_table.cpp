#include "network/detail/truth_table.h"

#include <algorithm>

namespace mirewick::detail {

namespace {

bool AllZero(const TruthTable& t) { return std::none_of(t.begin(), t.end(), [](bool b) { return b; }); }
bool AllOne(const TruthTable& t) { return std::all_of(t.begin(), t.end(), [](bool b) { return b; }); }

// The cover of some function between `lower` and `upper` (lower implies upper) over the first k
// inputs; `rows` gets the rows, each with its k characters at the front of an n-wide row, and the
// result is the table of what the rows cover. Splitting on the last input keeps both halves
// contiguous.
TruthTable Isop(const TruthTable& lower, const TruthTable& upper, uint32_t k, uint32_t n,
                std::vector<std::string>& rows) {
  if (AllZero(lower)) return TruthTable(lower.size(), false);
  if (AllOne(upper)) {
    rows.emplace_back(n, '-');
    return TruthTable(lower.size(), true);
  }
  const std::size_t half = lower.size() / 2;
  const uint32_t var = k - 1;
  TruthTable l0(lower.begin(), lower.begin() + half), l1(lower.begin() + half, lower.end());
  TruthTable u0(upper.begin(), upper.begin() + half), u1(upper.begin() + half, upper.end());

  TruthTable only0(half), only1(half);
  for (std::size_t j = 0; j < half; ++j) {
    only0[j] = l0[j] && !u1[j];
    only1[j] = l1[j] && !u0[j];
  }
  const std::size_t first0 = rows.size();
  const TruthTable r0 = Isop(only0, u0, var, n, rows);
  for (std::size_t r = first0; r < rows.size(); ++r) rows[r][var] = '0';
  const std::size_t first1 = rows.size();
  const TruthTable r1 = Isop(only1, u1, var, n, rows);
  for (std::size_t r = first1; r < rows.size(); ++r) rows[r][var] = '1';

  TruthTable rest(half), both(half);
  for (std::size_t j = 0; j < half; ++j) {
    rest[j] = (l0[j] && !r0[j]) || (l1[j] && !r1[j]);
    both[j] = u0[j] && u1[j];
  }
  const TruthTable r2 = Isop(rest, both, var, n, rows);

  TruthTable covered(lower.size());
  for (std::size_t j = 0; j < half; ++j) {
    covered[j] = r0[j] || r2[j];
    covered[j + half] = r1[j] || r2[j];
  }
  return covered;
}

}  // namespace

TruthTable InputTable(uint32_t i, uint32_t n) {
  TruthTable table(std::size_t{1} << n);
  for (std::size_t j = 0; j < table.size(); ++j) table[j] = ((j >> i) & 1) != 0;
  return table;
}

std::vector<std::string> CoverOfTable(const TruthTable& table, uint32_t n) {
  std::vector<std::string> rows;
  Isop(table, table, n, n, rows);
  return rows;
}

}  // namespace mirewick::detail
