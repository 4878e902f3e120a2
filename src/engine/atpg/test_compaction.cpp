#include "engine/atpg/test_compaction.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>

#include "engine/atpg/needed_inputs.h"
#include "engine/common/worker_pool.h"
#include "engine/fault/fault_simulator.h"
#include "engine/sim/pattern_set.h"

namespace mirewick::engine {

namespace {

constexpr uint32_t kMaxRounds = 4;

PatternSet Assemble(uint32_t width, const std::vector<std::string>& vectors) {
  PatternSet set(width);
  for (const std::string& vector : vectors) set.Append(vector);
  return set;
}

// Cubes as two bit rows each, the positions they specify and the values there, so that a clash
// between two cubes is a few word operations.
class CubeRows {
 public:
  CubeRows(uint32_t width, std::size_t count) : words((width + 63) / 64), care(count * words), value(count * words) {}

  void Set(std::size_t cube, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '-') continue;
      care[cube * words + i / 64] |= uint64_t{1} << (i % 64);
      if (text[i] == '1') value[cube * words + i / 64] |= uint64_t{1} << (i % 64);
    }
  }
  bool Clash(std::size_t a, std::size_t b) const {
    for (std::size_t w = 0; w < words; ++w) {
      if (((value[a * words + w] ^ value[b * words + w]) & care[a * words + w] & care[b * words + w]) != 0) return true;
    }
    return false;
  }
  void Absorb(std::size_t into, std::size_t from) {
    for (std::size_t w = 0; w < words; ++w) {
      care[into * words + w] |= care[from * words + w];
      value[into * words + w] |= value[from * words + w];
    }
  }
  uint64_t Specified(std::size_t cube) const {
    uint64_t count = 0;
    for (std::size_t w = 0; w < words; ++w) count += static_cast<uint64_t>(__builtin_popcountll(care[cube * words + w]));
    return count;
  }
  std::string Text(std::size_t cube, uint32_t width) const {
    std::string text(width, '-');
    for (uint32_t i = 0; i < width; ++i) {
      const uint64_t bit = uint64_t{1} << (i % 64);
      if ((care[cube * words + i / 64] & bit) != 0) text[i] = (value[cube * words + i / 64] & bit) != 0 ? '1' : '0';
    }
    return text;
  }

 private:
  std::size_t words;
  std::vector<uint64_t> care;
  std::vector<uint64_t> value;
};

class Compactor {
 public:
  Compactor(const Program& compiled, const std::vector<SiteFault>& list, uint32_t workerCount)
      : program(compiled), faults(list), pool(std::max<uint32_t>(1, workerCount)) {
    for (uint32_t w = 0; w < pool.Size(); ++w) justifiers.push_back(std::make_unique<NeededInputs>(program));
  }

  // One round: the patterns that detect some fault first, each cut down to what its faults need, merged
  // where they agree.
  std::vector<std::string> Round(const std::vector<std::string>& patterns) {
    std::vector<std::string> kept = patterns;
    std::vector<std::vector<uint32_t>> owned = Assign(kept);
    // A pattern left without faults of its own is not needed at all.
    std::size_t used = 0;
    for (std::size_t p = 0; p < kept.size(); ++p) {
      if (owned[p].empty()) continue;
      if (used != p) {
        kept[used] = std::move(kept[p]);
        owned[used] = std::move(owned[p]);
      }
      ++used;
    }
    kept.resize(used);
    std::vector<std::string> cubes(used);
    pool.Run([&](uint32_t worker) {
      for (std::size_t p = worker; p < used; p += pool.Size()) cubes[p] = Needed(*justifiers[worker], kept[p], faults, owned[p]);
    });
    return Merge(cubes);
  }

 private:
  // Gives each detected fault to one pattern: the patterns that detect the most come first and
  // take every fault they detect, which leaves the others few faults and many open inputs.
  std::vector<std::vector<uint32_t>> Assign(std::vector<std::string>& kept) const {
    const FaultSimulationResult first = SimulateFaults(program, faults, Assemble(program.inputCount, kept), pool.Size());
    std::vector<uint64_t> load(kept.size(), 0);
    for (const uint64_t p : first.firstPattern) {
      if (p != FaultSimulationResult::kUndetected) ++load[p];
    }
    std::vector<uint32_t> order(kept.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return load[a] > load[b]; });
    std::vector<std::string> sorted;
    for (const uint32_t p : order) sorted.push_back(std::move(kept[p]));
    kept = std::move(sorted);
    const FaultSimulationResult graded = SimulateFaults(program, faults, Assemble(program.inputCount, kept), pool.Size());
    std::vector<std::vector<uint32_t>> owned(kept.size());
    for (uint32_t f = 0; f < faults.size(); ++f) {
      if (graded.firstPattern[f] != FaultSimulationResult::kUndetected) owned[graded.firstPattern[f]].push_back(f);
    }
    return owned;
  }

  // The inputs of the pattern that its faults need; all of them where one is not found.
  static std::string Needed(NeededInputs& justifier, const std::string& pattern, const std::vector<SiteFault>& faults,
                            const std::vector<uint32_t>& owned) {
    std::string cube(pattern.size(), '-');
    justifier.SetPattern(pattern);
    for (const uint32_t f : owned) {
      if (!justifier.Keep(faults[f], cube)) return pattern;
    }
    return cube;
  }

  // First fit, the most specified cubes first: each joins the first merged cube it agrees with.
  std::vector<std::string> Merge(const std::vector<std::string>& cubes) const {
    CubeRows rows(program.inputCount, cubes.size());
    for (std::size_t c = 0; c < cubes.size(); ++c) rows.Set(c, cubes[c]);
    std::vector<uint64_t> specified(cubes.size());
    for (std::size_t c = 0; c < cubes.size(); ++c) specified[c] = rows.Specified(c);
    std::vector<std::size_t> order(cubes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return specified[a] > specified[b]; });
    std::vector<std::size_t> bins;
    for (const std::size_t c : order) {
      const auto bin = std::find_if(bins.begin(), bins.end(), [&](std::size_t b) { return !rows.Clash(b, c); });
      if (bin == bins.end()) {
        bins.push_back(c);
      } else {
        rows.Absorb(*bin, c);
      }
    }
    std::vector<std::string> merged;
    for (const std::size_t b : bins) merged.push_back(rows.Text(b, program.inputCount));
    return merged;
  }

  const Program& program;
  const std::vector<SiteFault>& faults;
  mutable WorkerPool pool;
  std::vector<std::unique_ptr<NeededInputs>> justifiers;
};

}  // namespace

std::vector<std::string> CompactTests(const Program& program, const std::vector<SiteFault>& faults,
                                      const std::vector<std::string>& patterns, uint32_t threads, uint64_t seed) {
  Compactor compactor(program, faults, threads);
  std::vector<std::string> best = compactor.Round(patterns);
  std::mt19937_64 random(seed);
  for (uint32_t round = 1; round < kMaxRounds; ++round) {
    // The open positions set at random detect further faults by chance, which gives the next
    // cover room to drop patterns.
    std::vector<std::string> filled = best;
    for (std::string& vector : filled) {
      for (char& c : vector) {
        if (c == '-') c = (random() & 1) ? '1' : '0';
      }
    }
    std::vector<std::string> next = compactor.Round(filled);
    if (next.size() >= best.size()) break;
    best = std::move(next);
  }
  return best;
}

}  // namespace mirewick::engine
