#include "engine/atpg/test_compaction.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <numeric>
#include <random>

#include "engine/atpg/needed_inputs.h"
#include "engine/atpg/net_value_rows.h"
#include "engine/atpg/podem.h"
#include "engine/atpg/set_cover.h"
#include "engine/common/worker_pool.h"
#include "engine/sim/pattern_set.h"

namespace mirewick::engine {

namespace {

constexpr uint32_t kMaxRounds = 4;
// At the end, a cube whose faults all but this many find a place elsewhere has tests of those
// searched for under the inputs of a few other cubes, each search this many backtracks at most.
constexpr std::size_t kSearchedFaults = 4;
constexpr std::size_t kSearchCandidates = 3;
constexpr uint32_t kSearchBacktracks = 16;
// Cubes whose redistribution the workers work out together ahead of the moves; a divisor of
// NetValueRows::kPatterns.
constexpr std::size_t kPreparedCubes = 32;
// The faults of a pattern whose needed inputs are justified together, preferring positions kept
// for the others: runs of them go to the workers apart.
constexpr std::size_t kJustifiedTogether = 256;

PatternSet Assemble(uint32_t width, const std::vector<std::string>& vectors) {
  PatternSet set(width);
  for (const std::string& vector : vectors) set.Append(vector);
  return set;
}

// Cubes as two bit rows each, the positions they specify and the values there, so that a clash
// between two cubes is a few word operations.
class CubeRows {
 public:
  CubeRows(uint32_t width, std::size_t count)
      : words((width + 63) / 64), cubes(count), care(count * words), value(count * words) {}

  std::size_t Count() const { return cubes; }
  /// Adds a cube at the end; its index.
  std::size_t Append(const std::string& text) {
    care.resize(care.size() + words);
    value.resize(value.size() + words);
    Set(cubes, text);
    return cubes++;
  }
  void Copy(std::size_t into, const CubeRows& other, std::size_t from) {
    std::copy_n(other.care.begin() + static_cast<std::ptrdiff_t>(from * words), words,
                care.begin() + static_cast<std::ptrdiff_t>(into * words));
    std::copy_n(other.value.begin() + static_cast<std::ptrdiff_t>(from * words), words,
                value.begin() + static_cast<std::ptrdiff_t>(into * words));
  }
  void Set(std::size_t cube, const std::string& text) {
    std::fill_n(care.begin() + static_cast<std::ptrdiff_t>(cube * words), words, 0);
    std::fill_n(value.begin() + static_cast<std::ptrdiff_t>(cube * words), words, 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '-') continue;
      care[cube * words + i / 64] |= uint64_t{1} << (i % 64);
      if (text[i] == '1') value[cube * words + i / 64] |= uint64_t{1} << (i % 64);
    }
  }
  bool Clash(std::size_t a, const CubeRows& other, std::size_t b) const {
    for (std::size_t w = 0; w < words; ++w) {
      if (((value[a * words + w] ^ other.value[b * words + w]) & care[a * words + w] & other.care[b * words + w]) != 0) {
        return true;
      }
    }
    return false;
  }
  bool Clash(std::size_t a, std::size_t b) const { return Clash(a, *this, b); }
  void Absorb(std::size_t into, const CubeRows& other, std::size_t from) {
    for (std::size_t w = 0; w < words; ++w) {
      care[into * words + w] |= other.care[from * words + w];
      value[into * words + w] |= other.value[from * words + w];
    }
  }
  void Absorb(std::size_t into, std::size_t from) { Absorb(into, *this, from); }
  /// The cube's rows, to be put back by Restore.
  std::vector<uint64_t> Save(std::size_t cube) const {
    std::vector<uint64_t> saved(care.begin() + static_cast<std::ptrdiff_t>(cube * words),
                                care.begin() + static_cast<std::ptrdiff_t>((cube + 1) * words));
    saved.insert(saved.end(), value.begin() + static_cast<std::ptrdiff_t>(cube * words),
                 value.begin() + static_cast<std::ptrdiff_t>((cube + 1) * words));
    return saved;
  }
  void Restore(std::size_t cube, const std::vector<uint64_t>& saved) {
    std::copy(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(words), care.begin() + static_cast<std::ptrdiff_t>(cube * words));
    std::copy(saved.begin() + static_cast<std::ptrdiff_t>(words), saved.end(), value.begin() + static_cast<std::ptrdiff_t>(cube * words));
  }
  uint64_t Clashes(std::size_t a, std::size_t b) const {
    uint64_t n = 0;
    for (std::size_t w = 0; w < words; ++w) n += __builtin_popcountll((value[a * words + w] ^ value[b * words + w]) & care[a * words + w] & care[b * words + w]);
    return n;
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
  std::size_t cubes;
  std::vector<uint64_t> care;
  std::vector<uint64_t> value;
};

// Cubes and, per cube, the faults it is kept for, each detected by it whatever its open positions.
struct Tests {
  std::vector<std::string> cubes;
  std::vector<std::vector<uint32_t>> owned;
};

class Compactor {
 public:
  Compactor(const Program& compiled, const std::vector<SiteFault>& list, uint32_t workerCount)
      : program(compiled), faults(list), pool(std::max<uint32_t>(1, workerCount)), values(compiled) {
    for (uint32_t w = 0; w < pool.Size(); ++w) justifiers.push_back(std::make_unique<NeededInputs>(program));
    for (uint32_t w = 0; w < pool.Size(); ++w) searches.push_back(std::make_unique<Podem>(program));
  }

