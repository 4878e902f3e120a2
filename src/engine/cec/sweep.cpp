#include "engine/cec/sweep.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <random>
#include <thread>
#include <unordered_map>
#include <utility>

#include "engine/aig/aig_simulation.h"
#include "engine/cec/candidate_classes.h"
#include "engine/sat/aig_cnf.h"

namespace mirewick {

namespace {

// Per-query limits: sweeping keeps each candidate cheap, since an unproven candidate only
// leaves a node unmerged; the outputs grow theirs until the user's limit or deadline.
constexpr int64_t kSweepConflicts = 100;
constexpr int kRecycleVariables = 5000;
constexpr int64_t kFirstOutputConflicts = 1000;
constexpr int64_t kOutputGrowth = 8;
// Output pairs are proven in groups of this many, each group with a solver of its own, so that
// what a group finds does not depend on how many threads share the groups.
constexpr uint32_t kPairsPerGroup = 16;

using Kind = MiterVerdict::Kind;

bool Expired(const SweepLimits& limits) {
  return limits.deadline != SatSolver::Clock::time_point() && SatSolver::Clock::now() >= limits.deadline;
}

// Whether x == y can be refuted: kSatisfiable with a model where they differ, kUnsatisfiable
// when they are proven equal.
SatResult ProveEqual(SatSolver& solver, AigCnf& cnf, AigLit x, AigLit y, int64_t conflicts, uint32_t& calls) {
  const int a = cnf.Literal(x);
  const int b = cnf.Literal(y);
  if (a == b) return SatResult::kUnsatisfiable;
  if (a == -b) {
    ++calls;
    return solver.Solve({}, conflicts) == SatResult::kUnsatisfiable ? SatResult::kUnsatisfiable
                                                                   : SatResult::kSatisfiable;
  }
  ++calls;
  const SatResult first = solver.Solve({a, -b}, conflicts);
  if (first != SatResult::kUnsatisfiable) return first;
  ++calls;
  return solver.Solve({-a, b}, conflicts);
}

// The sources' values in the solver's model; sources outside the queried cones take `fill`.
std::vector<bool> ModelSources(const Aig& graph, SatSolver& solver, AigCnf& cnf, const std::vector<bool>& fill) {
  std::vector<bool> values(fill);
  for (uint32_t i = 0; i < graph.GetInputCount(); ++i) {
    const uint32_t var = graph.GetInputs()[i];
    if (cnf.IsEncoded(var)) values[i] = solver.GetValue(cnf.Literal(AigLitOf(var)));
  }
  return values;
}

class Sweeper {
 public:
  Sweeper(const Miter& source, const SweepLimits& given)
      : miter(source), graph(source.graph), limits(given), random(given.seed),
        equal(graph.GetNodeCount()) {
    for (uint32_t var = 0; var < equal.size(); ++var) equal[var] = AigLitOf(var);
    Recycle();
  }

  MiterVerdict Run() {
    if (limits.conflictLimit >= 0) sweepConflicts = std::min(sweepConflicts, limits.conflictLimit);
    for (uint32_t k = 0; k < miter.pairs.size(); ++k) {
      if (miter.pairs[k].first != miter.pairs[k].second) open.push_back(k);
    }
    if (open.empty()) return Finished(Kind::kEquivalent);
    MarkCones();
    classes = std::make_unique<CandidateClasses>(graph, considered, limits.seed);
    if (SimulationDiffers()) return verdict;
    Sweep();
    return ProveOutputs();
  }

 private:
  MiterVerdict Finished(Kind kind) {
    verdict.kind = kind;
    return verdict;
  }

