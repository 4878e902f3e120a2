// Exact minimization. The primes come from iterated consensus over a cover of ON ∪ DC (the
// heuristic result with DC): consensus across a conflicting input between cubes that share
// outputs, and the union of output parts between cubes whose inputs meet, with absorption,
// until nothing new appears; that closure is the set of all multi-output primes. The covering
// problem has a row per point of ON (an input vector at an output) and a column per prime.
// Essential columns, dominated rows and dominated columns are taken out until the cyclic core
// remains, which a branch and bound search solves with the bound of a set of rows no column
// shares.
#include "engine/minimize/exact.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "common/exceptions.h"
#include "engine/minimize/heuristic.h"
#include "engine/minimize/steps.h"

namespace mirewick::minimize {

namespace {

// Every limit of the exact mode ends in this exception; no partial cover is returned.
[[noreturn]] void TooLarge(const std::string& why) {
  throw RuntimeException("Minimize: too large for the exact mode: " + why);
}

// All primes of the function that `start` covers.
Cover AllPrimes(const Cover& start, uint32_t maxPrimes) {
  const CubeShape& shape = start.Shape();
  Cover primes(shape);
  primes.Append(start);
  primes.RemoveContained();
  std::vector<uint64_t> term(shape.words);
  for (bool grown = true; grown;) {
    grown = false;
    // The pairs of a round are taken from the cubes present at its start; terms appended meanwhile
    // are paired in the next round.
    const uint32_t size = primes.Size();
    for (uint32_t j = 0; j < size; ++j) {
      for (uint32_t i = j + 1; i < size; ++i) {
        // The pointers are fetched again for each pair because an Append may move the cover's
        // array.
        const uint64_t* a = primes[i];
        const uint64_t* b = primes[j];
        const uint32_t distance = shape.InputDistance(a, b);
        if (distance > 1) continue;
        for (uint32_t w = 0; w < shape.inWords; ++w) {
          const uint64_t x = a[w] & b[w];
          const uint64_t conflict = ~(x | (x >> 1)) & shape.low[w];
          // An input where the cubes conflict has the pair 00 in x and is raised to 11, a
          // don't-care. For 01 against 10, x is 00 and the term gets 11; for 01 against 11, x
          // stays 01.
          term[w] = x | conflict | (conflict << 1);
        }
        bool any = false;
        for (uint32_t w = shape.inWords; w < shape.words; ++w) {
          // Across a conflicting input the term holds only for outputs both cubes have; when the
          // inputs meet, it holds for the outputs of either. Output parts 01 and 11 give 01 in the
          // first case and 11 in the second.
          term[w] = distance == 1 ? a[w] & b[w] : a[w] | b[w];
          any = any || term[w] != 0;
        }
        if (!any || shape.Contains(a, term.data()) || shape.Contains(b, term.data())) continue;
        bool inside = false;
        // Size() is read anew here, so terms added earlier in this round also absorb the
        // candidate.
        for (uint32_t k = 0; k < primes.Size() && !inside; ++k) inside = shape.Contains(primes[k], term.data());
        if (inside) continue;
        primes.Append(term.data());
        grown = true;
        // The limit counts the working list, including cubes that the absorption at the end of the
        // round would drop.
        if (primes.Size() > maxPrimes) TooLarge("more than " + std::to_string(maxPrimes) + " primes");
      }
    }
    primes.RemoveContained();
  }
  return primes;
}

// The covering problem: rows (points of ON) as lists of the columns (primes) holding them.
class Covering {
 public:
  Covering(const Cover& primes, const Cover& on, uint64_t maxNodes);
  // The columns of a least cover: essential ones, then the cyclic core's solution.
  std::vector<uint32_t> Solve();

 private:
  // Appends the essential columns to `chosen` and leaves what remains in coreColumns, coreRows and
  // coverage.
  void Reduce(std::vector<uint32_t>& chosen);
  // `path` holds the columns taken so far and `open` has a bit set for each core row they do not
  // cover.
  void Search(std::vector<uint32_t>& path, const std::vector<uint64_t>& open);
  uint32_t IndependentRows(const std::vector<uint64_t>& open) const;