  DetectionMatrix Detect(const std::vector<std::string>& patterns) const {
    return Detections(program, faults, Assemble(program.inputCount, patterns), pool.Size());
  }

  // One round: the patterns that a greedy cover of their detections takes, each cut down to what
  // its faults need, merged where they agree.
  Tests Round(const std::vector<std::string>& patterns, const DetectionMatrix& matrix) {
    std::vector<std::string> kept = patterns;
    const std::vector<std::vector<uint32_t>> owned = Assign(kept, matrix);
    std::vector<std::string> cubes(kept.size());
    const PatternSet set = Assemble(program.inputCount, kept);
    // Each pattern's faults in runs of kJustifiedTogether, the first patterns' (which own the
    // most) first: the workers take the runs as they become free.
    std::vector<std::pair<std::size_t, std::size_t>> runs;  // pattern, first fault
    std::vector<std::string> parts;
    std::vector<uint8_t> missed;  // per run: a fault its pattern does not detect
    for (uint64_t first = 0; first < kept.size(); first += NetValueRows::kPatterns) {
      values.Run(set, first);
      const uint64_t last = std::min<uint64_t>(kept.size(), first + NetValueRows::kPatterns);
      runs.clear();
      for (uint64_t p = first; p < last; ++p) {
        for (std::size_t k = 0; k < owned[p].size(); k += kJustifiedTogether) runs.emplace_back(p, k);
      }
      parts.assign(runs.size(), std::string(program.inputCount, '-'));
      missed.assign(runs.size(), 0);
      std::atomic<std::size_t> next{0};
      pool.RunShared([&](uint32_t worker) {
        NeededInputs& justifier = *justifiers[worker];
        for (std::size_t r = next++; r < runs.size(); r = next++) {
          const auto [p, start] = runs[r];
          justifier.SetValues(values.Row(p - first));
          const std::size_t end = std::min(owned[p].size(), start + kJustifiedTogether);
          for (std::size_t k = start; k < end && missed[r] == 0; ++k) {
            if (!justifier.Keep(faults[owned[p][k]], parts[r])) missed[r] = 1;
          }
        }
      });
      // A pattern's runs come one after another; the pattern stays whole where a fault was missed.
      for (std::size_t r = 0, end = 0; r < runs.size(); r = end) {
        const std::size_t p = runs[r].first;
        bool whole = false;
        for (end = r; end < runs.size() && runs[end].first == p; ++end) whole = whole || missed[end] != 0;
        cubes[p] = whole ? kept[p] : std::move(parts[r]);
        for (std::size_t q = r + 1; q < end && !whole; ++q) {
          for (std::size_t i = 0; i < cubes[p].size(); ++i) {
            if (parts[q][i] != '-') cubes[p][i] = parts[q][i];
          }
        }
      }
    }
    return Merge(cubes, owned);
  }