  // The variables that some open pair depends on.
  void MarkCones() {
    considered.assign(graph.GetNodeCount(), false);
    std::vector<uint32_t> stack;
    const auto push = [&](AigLit lit) {
      if (!considered[AigVar(lit)]) {
        considered[AigVar(lit)] = true;
        stack.push_back(AigVar(lit));
      }
    };
    for (uint32_t k : open) {
      push(miter.pairs[k].first);
      push(miter.pairs[k].second);
    }
    while (!stack.empty()) {
      const uint32_t var = stack.back();
      stack.pop_back();
      if (!graph.IsAnd(var)) continue;
      push(graph.GetFanin0(var));
      push(graph.GetFanin1(var));
    }
  }

  // A pair that random simulation already tells apart needs no solver->
  bool SimulationDiffers() {
    const std::vector<uint64_t>& values = classes->Values();
    const uint32_t words = classes->Words();
    for (uint32_t k : open) {
      for (uint32_t w = 0; w < words; ++w) {
        const uint64_t diff = LiteralWord(values, words, miter.pairs[k].first, w) ^
                              LiteralWord(values, words, miter.pairs[k].second, w);
        if (diff == 0) continue;
        const int bit = __builtin_ctzll(diff);
        verdict.pair = k;
        verdict.sources.resize(graph.GetInputCount());
        for (uint32_t i = 0; i < graph.GetInputCount(); ++i) {
          verdict.sources[i] = (classes->SourceWords()[static_cast<size_t>(i) * words + w] >> bit) & 1;
        }
        verdict.kind = Kind::kNotEquivalent;
        return true;
      }
    }
    return false;
  }

  void Sweep() {
    nextHead.assign(graph.GetNodeCount(), kNoHead);
    RegroupHeads();
    for (uint32_t var = 0; var < graph.GetNodeCount(); ++var) {
      if (!considered[var] && var != 0) continue;
      if (classes->ClassOf(var) == CandidateClasses::kNoClass) continue;
      if ((var & 255) == 0 && Expired(limits)) return;
      if (graph.IsAnd(var) && MergeByStructure(var)) continue;
      SweepNode(var);
    }
  }

  // A gate whose fan-ins, read through the merges so far, are those of an older gate (or fold to
  // a literal) is that gate: no solver needed. Most gates of a rewritten circuit merge this way
  // once the gates below them have.
  bool MergeByStructure(uint32_t var) {
    AigLit a = Resolved(graph.GetFanin0(var));
    AigLit b = Resolved(graph.GetFanin1(var));
    if (a > b) std::swap(a, b);
    AigLit same;
    if (a == kAigFalse || a == AigNot(b)) {
      same = kAigFalse;
    } else if (a == kAigTrue || a == b) {
      same = b;
    } else {
      const auto [entry, added] = structure.emplace((static_cast<uint64_t>(a) << 32) | b, AigLitOf(var));
      if (added) return false;
      same = Resolved(entry->second);
    }
    // The solver still gets the gate and its equivalence: without them, the proofs of the
    // rewritten circuit's other gates around it took many times longer on deep arithmetic (hyp),
    // although later gates read the older one.
    const int mine = cnf->Literal(AigLitOf(var));
    const int theirs = cnf->Literal(same);
    solver->AddClause({-mine, theirs});
    solver->AddClause({mine, -theirs});
    equal[var] = same;
    cnf->Replace(var, same);
    ++verdict.merged;
    return true;
  }

  // Tries the variable against the distinct functions found so far in its class, oldest first.
  void SweepNode(uint32_t var) {
    // Deep cones hold most of the graph: a solver is recycled only once it holds much more than
    // the cones it started out with.
    if (recycleBase < 0 && solver->GetVariableCount() > 1) recycleBase = solver->GetVariableCount();
    if (recycleBase >= 0 && solver->GetVariableCount() > kRecycleVariables + 2 * recycleBase) Recycle();
    uint32_t c = classes->ClassOf(var);
    // Every refuted head leaves the variable's class, so the walk ends.
    for (uint32_t head = firstHead[c]; head != kNoHead; head = firstHead[c]) {
      const AigLit target = AigLitOf(head, classes->Phase(var) != classes->Phase(head));
      const SatResult result = ProveEqual(*solver, *cnf, AigLitOf(var), target, sweepConflicts, verdict.satCalls);
      if (result == SatResult::kUnsatisfiable) {
        equal[var] = target;
        cnf->Replace(var, target);
        ++verdict.merged;
        return;
      }
      // An undecided candidate most likely is what it seemed; trying it against the class's
      // other functions, or them against it later, would spend the limit again and again.
      if (result != SatResult::kSatisfiable) return;
      // The counterexample splits the class: start over in the variable's new one, whose heads
      // all agree with it on every pattern so far.
      AddCounterexample();
      c = classes->ClassOf(var);
      if (c == CandidateClasses::kNoClass) return;
    }
    AppendHead(c, var);
    headOrder.push_back(var);
  }

