/*
 * Fault simulation fills a bit matrix with one row per fault and one column per pattern, and a
 * covering step then picks a small set of its columns. CoverFaults runs both in turn, while
 * Columns repacks chosen patterns into a smaller matrix without simulating again. Rows are padded
 * to whole 64-bit words, so pattern p is bit p % 64 of word p / 64 throughout.
 */
#include "engine/atpg/set_cover.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/fault/fault_propagator.h"
#include "engine/sim/simulator.h"

namespace mirewick::engine {

namespace {

bool Covered(const uint64_t* row, const std::vector<uint64_t>& chosen) {
  for (std::size_t w = 0; w < chosen.size(); ++w) {
    if ((row[w] & chosen[w]) != 0) return true;
  }
  return false;
}

}  // namespace

DetectionMatrix Detections(const Program& program, const std::vector<SiteFault>& faults,
                           const PatternSet& patterns, uint32_t threads) {
  DetectionMatrix matrix;
  matrix.faults = faults.size();
  matrix.patterns = patterns.Count();
  matrix.words = patterns.WordCount();
  matrix.bits.assign(faults.size() * matrix.words, 0);
  BlockSimulator simulator(program, false);
  // One propagator per thread, as Detect runs on several at once. `threads` must be at least 1,
  // because the calling thread uses propagators[0].
  std::vector<FaultPropagator> propagators(threads, FaultPropagator(program));
  for (uint64_t first = 0; first < matrix.words; first += kBlockWords) {
    simulator.Run(patterns, first);
    std::atomic<std::size_t> next{0};
    const auto work = [&](FaultPropagator& propagator) {
      uint64_t detected[kBlockWords];
      // The shared counter gives each fault to one thread, so no two write the same row and no
      // lock is needed.
      for (std::size_t f = next++; f < faults.size(); f = next++) {
        propagator.Detect(faults[f], simulator.Data().data(), simulator.Valid(), detected);
        // The last block may be partly used; copying it whole would spill into the next fault's
        // row, or past the end of `bits` for the last fault.
        const uint64_t count = std::min<uint64_t>(kBlockWords, matrix.words - first);
        std::copy(detected, detected + count, matrix.Row(f) + first);
      }
    };
    std::vector<std::thread> pool;
    for (uint32_t t = 1; t < threads; ++t) pool.emplace_back(work, std::ref(propagators[t]));
    work(propagators[0]);
    // All threads must finish before the next Run replaces the values they read.
    for (std::thread& thread : pool) thread.join();
  }
  return matrix;
}

DetectionMatrix Columns(const DetectionMatrix& matrix, const std::vector<uint64_t>& patterns) {
  DetectionMatrix columns;
  columns.faults = matrix.faults;
  columns.patterns = patterns.size();
  columns.words = (columns.patterns + 63) / 64;
  columns.bits.assign(columns.faults * columns.words, 0);
  for (std::size_t f = 0; f < matrix.faults; ++f) {
    const uint64_t* from = matrix.Row(f);
    uint64_t* to = columns.Row(f);
    for (std::size_t k = 0; k < patterns.size(); ++k) {
      // With patterns {70, 3}, column 0 comes from word 1, bit 6, and column 1 from word 0, bit 3.
      to[k / 64] |= (from[patterns[k] / 64] >> (patterns[k] % 64) & 1) << (k % 64);
    }
  }
  return columns;
}

std::vector<uint64_t> Cover(const DetectionMatrix& matrix) {
  const uint64_t count = matrix.patterns;
  const std::size_t faults = matrix.faults;
  std::vector<uint64_t> chosen(matrix.words, 0);
  const auto choose = [&](uint64_t p) { chosen[p / 64] |= uint64_t{1} << (p % 64); };
  std::vector<std::size_t> open;
  for (std::size_t f = 0; f < faults; ++f) {
    const uint64_t* row = matrix.Row(f);
    uint64_t detecting = 0;
    uint64_t only = 0;
    // Stops once two detections are known; `only` is meaningful just when the count ends at
    // exactly 1.
    for (uint64_t w = 0; w < matrix.words && detecting < 2; ++w) {
      if (row[w] == 0) continue;
      detecting += static_cast<uint64_t>(__builtin_popcountll(row[w]));
      only = w * 64 + static_cast<uint64_t>(__builtin_ctzll(row[w]));
    }
    if (detecting == 1) choose(only);
    // A fault that no pattern detects must stay out, since it could never be covered and the
    // greedy loop would not end.
    if (detecting > 0) open.push_back(f);
  }
  // Greedy: the pattern that detects the most faults not yet covered, until none is left.
  std::vector<uint64_t> gain(count);
  while (true) {
    open.erase(std::remove_if(open.begin(), open.end(), [&](std::size_t f) { return Covered(matrix.Row(f), chosen); }),
               open.end());
    if (open.empty()) break;
    std::fill(gain.begin(), gain.end(), 0);
    for (const std::size_t f : open) {
      const uint64_t* row = matrix.Row(f);
      for (uint64_t w = 0; w < matrix.words; ++w) {
        for (uint64_t bits = row[w]; bits != 0; bits &= bits - 1) ++gain[w * 64 + static_cast<uint64_t>(__builtin_ctzll(bits))];
      }
    }
    // Ties go to the lowest index. An open fault has no chosen pattern in its row, so the winner
    // is always new.
    choose(static_cast<uint64_t>(std::max_element(gain.begin(), gain.end()) - gain.begin()));
  }
  // A pattern chosen early may have lost every fault of its own to later choices.
  std::vector<uint32_t> coverCount(faults, 0);
  for (std::size_t f = 0; f < faults; ++f) {
    const uint64_t* row = matrix.Row(f);
    for (uint64_t w = 0; w < matrix.words; ++w) coverCount[f] += static_cast<uint32_t>(__builtin_popcountll(row[w] & chosen[w]));
  }
  for (uint64_t p = count; p-- > 0;) {
    const uint64_t word = p / 64;
    const uint64_t bit = uint64_t{1} << (p % 64);
    if ((chosen[word] & bit) == 0) continue;
    bool needed = false;
    // Counts only fall, so a pattern found needed stays needed and one pass is enough.
    for (std::size_t f = 0; f < faults && !needed; ++f) needed = (matrix.Row(f)[word] & bit) != 0 && coverCount[f] == 1;
    if (needed) continue;
    chosen[word] &= ~bit;
    for (std::size_t f = 0; f < faults; ++f) {
      // If only 2 and 5 detect a fault, dropping 5 lowers its count to 1, which then keeps 2.
      if ((matrix.Row(f)[word] & bit) != 0) --coverCount[f];
    }
  }
  std::vector<uint64_t> kept;
  for (uint64_t p = 0; p < count; ++p) {
    if ((chosen[p / 64] >> (p % 64) & 1) != 0) kept.push_back(p);
  }
  return kept;
}

std::vector<uint64_t> CoverFaults(const Program& program, const std::vector<SiteFault>& faults,
                                  const PatternSet& patterns, uint32_t threads) {
  return Cover(Detections(program, faults, patterns, std::max<uint32_t>(1, threads)));
}

}  // namespace mirewick::engine