 private:
  // Gives each detected fault to one pattern, greedily: the pattern that detects the most faults
  // not given yet takes them all, which leaves the patterns taken last few faults and many open
  // inputs. The patterns come back in the order taken, without those left with no fault.
  static std::vector<std::vector<uint32_t>> Assign(std::vector<std::string>& kept, const DetectionMatrix& matrix) {
    const auto detects = [&](std::size_t f, uint64_t p) { return (matrix.Row(f)[p / 64] >> (p % 64) & 1) != 0; };
    std::vector<uint64_t> gain(kept.size(), 0);
    const auto count = [&](std::size_t f, int64_t step) {
      const uint64_t* row = matrix.Row(f);
      for (uint64_t w = 0; w < matrix.words; ++w) {
        for (uint64_t bits = row[w]; bits != 0; bits &= bits - 1) {
          gain[w * 64 + static_cast<uint64_t>(__builtin_ctzll(bits))] += static_cast<uint64_t>(step);
        }
      }
    };
    for (std::size_t f = 0; f < matrix.faults; ++f) count(f, 1);
    // The faults not given yet, in order: the first patterns taken give most of them away.
    std::vector<uint32_t> open(matrix.faults);
    std::iota(open.begin(), open.end(), 0);
    std::vector<std::vector<uint32_t>> owned;
    std::vector<std::string> taken;
    while (!gain.empty()) {
      const uint64_t p = static_cast<uint64_t>(std::max_element(gain.begin(), gain.end()) - gain.begin());
      if (gain[p] == 0) break;
      owned.emplace_back();
      std::size_t left = 0;
      for (std::size_t k = 0; k < open.size(); ++k) {
        const uint32_t f = open[k];
        if (!detects(f, p)) {
          open[left++] = f;
          continue;
        }
        owned.back().push_back(f);
        count(f, -1);
      }
      open.resize(left);
      taken.push_back(std::move(kept[p]));
    }
    kept = std::move(taken);
    return owned;
  }

  // First fit, the most specified cubes first: each joins the first merged cube it agrees with.
  Tests Merge(const std::vector<std::string>& cubes, const std::vector<std::vector<uint32_t>>& owned) const {
    CubeRows rows(program.inputCount, cubes.size());
    for (std::size_t c = 0; c < cubes.size(); ++c) rows.Set(c, cubes[c]);
    std::vector<uint64_t> specified(cubes.size());
    for (std::size_t c = 0; c < cubes.size(); ++c) specified[c] = rows.Specified(c);
    std::vector<std::size_t> order(cubes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return specified[a] > specified[b]; });
    std::vector<std::size_t> bins;
    Tests merged;
    for (const std::size_t c : order) {
      const auto bin = std::find_if(bins.begin(), bins.end(), [&](std::size_t b) { return !rows.Clash(b, c); });
      if (bin == bins.end()) {
        bins.push_back(c);
        merged.owned.push_back(owned[c]);
      } else {
        rows.Absorb(*bin, c);
        std::vector<uint32_t>& into = merged.owned[static_cast<std::size_t>(bin - bins.begin())];
        into.insert(into.end(), owned[c].begin(), owned[c].end());
      }
    }
    for (const std::size_t b : bins) merged.cubes.push_back(rows.Text(b, program.inputCount));
    return merged;
  }

  // A cube as a pattern, its open positions 0.
  std::string Pattern(const CubeRows& rows, std::size_t cube) const {
    std::string pattern = rows.Text(cube, program.inputCount);
    std::replace(pattern.begin(), pattern.end(), '-', '0');
    return pattern;
  }

  // The inputs that a cube's first faults need under the cube as a pattern, one cube after
  // another; `unjustified` when the next fault is not detected there.
  struct Needs {
    CubeRows cubes;
    bool unjustified = false;
  };