  // A solver decides every variable it holds before it answers "satisfiable", also those of
  // cones that no query asks about any more; a fresh one holds only the cones asked about next,
  // each cut at the nodes merged so far.
  void Recycle() {
    cnf.reset();
    solver = std::make_unique<SatSolver>();
    solver->SetDeadline(limits.deadline);
    cnf = std::make_unique<AigCnf>(graph, *solver, equal);
    recycleBase = -1;
  }

  // Refines the classes at once with the model's sources and 63 neighbours of it, each with one
  // source of the queried cones flipped: patterns near a difference tell many more candidates
  // apart than random ones, which rarely reach the corners where such candidates differ.
  // Sources outside the cones take random values.
  void AddCounterexample() {
    std::vector<uint64_t> words(graph.GetInputCount());
    encodedSources.clear();
    for (uint32_t i = 0; i < graph.GetInputCount(); ++i) {
      const uint32_t var = graph.GetInputs()[i];
      if (!cnf->IsEncoded(var)) {
        words[i] = random();
        continue;
      }
      words[i] = solver->GetValue(cnf->Literal(AigLitOf(var))) ? ~0ULL : 0ULL;
      encodedSources.push_back(i);
    }
    if (!encodedSources.empty()) {
      const size_t start = random() % encodedSources.size();
      for (uint32_t bit = 1; bit < 64 && bit <= encodedSources.size(); ++bit) {
        words[encodedSources[(start + bit) % encodedSources.size()]] ^= 1ULL << bit;
      }
    }
    classes->Refine(words);
    RegroupHeads();
  }

  // The heads of each class in a list threaded through nextHead, oldest first.
  void RegroupHeads() {
    firstHead.assign(classes->GetClassCount(), kNoHead);
    lastHead.assign(classes->GetClassCount(), kNoHead);
    for (uint32_t head : headOrder) {
      const uint32_t c = classes->ClassOf(head);
      if (c != CandidateClasses::kNoClass) AppendHead(c, head);
    }
  }

  void AppendHead(uint32_t c, uint32_t var) {
    nextHead[var] = kNoHead;
    if (firstHead[c] == kNoHead) firstHead[c] = var; else nextHead[lastHead[c]] = var;
    lastHead[c] = var;
  }

  AigLit Resolved(AigLit lit) const { return AigNotIf(equal[AigVar(lit)], AigIsComplemented(lit)); }

  MiterVerdict ProveOutputs() {
    std::vector<uint32_t> left;
    for (uint32_t k : open) {
      if (Resolved(miter.pairs[k].first) != Resolved(miter.pairs[k].second)) left.push_back(k);
    }
    if (left.empty()) return Finished(Kind::kEquivalent);
    const uint32_t groups = static_cast<uint32_t>((left.size() + kPairsPerGroup - 1) / kPairsPerGroup);
    std::vector<GroupResult> results(groups);
    std::atomic<uint32_t> next{0};
    const auto work = [&] {
      for (uint32_t g = next++; g < groups; g = next++) {
        const auto begin = left.begin() + static_cast<std::ptrdiff_t>(g * kPairsPerGroup);
        const auto end = left.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(left.size(), (g + 1) * kPairsPerGroup));
        results[g] = ProveGroup(std::vector<uint32_t>(begin, end), g);
      }
    };
    const uint32_t threads = std::max<uint32_t>(1, std::min(limits.threads, groups));
    std::vector<std::thread> pool;
    for (uint32_t t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& thread : pool) thread.join();

