#include "engine/atpg/test_generator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <string>

#include "engine/atpg/podem.h"
#include "engine/atpg/test_compaction.h"
#include "engine/common/worker_pool.h"
#include "engine/fault/fault_simulator.h"

namespace mirewick::engine {

namespace {

// Random patterns are drawn in batches until one detects almost nothing new.
constexpr uint64_t kRandomBatch = 256;
constexpr uint32_t kMaxRandomBatches = 64;
// The targets of a round are dealt to this many lanes, each with a solver of its own for what the
// structural search leaves: enough for the threads to share a round's uneven work.
constexpr uint32_t kLanes = 16;
// A round of deterministic generation targets one machine word of faults, so that its patterns
// are graded in one pass of the fault simulator.
constexpr uint32_t kRoundTargets = 64;
// The structural search comes first, with this many backtracks; what it gives up on goes to
// the solver.
constexpr uint32_t kSearchBacktracks = 4;
// The search costs much less per test than the solver, and is wasted on the redundant faults,
// which only the solver proves: when a round has tests for fewer than one target in kFewFound,
// the next round goes to the solver directly, until a round has tests for as many again.
constexpr uint32_t kFewFound = 4;
// Faults tried for a place in each generated pattern, and the backtracks each try may cost: a
// try that conflicts with the pattern's bits ends at the first implication.
constexpr uint32_t kMergeTries = 24;
constexpr uint32_t kMergeBacktracks = 8;
// The first search of a fault is short; aborted faults come back with ten times the limit.
constexpr int64_t kFirstLimit = 1000;
constexpr int64_t kLastBoundedLimit = 1000000;

enum class State : uint8_t { kOpen, kDeferred, kDetected, kRedundant, kAborted };

class Generator {
 public:
  Generator(const Program& compiled, const std::vector<SiteFault>& list, const AtpgOptions& how)
      : program(compiled),
        faults(list),
        options(how),
        state(list.size(), State::kOpen),
        simulator(compiled, std::max<uint32_t>(1, how.threads)) {}

  AtpgResult Run() {
    AtpgResult::Phases phases;
    auto mark = std::chrono::steady_clock::now();
    const auto lap = [&mark](double& seconds) {
      const auto now = std::chrono::steady_clock::now();
      seconds = std::chrono::duration<double>(now - mark).count();
      mark = now;
    };
    RandomPhase();
    lap(phases.random);
    DeterministicPhase();
    lap(phases.deterministic);
    if (options.compaction != Compaction::kNone) Compact();
    lap(phases.compaction);
    AtpgResult result = Confirm();
    lap(phases.confirmation);
    result.phases = phases;
    return result;
  }

 private:
  struct Target {
    uint32_t fault = 0;
    TestCube test;
  };

  std::vector<uint32_t> FaultsIn(State wanted) const {
    std::vector<uint32_t> found;
    for (uint32_t f = 0; f < faults.size(); ++f) {
      if (state[f] == wanted) found.push_back(f);
    }
    return found;
  }

  // Grades the patterns against the open faults, marks the ones detected, and keeps each pattern
  // that detects a fault first; returns how many faults it detected.
  uint64_t Grade(const PatternSet& batch) {
    const std::vector<uint32_t> open = FaultsIn(State::kOpen);
    std::vector<SiteFault> sites;
    sites.reserve(open.size());
    for (const uint32_t f : open) sites.push_back(faults[f]);
    const FaultSimulationResult graded = simulator.Grade(sites, batch);
    std::vector<bool> used(batch.Count(), false);
    for (std::size_t k = 0; k < open.size(); ++k) {
      if (graded.firstPattern[k] == FaultSimulationResult::kUndetected) continue;
      state[open[k]] = State::kDetected;
      used[graded.firstPattern[k]] = true;
    }
    for (uint64_t p = 0; p < batch.Count(); ++p) {
      if (used[p]) patterns.push_back(batch.Vector(p));
    }
    return graded.detected;
  }