  // Works out on the workers what Redistribute needs of the cubes order[start] .. order[end - 1],
  // whose fault-free values the rows from `first` on hold, as far as the moves that it would make
  // with the other cubes as they are now get: up to a fault not detected, or to the first one past
  // `searched` that no other cube agrees with once the earlier ones have been placed.
  void Prepare(const Tests& tests, const CubeRows& rows, const std::vector<uint8_t>& alive, std::vector<uint8_t>& grown,
               const std::vector<std::size_t>& order, std::size_t first, std::size_t start, std::size_t end,
               std::size_t searched, std::vector<Needs>& needs) {
    const std::size_t count = tests.cubes.size();
    needs.assign(end - start, Needs{CubeRows(program.inputCount, 0)});
    std::atomic<std::size_t> next{start};
    pool.RunShared([&](uint32_t worker) {
      NeededInputs& justifier = *justifiers[worker];
      CubeRows trial = rows;
      std::vector<std::size_t> touched;
      std::string needed;
      for (std::size_t i = next++; i < end; i = next++) {
        const std::size_t t = order[i];
        Needs& need = needs[i - start];
        // A cube grown since the rows were evaluated is evaluated as it is now.
        if (grown[t] != 0) {
          justifier.SetPattern(Pattern(rows, t));
        } else {
          justifier.SetValues(values.Row(i - first));
        }
        std::size_t placeless = 0;
        for (const uint32_t f : tests.owned[t]) {
          needed.assign(program.inputCount, '-');
          justifier.StartCube();
          if (!justifier.Keep(faults[f], needed)) {
            need.unjustified = true;
            break;
          }
          const std::size_t at = need.cubes.Append(needed);
          std::size_t u = 0;
          while (u < count && (u == t || alive[u] == 0 || trial.Clash(u, need.cubes, at))) ++u;
          if (u < count) {
            trial.Absorb(u, need.cubes, at);
            touched.push_back(u);
          } else if (++placeless > searched) {
            break;
          }
        }
        for (const std::size_t u : touched) trial.Copy(u, rows, u);
        touched.clear();
      }
    });
    for (std::size_t i = start; i < end; ++i) grown[order[i]] = 0;
  }

 public:
  // Cubes with the fewest faults first try to hand each fault, with the inputs it needs, to
  // another cube that agrees with those inputs; a cube that hands over all of its faults is
  // dropped. Up to `searched` faults of a cube whose inputs no cube agrees with may instead have
  // a test searched for under the inputs of the cubes that clash with them least.
  void Redistribute(Tests& tests, std::size_t searched) {
    const std::size_t count = tests.cubes.size();
    const std::size_t scratch = count;
    CubeRows rows(program.inputCount, count + 1);
    for (std::size_t c = 0; c < count; ++c) rows.Set(c, tests.cubes[c]);
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return tests.owned[a].size() < tests.owned[b].size(); });
    std::vector<uint8_t> alive(count, 1);
    std::vector<uint8_t> grown(count, 0);
    PatternSet patterns(program.inputCount);
    for (const std::size_t t : order) patterns.Append(Pattern(rows, t));
    std::vector<Needs> early;
    NeededInputs& justifier = *justifiers[0];
    std::vector<std::pair<std::size_t, std::vector<uint64_t>>> saved;
    std::vector<std::pair<uint32_t, std::size_t>> takers;
    std::vector<std::pair<uint32_t, std::string>> pending;
    std::vector<std::pair<uint64_t, std::size_t>> candidates;
    TestCube found[kSearchCandidates];
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t t = order[i];
      // The work ahead follows the moves closely: it is done a few cubes at a time.
      if (i % kPreparedCubes == 0) {
        const std::size_t first = i - i % NetValueRows::kPatterns;
        if (i == first) values.Run(patterns, first);
        Prepare(tests, rows, alive, grown, order, first, i, std::min(count, i + kPreparedCubes), searched, early);
      }
      // A cube that has taken faults since has its own worked out anew, as are those past what
      // was worked out ahead; a cube put back as it was counts as it was.
      const Needs* known = grown[t] == 0 ? &early[i % kPreparedCubes] : nullptr;
      bool patternSet = false;
      saved.clear();
      takers.clear();
      pending.clear();
      const auto take = [&](uint32_t f, std::size_t u) {
        if (std::none_of(saved.begin(), saved.end(), [&](const auto& entry) { return entry.first == u; })) {
          saved.emplace_back(u, rows.Save(u));
        }
        rows.Absorb(u, scratch);
        takers.emplace_back(f, u);
      };
      bool moved = true;
      for (std::size_t k = 0; k < tests.owned[t].size(); ++k) {
        const uint32_t f = tests.owned[t][k];
        if (known != nullptr && k < known->cubes.Count()) {
          rows.Copy(scratch, known->cubes, k);
        } else if (known != nullptr && known->unjustified) {
          moved = false;
          break;
        } else {
          if (!patternSet) {
            justifier.SetPattern(Pattern(rows, t));
            patternSet = true;
          }
          std::string needed(program.inputCount, '-');
          justifier.StartCube();
          if (!justifier.Keep(faults[f], needed)) {
            moved = false;
            break;
          }
          rows.Set(scratch, needed);
        }
        std::size_t u = 0;
        while (u < count && (u == t || alive[u] == 0 || rows.Clash(u, scratch))) ++u;
        if (u < count) {
          take(f, u);
        } else if (pending.size() < searched) {
          pending.emplace_back(f, rows.Text(scratch, program.inputCount));
        } else {
          moved = false;
          break;
        }
      }
      for (std::size_t k = 0; k < pending.size() && moved; ++k) {
        const uint32_t f = pending[k].first;
        rows.Set(scratch, pending[k].second);
        candidates.clear();
        for (std::size_t v = 0; v < count; ++v) {
          if (v != t && alive[v] != 0) candidates.emplace_back(rows.Clashes(v, scratch), v);
        }
        const std::size_t tried = std::min<std::size_t>(kSearchCandidates, candidates.size());
        std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(tried), candidates.end());
        // The candidates' searches run on the workers together; the first candidate in order
        // whose search finds a test takes the fault, and a search that only a candidate after a
        // successful one needs is not started.
        std::atomic<std::size_t> next{0};
        std::atomic<std::size_t> firstFound{tried};
        pool.RunShared([&](uint32_t worker) {
          for (std::size_t c = next++; c < tried && c < firstFound; c = next++) {
            Podem& search = *searches[worker];
            search.Fix(rows.Text(candidates[c].second, program.inputCount));
            found[c] = search.Generate(faults[f], kSearchBacktracks);
            search.Release();
            if (found[c].status != TestStatus::kDetected) continue;
            for (std::size_t first = firstFound; c < first && !firstFound.compare_exchange_weak(first, c);) {
            }
          }
        });
        moved = firstFound < tried;
        if (moved) {
          rows.Set(scratch, found[firstFound].inputs);
          take(f, candidates[firstFound].second);
        }
      }
      if (!moved) {
        for (const auto& [u, words] : saved) rows.Restore(u, words);
        continue;
      }
      alive[t] = 0;
      for (const auto& [f, u] : takers) {
        tests.owned[u].push_back(f);
        grown[u] = 1;
      }
    }
    Tests kept;
    for (std::size_t c = 0; c < count; ++c) {
      if (alive[c] == 0) continue;
      kept.cubes.push_back(rows.Text(c, program.inputCount));
      kept.owned.push_back(std::move(tests.owned[c]));
    }
    tests = std::move(kept);
  }

 private:
  const Program& program;
  const std::vector<SiteFault>& faults;
  mutable WorkerPool pool;
  NetValueRows values;
  std::vector<std::unique_ptr<NeededInputs>> justifiers;
  std::vector<std::unique_ptr<Podem>> searches;  // per worker
};

}  // namespace