    bool undecided = false;
    for (GroupResult& result : results) {
      verdict.satCalls += result.calls;
      if (result.kind == Kind::kNotEquivalent) {
        verdict.pair = result.pair;
        verdict.sources = std::move(result.sources);
        return Finished(Kind::kNotEquivalent);
      }
      undecided = undecided || result.kind == Kind::kUndecided;
    }
    if (!undecided) return Finished(Kind::kEquivalent);
    verdict.reason = Expired(limits) ? "the time limit ran out" : "the conflict limit ran out";
    return Finished(Kind::kUndecided);
  }

  struct GroupResult {
    Kind kind = Kind::kEquivalent;
    uint32_t pair = 0;
    std::vector<bool> sources;
    uint32_t calls = 0;
  };

  // Each pair of the group under growing conflict limits; the first refuted pair ends the group.
  GroupResult ProveGroup(std::vector<uint32_t> pairs, uint32_t group) const {
    GroupResult result;
    SatSolver own;
    own.SetDeadline(limits.deadline);
    AigCnf encoding(graph, own, equal);
    std::mt19937_64 fillRandom(limits.seed + group);
    std::vector<bool> fill(graph.GetInputCount());
    for (size_t i = 0; i < fill.size(); ++i) fill[i] = fillRandom() & 1;
    for (int64_t conflicts = kFirstOutputConflicts; !pairs.empty(); conflicts *= kOutputGrowth) {
      const bool last = limits.conflictLimit >= 0 && conflicts >= limits.conflictLimit;
      const int64_t now = limits.conflictLimit >= 0 ? std::min(conflicts, limits.conflictLimit) : conflicts;
      std::vector<uint32_t> unknown;
      for (uint32_t k : pairs) {
        const SatResult answer = ProveEqual(own, encoding, miter.pairs[k].first, miter.pairs[k].second, now, result.calls);
        if (answer == SatResult::kSatisfiable) {
          result.kind = Kind::kNotEquivalent;
          result.pair = k;
          result.sources = ModelSources(graph, own, encoding, fill);
          return result;
        }
        if (answer == SatResult::kUnknown) unknown.push_back(k);
      }
      pairs.swap(unknown);
      if (!pairs.empty() && (last || Expired(limits))) {
        result.kind = Kind::kUndecided;
        return result;
      }
    }
    return result;
  }

  const Miter& miter;
  const Aig& graph;
  const SweepLimits& limits;
  std::unique_ptr<SatSolver> solver;
  std::unique_ptr<AigCnf> cnf;
  int recycleBase = -1;  // the solver's variables once it took its first node's cones
  int64_t sweepConflicts = kSweepConflicts;  // never above the user's limit
  std::mt19937_64 random;
  std::vector<AigLit> equal;  // the literal each variable was proven equal to (itself if none)
  std::vector<uint32_t> open;  // pairs whose literals differ
  std::vector<bool> considered;
  // Gates by their fan-ins read through the merges: (smaller literal << 32 | larger) to a gate.
  std::unordered_map<uint64_t, AigLit> structure;
  std::unique_ptr<CandidateClasses> classes;
  // By class: the distinct functions found so far, oldest first.
  static constexpr uint32_t kNoHead = UINT32_MAX;
  std::vector<uint32_t> firstHead;
  std::vector<uint32_t> lastHead;
  std::vector<uint32_t> nextHead;  // by variable
  std::vector<uint32_t> headOrder;
  std::vector<uint32_t> encodedSources;  // reused by AddCounterexample
  MiterVerdict verdict;
};

}  // namespace

MiterVerdict DecideMiter(const Miter& miter, const SweepLimits& limits) { return Sweeper(miter, limits).Run(); }

}  // namespace mirewick