  void RandomPhase() {
    for (uint32_t round = 0; round < kMaxRandomBatches; ++round) {
      const uint64_t open = FaultsIn(State::kOpen).size();
      if (open == 0) return;
      const PatternSet batch = PatternSet::Random(program.inputCount, kRandomBatch, options.seed + round);
      const uint64_t found = Grade(batch);
      if (found < 2 || found * 100 < open) return;
    }
  }

  // Sets the positions no test needs, the same way for any number of threads.
  void FillOpenPositions(std::string& vector, std::mt19937_64& random) const {
    for (char& c : vector) {
      if (c != '-') continue;
      switch (options.fill) {
        case Fill::kZero: c = '0'; break;
        case Fill::kOne: c = '1'; break;
        case Fill::kRandom: c = (random() & 1) ? '1' : '0'; break;
      }
    }
  }

  // Merges as many of the candidates into the target's test as agree with it.
  void Merge(Podem& search, Target& target, const std::vector<uint32_t>& candidates) const {
    search.Fix(target.test.inputs);
    for (const uint32_t candidate : candidates) {
      TestCube merged = search.Generate(faults[candidate], kMergeBacktracks);
      if (merged.status != TestStatus::kDetected) continue;
      search.Fix(merged.inputs);
      target.test.inputs = std::move(merged.inputs);
    }
    search.Release();
  }

  // Calls task(index, worker) for every index below `count`, the workers taking the next index as
  // they become free.
  template <class Task>
  void ForEach(std::size_t count, const Task& task) {
    std::atomic<std::size_t> next{0};
    pool->Run([&](uint32_t worker) {
      for (std::size_t i = next++; i < count; i = next++) task(i, worker);
    });
  }

  // Solves the targets on the threads, lane by lane: target t belongs to lane t mod kLanes, whose
  // solver takes the targets the structural search leaves, in order. The search and the merges
  // depend on their target alone and a lane's solver on its own sequence of faults, so the outcome
  // does not depend on which thread serves a lane.
  void SolveRound(std::vector<Target>& targets, const std::vector<uint32_t>& open, int64_t limit) {
    const bool searching = searchPays;
    const std::size_t others = open.size() - targets.size();
    std::atomic<std::size_t> found{0};
    ForEach(lanes.size(), [&](std::size_t lane, uint32_t worker) {
      Podem& search = *searches[worker];
      for (std::size_t t = lane; t < targets.size(); t += lanes.size()) {
        Target& target = targets[t];
        const SiteFault& fault = faults[target.fault];
        if (searching) target.test = search.Generate(fault, kSearchBacktracks);
        if (target.test.status != TestStatus::kDetected) target.test = lanes[lane]->Generate(fault, limit);
        if (target.test.status != TestStatus::kDetected) continue;
        ++found;
        if (options.compaction != Compaction::kFull) continue;
        std::vector<uint32_t> candidates;
        for (uint32_t j = 0; j < kMergeTries && j < others; ++j) {
          candidates.push_back(open[targets.size() + (t * kMergeTries + j) % others]);
        }
        Merge(search, target, candidates);
      }
    });
    searchPays = found * kFewFound >= targets.size();
  }

  void DeterministicPhase() {
    // The solvers first: they refuse a program the search cannot read either.
    for (uint32_t l = 0; l < kLanes; ++l) lanes.push_back(std::make_unique<FaultCnf>(program));
    const uint32_t threads = std::max<uint32_t>(1, options.threads);
    pool = std::make_unique<WorkerPool>(threads);
    for (uint32_t w = 0; w < threads; ++w) searches.push_back(std::make_unique<Podem>(program));
    int64_t limit = options.conflictLimit >= 0 ? std::min(options.conflictLimit, kFirstLimit) : kFirstLimit;
    uint64_t round = 0;
    while (true) {
      std::vector<uint32_t> open = FaultsIn(State::kOpen);
      if (open.empty()) {
        // Every fault has had a search at this limit; the aborted ones come back with a larger one.
        std::vector<uint32_t> deferred = FaultsIn(State::kDeferred);
        if (deferred.empty()) return;
        const bool lastTry = limit < 0 || (options.conflictLimit >= 0 && limit >= options.conflictLimit);
        if (lastTry) {
          for (const uint32_t f : deferred) state[f] = State::kAborted;
          return;
        }
        limit = NextLimit(limit);
        for (const uint32_t f : deferred) state[f] = State::kOpen;
        continue;
      }
      std::vector<Target> targets(std::min<std::size_t>(kRoundTargets, open.size()));
      for (std::size_t t = 0; t < targets.size(); ++t) targets[t].fault = open[t];
      SolveRound(targets, open, limit);
      GradeRound(targets, round++);
    }
  }