  uint32_t columnCount;
  std::vector<std::vector<uint32_t>> rows;
  std::vector<uint32_t> literals;
  uint64_t maxNodes;
  // Counts the calls of Search over the whole tree, not its depth.
  uint64_t nodes = 0;
  // The cyclic core as bit sets: the rows each column covers, the columns of each row.
  std::vector<uint32_t> coreColumns;
  std::vector<std::vector<uint64_t>> coverage;
  // The entries here, like those of `best` and of a search path, are positions in coreColumns, not
  // prime numbers.
  std::vector<std::vector<uint32_t>> coreRows;
  std::vector<uint32_t> best;
  // Columns in the high 32 bits and literals in the low ones; the initial maximum lets the first
  // complete cover win.
  uint64_t bestCost = UINT64_MAX;
};

// Rows are created from the ON cubes first, then the primes are entered into them. Primes are
// visited in ascending order and meet a point once, so every row is a sorted list without
// duplicates, which the std::includes tests in Reduce depend on.
Covering::Covering(const Cover& primes, const Cover& on, uint64_t limit) : columnCount(primes.Size()), maxNodes(limit) {
  const CubeShape& shape = on.Shape();
  std::unordered_map<uint64_t, uint32_t> rowOf;  // point * outputs + output -> row
  const uint32_t n = shape.inputs;
  auto forEachPoint = [&](const uint64_t* cube, auto&& visit) {
    uint32_t fixed = 0;
    uint32_t value = 0;
    for (uint32_t i = 0; i < n; ++i) {
      const uint64_t pair = (cube[i / 32] >> (2 * (i % 32))) & 3;
      if (pair == 3) continue;
      fixed |= 1U << i;
      // The pair 10 is the literal 1; the literal 0 leaves its bit of `value` clear.
      if (pair == 2) value |= 1U << i;
    }
    const uint32_t freeBits = ((n == 32 ? 0U : (1U << n)) - 1) & ~fixed;
    uint32_t sub = 0;
    do {
      visit(value | sub);
      // Steps through the subsets of freeBits in ascending order and wraps to 0 after the last.
      // For freeBits 101 the values are 000, 001, 100, 101. A cube without free inputs is still
      // visited once, as the test comes after the visit.
      sub = (sub - freeBits) & freeBits;
    } while (sub != 0);
  };
  uint64_t points = 0;
  for (uint32_t k = 0; k < on.Size(); ++k) {
    // The size is computed before anything is enumerated: 4 inputs, 2 literals and 3 outputs give
    // 4 * 3 = 12 points. Overlapping cubes are counted repeatedly, so the sum is an upper bound on
    // the rows.
    points += (uint64_t{1} << (n - shape.InputLiterals(on[k]))) * shape.OutputCount(on[k]);
  }
  if (points > (uint64_t{1} << 22)) TooLarge("the ON-set holds more than 4194304 points");
  for (uint32_t k = 0; k < on.Size(); ++k) {
    forEachPoint(on[k], [&](uint32_t point) {
      for (uint32_t o = 0; o < shape.outputs; ++o) {
        if (!shape.HasOutput(on[k], o)) continue;
        // The key is unique because o is below the number of outputs: point 5 at output 2 of 3
        // gives 5 * 3 + 2 = 17.
        const uint64_t key = static_cast<uint64_t>(point) * shape.outputs + o;
        // A point shared by several ON cubes gets its row once; later emplace calls fail and add
        // nothing.
        if (rowOf.emplace(key, static_cast<uint32_t>(rows.size())).second) rows.emplace_back();
      }
    });
  }
  uint64_t work = 0;
  for (uint32_t c = 0; c < primes.Size(); ++c) {
    literals.push_back(shape.InputLiterals(primes[c]));
    work += (uint64_t{1} << (n - literals.back())) * shape.OutputCount(primes[c]);
    if (work > (uint64_t{1} << 28)) TooLarge("the primes hold too many points");
    forEachPoint(primes[c], [&](uint32_t point) {
      for (uint32_t o = 0; o < shape.outputs; ++o) {
        if (!shape.HasOutput(primes[c], o)) continue;
        const auto it = rowOf.find(static_cast<uint64_t>(point) * shape.outputs + o);
        // Points of a prime outside the ON-set have no row, so don't-cares help a prime grow
        // without needing to be covered.
        if (it != rowOf.end()) rows[it->second].push_back(c);
      }
    });
  }
}

// Applies the three reductions until a full round changes nothing. Each step that removed
// something restarts the round, because the row and column lists are then out of date.
void Covering::Reduce(std::vector<uint32_t>& chosen) {
  std::vector<char> rowLive(rows.size(), 1);
  std::vector<char> columnLive(columnCount, 1);
  std::vector<char> taken(columnCount, 0);
  for (bool changed = true; changed;) {
    changed = false;
    std::vector<std::vector<uint32_t>> columns(columnCount);
    for (uint32_t r = 0; r < rows.size(); ++r) {
      if (!rowLive[r]) continue;
      std::vector<uint32_t>& row = rows[r];
      row.erase(std::remove_if(row.begin(), row.end(), [&](uint32_t c) { return !columnLive[c]; }), row.end());
      for (uint32_t c : row) columns[c].push_back(r);
    }
    // Essential columns.
    for (uint32_t r = 0; r < rows.size(); ++r) {
      if (!rowLive[r] || rows[r].size() != 1 || taken[rows[r][0]]) continue;
      const uint32_t c = rows[r][0];
      taken[c] = 1;
      chosen.push_back(c);
      // The rows of a chosen column are settled and leave the problem, and the column leaves with
      // them, so it cannot reappear in the core.
      for (uint32_t covered : columns[c]) rowLive[covered] = 0;
      columnLive[c] = 0;
      changed = true;
    }
    if (changed) continue;
    // Dominated rows: a row whose columns include another row's is covered whenever that is.
    std::vector<uint32_t> live;
    for (uint32_t r = 0; r < rows.size(); ++r) {
      if (rowLive[r]) live.push_back(r);
    }
    // Shorter rows come first, since a row can only be included in one at least as long.
    std::sort(live.begin(), live.end(), [&](uint32_t a, uint32_t b) { return rows[a].size() < rows[b].size(); });
    for (std::size_t x = 0; x < live.size(); ++x) {
      if (!rowLive[live[x]]) continue;
      const std::vector<uint32_t>& small = rows[live[x]];
      for (std::size_t y = x + 1; y < live.size(); ++y) {
        if (!rowLive[live[y]]) continue;
        const std::vector<uint32_t>& big = rows[live[y]];
        // With rows {2, 5} and {2, 5, 7}, whichever column covers the first covers the second too,
        // so the second is dropped. Of identical rows one stays.
        if (std::includes(big.begin(), big.end(), small.begin(), small.end())) {
          rowLive[live[y]] = 0;
          changed = true;
        }
      }
    }
    if (changed) continue;
    // Dominated columns: one whose rows another column covers too, at no more literals.
    for (uint32_t c = 0; c < columnCount; ++c) columns[c].clear();
    for (uint32_t r = 0; r < rows.size(); ++r) {
      if (!rowLive[r]) continue;
      for (uint32_t c : rows[r]) columns[c].push_back(r);
    }
    for (uint32_t c = 0; c < columnCount; ++c) {
      if (!columnLive[c]) continue;
      // A column whose rows have all gone can no longer contribute.
      if (columns[c].empty()) {
        columnLive[c] = 0;
        changed = true;
        continue;
      }
      for (uint32_t d = 0; d < columnCount; ++d) {
        if (d == c || !columnLive[d] || columns[d].size() < columns[c].size()) continue;
        // Of two columns with identical rows, the one with more literals goes, or at equal
        // literals the one with the higher number; this order keeps them from removing each other.
        if (columns[d].size() == columns[c].size() && (literals[d] > literals[c] || (literals[d] == literals[c] && d > c))) continue;
        if (std::includes(columns[d].begin(), columns[d].end(), columns[c].begin(), columns[c].end())) {
          columnLive[c] = 0;
          changed = true;
          break;
        }
      }
    }
  }
  for (uint32_t c = 0; c < columnCount; ++c) {
    if (columnLive[c]) coreColumns.push_back(c);
  }
  std::vector<uint32_t> index(columnCount, UINT32_MAX);
  // The last round removed nothing, so the live rows name live columns only and every lookup in
  // `index` finds a position.
  for (uint32_t k = 0; k < coreColumns.size(); ++k) index[coreColumns[k]] = k;
  for (uint32_t r = 0; r < rows.size(); ++r) {
    if (!rowLive[r]) continue;
    std::vector<uint32_t> row;
    for (uint32_t c : rows[r]) row.push_back(index[c]);
    coreRows.push_back(std::move(row));
  }
  const std::size_t words = (coreRows.size() + 63) / 64;
  coverage.assign(coreColumns.size(), std::vector<uint64_t>(words, 0));
  for (uint32_t r = 0; r < coreRows.size(); ++r) {
    for (uint32_t k : coreRows[r]) coverage[k][r / 64] |= 1ULL << (r % 64);
  }
}

// Greedy lower bound on the columns still needed: each counted row blocks all rows sharing a
// column with it, so no single column covers two counted rows.
uint32_t Covering::IndependentRows(const std::vector<uint64_t>& open) const {
  // Rows that share no column each need a column of their own.
  std::vector<uint64_t> blocked(open.size(), 0);
  uint32_t count = 0;
  for (uint32_t r = 0; r < coreRows.size(); ++r) {
    const uint64_t bit = 1ULL << (r % 64);
    if (!(open[r / 64] & bit) || (blocked[r / 64] & bit)) continue;
    ++count;
    for (uint32_t k : coreRows[r]) {
      for (std::size_t w = 0; w < open.size(); ++w) blocked[w] |= coverage[k][w];
    }
  }
  return count;
}

void Covering::Search(std::vector<uint32_t>& path, const std::vector<uint64_t>& open) {
  if (++nodes > maxNodes) TooLarge("the covering search passed " + std::to_string(maxNodes) + " nodes");
  uint32_t pathLiterals = 0;
  for (uint32_t k : path) pathLiterals += literals[coreColumns[k]];
  uint32_t pick = UINT32_MAX;
  // Some column of every open row must be taken, so branching over the columns of one row loses no
  // cover; the row with the fewest columns gives the fewest branches.
  for (uint32_t r = 0; r < coreRows.size(); ++r) {
    if ((open[r / 64] >> (r % 64)) & 1) {
      if (pick == UINT32_MAX || coreRows[r].size() < coreRows[pick].size()) pick = r;
    }
  }
  if (pick == UINT32_MAX) {
    const uint64_t cost = (static_cast<uint64_t>(path.size()) << 32) | pathLiterals;
    if (cost < bestCost) {
      bestCost = cost;
      best = path;
    }
    return;
  }
  const uint64_t bound = static_cast<uint64_t>(path.size() + IndependentRows(open)) << 32;
  // With 2 columns taken, 3 independent rows and a best of 5 columns and 9 literals, the bound is
  // 5 columns: a path with 4 literals goes on, one with 9 is cut because it cannot improve on the
  // best.
  if (bound > bestCost || (bound | pathLiterals) >= bestCost) return;
  std::vector<uint32_t> order = coreRows[pick];
  std::vector<uint32_t> gain(coverage.size(), 0);
  for (uint32_t k : order) {
    for (std::size_t w = 0; w < open.size(); ++w) gain[k] += CountBits(open[w] & coverage[k][w]);
  }
  // Columns covering the most open rows go first, so that a small cover is found early and
  // tightens the bound for the rest.
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return gain[a] > gain[b]; });
  std::vector<uint64_t> rest(open.size());
  for (uint32_t k : order) {
    // `rest` is rebuilt from `open` for every branch, so only the path needs undoing after the
    // call.
    for (std::size_t w = 0; w < open.size(); ++w) rest[w] = open[w] & ~coverage[k][w];
    path.push_back(k);
    Search(path, rest);
    path.pop_back();
  }
}