std::vector<std::string> CompactTests(const Program& program, const std::vector<SiteFault>& faults,
                                      const std::vector<std::string>& patterns, uint32_t threads, uint64_t seed) {
  Compactor compactor(program, faults, threads);
  // The cover's patterns are each the only one left that detects some fault, which no order of
  // fault simulation with dropping improves on; the first round starts from their detections.
  DetectionMatrix matrix = compactor.Detect(patterns);
  const std::vector<uint64_t> chosen = Cover(matrix);
  std::vector<std::string> covering;
  for (const uint64_t p : chosen) covering.push_back(patterns[p]);
  Tests best = compactor.Round(covering, Columns(matrix, chosen));
  compactor.Redistribute(best, 0);
  std::mt19937_64 random(seed);
  for (uint32_t round = 1; round < kMaxRounds && !best.cubes.empty(); ++round) {
    // The open positions set at random detect further faults by chance, which gives the next
    // cover room to drop patterns.
    // A block of fault simulation costs the same however few of its patterns are used: the rest
    // hold further fills of the same cubes, for the cover to choose from.
    const std::size_t fills = std::max<std::size_t>(1, NetValueRows::kPatterns / best.cubes.size());
    std::vector<std::string> filled;
    for (std::size_t k = 0; k < fills; ++k) filled.insert(filled.end(), best.cubes.begin(), best.cubes.end());
    for (std::string& vector : filled) {
      for (char& c : vector) {
        if (c == '-') c = (random() & 1) ? '1' : '0';
      }
    }
    Tests next = compactor.Round(filled, compactor.Detect(filled));
    compactor.Redistribute(next, 0);
    if (next.cubes.size() >= best.cubes.size()) break;
    best = std::move(next);
  }
  // The searches are dear: only the last cubes get them.
  compactor.Redistribute(best, kSearchedFaults);
  return best.cubes;
}

}  // namespace mirewick::engine