  int64_t NextLimit(int64_t limit) const {
    if (options.conflictLimit >= 0) return std::min(options.conflictLimit, limit * 10);
    return limit >= kLastBoundedLimit ? -1 : limit * 10;
  }

  void GradeRound(const std::vector<Target>& targets, uint64_t round) {
    std::mt19937_64 random(options.seed ^ (0x9e3779b97f4a7c15ULL * (round + 1)));
    PatternSet batch(program.inputCount);
    for (const Target& target : targets) {
      switch (target.test.status) {
        case TestStatus::kRedundant:
          state[target.fault] = State::kRedundant;
          break;
        case TestStatus::kAborted:
          state[target.fault] = State::kDeferred;
          break;
        case TestStatus::kDetected: {
          std::string vector = target.test.inputs;
          FillOpenPositions(vector, random);
          batch.Append(vector);
          break;
        }
      }
    }
    Grade(batch);
    // The simulator is the judge: a test it does not confirm leaves its fault undecided.
    for (const Target& target : targets) {
      if (target.test.status == TestStatus::kDetected && state[target.fault] == State::kOpen) {
        state[target.fault] = State::kAborted;
      }
    }
  }

  PatternSet Assemble(const std::vector<std::string>& vectors) const {
    PatternSet set(program.inputCount);
    for (const std::string& vector : vectors) set.Append(vector);
    return set;
  }

  // The finished set is compacted for the faults it detects, and its open positions filled.
  void Compact() {
    std::vector<SiteFault> detected;
    for (const uint32_t f : FaultsIn(State::kDetected)) detected.push_back(faults[f]);
    patterns = CompactTests(program, detected, patterns, options.threads, options.seed);
    std::mt19937_64 random(options.seed);
    for (std::string& vector : patterns) FillOpenPositions(vector, random);
  }

  AtpgResult Confirm() {
    AtpgResult result;
    result.patterns = Assemble(patterns);
    const FaultSimulationResult graded = simulator.Grade(faults, result.patterns);
    result.status.resize(faults.size());
    result.pattern.assign(faults.size(), AtpgResult::kNoPattern);
    for (std::size_t f = 0; f < faults.size(); ++f) {
      if (graded.firstPattern[f] != FaultSimulationResult::kUndetected) {
        result.status[f] = TestStatus::kDetected;
        result.pattern[f] = graded.firstPattern[f];
        ++result.detected;
      } else if (state[f] == State::kRedundant) {
        result.status[f] = TestStatus::kRedundant;
        ++result.redundant;
      } else {
        result.status[f] = TestStatus::kAborted;
        ++result.aborted;
      }
    }
    return result;
  }

  const Program& program;
  const std::vector<SiteFault>& faults;
  const AtpgOptions options;
  std::vector<State> state;
  std::vector<std::string> patterns;
  // Grades round after round on the same workers.
  FaultSimulator simulator;
  std::unique_ptr<WorkerPool> pool;
  std::vector<std::unique_ptr<Podem>> searches;  // per worker
  std::vector<std::unique_ptr<FaultCnf>> lanes;
  bool searchPays = true;
};

}  // namespace

double AtpgResult::FaultCoverage() const {
  return status.empty() ? 1.0 : static_cast<double>(detected) / static_cast<double>(status.size());
}

double AtpgResult::FaultEfficiency() const {
  return status.empty() ? 1.0 : static_cast<double>(detected + redundant) / static_cast<double>(status.size());
}

AtpgResult GenerateTests(const Program& program, const std::vector<SiteFault>& faults, const AtpgOptions& options) {
  return Generator(program, faults, options).Run();
}

}  // namespace mirewick::engine