// Reduce must run before Search, which works on the core it builds. It appends to the core lists,
// so Solve is meant for one call per object. When the reductions settle everything, Search records
// an empty path at once and the essential columns are the whole answer.
std::vector<uint32_t> Covering::Solve() {
  std::vector<uint32_t> chosen;
  Reduce(chosen);
  std::vector<uint64_t> open((coreRows.size() + 63) / 64, 0);
  for (uint32_t r = 0; r < coreRows.size(); ++r) open[r / 64] |= 1ULL << (r % 64);
  std::vector<uint32_t> path;
  Search(path, open);
  // Translates core positions back to prime numbers.
  for (uint32_t k : best) chosen.push_back(coreColumns[k]);
  return chosen;
}

}  // namespace

void CheckExactSize(const CubeShape& shape, const MinimizeOptions& options) {
  // Points are numbered in 32 bits.
  if (shape.inputs > std::min<uint32_t>(options.maxExactInputs, 31)) {
    TooLarge(std::to_string(shape.inputs) + " inputs, more than " + std::to_string(options.maxExactInputs));
  }
}

void MinimizeExact(Cover& F, const Cover& D, const Cover& R, const MinimizeOptions& options) {
  // The heuristic rewrites F, so the original cubes are copied first: they define the points that
  // must be covered.
  const Cover on = F;
  MinimizeHeuristic(F, D, R);
  CoverExactly(F, on, D, R, options);
}

void CoverExactly(Cover& F, const Cover& on, const Cover& D, const Cover& R, const MinimizeOptions& options) {
  // D joins the start so that primes may extend into the don't-cares, while the rows come from
  // `on` alone.
  Cover start(F.Shape());
  start.Append(F);
  start.Append(D);
  const Cover primes = AllPrimes(start, options.maxExactPrimes);
  Covering covering(primes, on, options.maxExactNodes);
  Cover result(F.Shape());
  for (uint32_t c : covering.Solve()) result.Append(primes[c]);
  // Every limit throws before this swap, so a refused search leaves F as it was passed in.
  F.Swap(result);
  MakeSparse(F, D, R);
}

}  // namespace mirewick::minimize
