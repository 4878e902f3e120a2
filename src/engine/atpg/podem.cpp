/*
 * Searches for input values under which a stuck-at fault shows at an output, deciding one open
 * input at a time and backtracking on conflict. Each net holds a fault-free and a faulty value,
 * either of which can be 0, 1 or X. Generate brings in the fault and then loops: Next names a net
 * and a value worth having, Backtrace turns that into one open input, and Assign sets it and lets
 * Imply carry the consequences forward. Set logs old values on the trail, so UndoTo can return to
 * any earlier mark. Values placed by Fix lie below the mark of a search, so they outlast it until
 * Release.
 */
#include "engine/atpg/podem.h"

#include <algorithm>
#include <functional>

namespace mirewick::engine {

namespace {

// Doubles as "infinitely far" or "infinitely many" where a minimum is sought, so a first candidate
// needs no special case there.
constexpr uint32_t kNone = UINT32_MAX;

// The value of a literal over a net's value (0, 1 or X).
uint8_t LiteralValue(uint8_t netValue, NetLiteral literal) {
  // X stays X under complement; a known 1 read complemented gives 0.
  return netValue > 1 ? netValue
                      : static_cast<uint8_t>(netValue ^ (IsComplemented(literal) ? 1 : 0));
}

}  // namespace

Podem::Podem(const Program& compiled)
    : program(compiled),
      driverOf(compiled.netCount, kNone),
      isOutput(compiled.netCount, 0),
      distance(compiled.netCount, kNone),
      level(compiled.netCount, 0),
      good(compiled.netCount, kX),
      faulty(compiled.netCount, kX),
      scheduled(compiled.NodeCount(), 0),
      seen(compiled.NodeCount(), 0),
      walked(compiled.netCount, 0) {
  const uint32_t nodes = program.NodeCount();
  for (const uint32_t net : program.outputs) isOutput[net] = 1;
  for (uint32_t node = 0; node < nodes; ++node) {
    // All outputs of a node share one level, one more than the deepest net that any of them reads:
    // reading nets at levels 0 and 2 gives 3. Schedule relies on this when it takes the level from
    // the first output alone.
    uint32_t deepest = 0;
    for (uint32_t net = program.netStart[node]; net < program.netStart[node + 1]; ++net) {
      driverOf[net] = node;
      const uint32_t output = net - program.FirstNodeNet();
      for (uint32_t l = program.literalStart[program.cubeStart[output]];
           l < program.literalStart[program.cubeStart[output + 1]]; ++l) {
        deepest = std::max(deepest, level[NetOf(program.literals[l])] + 1);
      }
    }
    for (uint32_t net = program.netStart[node]; net < program.netStart[node + 1]; ++net)
      level[net] = deepest;
    // One list for each level up to the deepest, since Schedule indexes them without a bounds
    // check.
    if (waiting.size() <= deepest) waiting.resize(deepest + 1);
  }
  // Nodes are in topological order, so the readers of a net come after its driver.
  for (uint32_t node = nodes; node-- > 0;) {
    for (uint32_t net = program.netStart[node]; net < program.netStart[node + 1]; ++net) {
      if (isOutput[net] != 0) distance[net] = 0;
      for (uint32_t r = program.readerStart[net]; r < program.readerStart[net + 1]; ++r) {
        const uint32_t reader = program.readers[r];
        for (uint32_t out = program.netStart[reader]; out < program.netStart[reader + 1]; ++out) {
          // The test matters: kNone + 1 wraps to 0 and would make a dead end look like an output.
          if (distance[out] != kNone) distance[net] = std::min(distance[net], distance[out] + 1);
        }
      }
    }
  }
  // The values with every input X: constants, and what they imply.
  good[program.Stuck0()] = faulty[program.Stuck0()] = 0;
  good[program.Stuck1()] = faulty[program.Stuck1()] = 1;
  // Node order settles the nets a cube reads before it is evaluated. The results bypass Set and
  // the trail, so Release comes back to exactly these values.
  for (uint32_t node = 0; node < nodes; ++node) {
    for (uint32_t net = program.netStart[node]; net < program.netStart[node + 1]; ++net) {
      Evaluate(net, kNone, good[net], faulty[net]);
    }
  }
}

// Both copies in one pass over the cubes; the faulty copy reads `stuckNet` as the stuck value.
void Podem::Evaluate(uint32_t net, uint32_t stuckNet, uint8_t& goodValue,
                     uint8_t& faultyValue) const {
  const uint32_t output = net - program.FirstNodeNet();
  uint8_t goodSum = 0;
  uint8_t faultySum = 0;
  // A sum of 1 is final, so the cubes can stop once both copies have reached it; one copy alone is
  // not enough.
  for (uint32_t c = program.cubeStart[output];
       c < program.cubeStart[output + 1] && (goodSum != 1 || faultySum != 1); ++c) {
    uint8_t goodProduct = 1;
    uint8_t faultyProduct = 1;
    for (uint32_t l = program.literalStart[c]; l < program.literalStart[c + 1]; ++l) {
      const NetLiteral literal = program.literals[l];
      const uint32_t in = NetOf(literal);
      const uint8_t goodLiteral = LiteralValue(good[in], literal);
      const uint8_t faultyLiteral = LiteralValue(in == stuckNet ? stuck : faulty[in], literal);
      // A 0 decides the product even after an X, while an X only lowers a product still at 1:
      // literals 1, X, 0 take it through 1, X, 0.
      if (goodLiteral == 0) {
        goodProduct = 0;
      } else if (goodLiteral == kX && goodProduct == 1) {
        goodProduct = kX;
      }
      if (faultyLiteral == 0) {
        faultyProduct = 0;
      } else if (faultyLiteral == kX && faultyProduct == 1) {
        faultyProduct = kX;
      }
      if (goodProduct == 0 && faultyProduct == 0) break;
    }
    // The sum mirrors the product: 1 overrides everything and X only replaces 0, so cubes 0, X, 1
    // give 1, and an X after a 1 changes nothing.
    if (goodProduct == 1 || (goodProduct == kX && goodSum == 0)) goodSum = goodProduct;
    if (faultyProduct == 1 || (faultyProduct == kX && faultySum == 0)) faultySum = faultyProduct;
  }
  // The cubes of a kOff output describe where it is 0, so a sum of 1 means value 0; an X sum has
  // no complement and stays X.
  const uint8_t flip = program.kind[output] == OutputKind::kOff ? 1 : 0;
  goodValue = goodSum == kX ? kX : static_cast<uint8_t>(goodSum ^ flip);
  faultyValue = faultySum == kX ? kX : static_cast<uint8_t>(faultySum ^ flip);
}

void Podem::Schedule(uint32_t node) {
  // A node with several changed inputs is queued once; Imply clears the flag when it takes the
  // node up.
  if (scheduled[node] != 0) return;
  scheduled[node] = 1;
  const uint32_t depth = level[program.netStart[node]];
  waiting[depth].push_back(node);
  lowest = std::min(lowest, depth);
  highest = std::max(highest, depth);
}

// The old pair is logged before it is overwritten, even if just one copy changes. Once set,
// `detected` holds until UndoTo clears it.
void Podem::Set(uint32_t net, uint8_t goodValue, uint8_t faultyValue) {
  trail.push_back({net, good[net], faulty[net]});
  good[net] = goodValue;
  faulty[net] = faultyValue;
  if (isOutput[net] != 0 && goodValue != kX && faultyValue != kX && goodValue != faultyValue)
    detected = true;
  for (uint32_t r = program.readerStart[net]; r < program.readerStart[net + 1]; ++r)
    Schedule(program.readers[r]);
}

// Event-driven, level by level: a node's readers are deeper than it, so each node is evaluated
// once its inputs have settled. While values only go from X to known (every step but bringing in
// the fault), a node whose outputs are known in both copies keeps them.
void Podem::Imply() {
  // `highest` is read anew each round because Set may raise it during the loop. With nothing
  // scheduled, `lowest` is UINT32_MAX and `highest` 0, so the loop is skipped.
  for (uint32_t depth = lowest; depth <= highest; ++depth) {
    // Set appends to these lists during the iteration; that leaves this one untouched only because
    // readers lie at a strictly greater level.
    for (const uint32_t node : waiting[depth]) {
      scheduled[node] = 0;
      bool settled = !injecting;
      for (uint32_t net = program.netStart[node]; net < program.netStart[node + 1] && settled;
           ++net) {
        settled = good[net] != kX && faulty[net] != kX;
      }
      if (settled) continue;
      const uint32_t stuckNet = node == overrideNode ? fault.net : kNone;
      for (uint32_t net = program.netStart[node]; net < program.netStart[node + 1]; ++net) {
        uint8_t goodValue = 0;
        uint8_t faultyValue = 0;
        Evaluate(net, stuckNet, goodValue, faultyValue);
        // Evaluating the driver of a faulty stem would otherwise overwrite the stuck value with
        // the computed one.
        if (net == stemNet) faultyValue = stuck;
        if (goodValue != good[net] || faultyValue != faulty[net]) Set(net, goodValue, faultyValue);
      }
    }
    waiting[depth].clear();
  }
  lowest = UINT32_MAX;
  highest = 0;
}

void Podem::Assign(uint32_t input, uint8_t value) {
  Set(input, value, input == stemNet ? stuck : value);
  Imply();
}

// Changes are taken back newest first, because a net can be logged twice: X/X to X/0 to 1/0 must
// end at X/X. Clearing `detected` is right for the search's marks, as each is taken while nothing
// is detected yet.
void Podem::UndoTo(std::size_t mark) {
  while (trail.size() > mark) {
    const Change& change = trail.back();
    good[change.net] = change.good;
    faulty[change.net] = change.faulty;
    trail.pop_back();
  }
  detected = false;
}

// Inputs already known keep their value, so later cubes only add to earlier ones. Both copies get
// the same value, which means it must run with no fault in place; one Imply then serves all the
// inputs.
void Podem::Fix(const std::string& cube) {
  for (uint32_t input = 0; input < program.inputCount; ++input) {
    if (cube[input] == '-' || good[input] != kX) continue;
    const uint8_t value = cube[input] == '1' ? 1 : 0;
    Set(input, value, value);
  }
  Imply();
}

void Podem::Release() { UndoTo(0); }

// An X in either copy does not count, since it may still settle to the same value as the other.
bool Podem::Differs(uint32_t net) const {
  return good[net] != kX && faulty[net] != kX && good[net] != faulty[net];
}

// With a fault at a single reader, the net itself is equal in both copies; the difference exists
// only as that reader sees it, once the fault-free value is the opposite of the stuck one.
bool Podem::CarriesDifference(uint32_t node, uint32_t net) const {
  return Differs(net) || (node == overrideNode && net == fault.net && good[net] == (stuck ^ 1));
}

// The assignment that makes some output the fault replaces outright show the opposite value.
bool Podem::ForcedObjective(Objective& objective) const {
  for (const uint32_t net : forced) {
    if (good[net] == kX) {
      objective = {net, static_cast<uint8_t>(stuck ^ 1), false};
      return true;
    }
  }
  return false;
}

// An assignment that brings the difference at the node's inputs to one of its outputs: in a cube
// that reads the difference and is not 0 in either copy, an open literal set true; once such a
// cube passes the difference, an open literal of another cube set false. A literal may be open in
// the faulty copy alone, and is then traced back through that copy.
bool Podem::PropagationObjective(uint32_t node, Objective& objective) const {
  const uint32_t stuckNet = node == overrideNode ? fault.net : kNone;
  const auto openIn = [&](NetLiteral literal, bool& faultyCopy) {
    const uint32_t in = NetOf(literal);
    // The fault-free copy comes first; the faulty copy is named only when the fault-free value is
    // already known. The net that the override node reads as stuck is constant there, hence never
    // open in that copy.
    faultyCopy = good[in] != kX;
    return !faultyCopy || (in != stuckNet && faulty[in] == kX);
  };
  for (uint32_t net = program.netStart[node]; net < program.netStart[node + 1]; ++net) {
    // Known in both copies, this output can no longer change during the search.
    if (good[net] != kX && faulty[net] != kX) continue;
    const uint32_t output = net - program.FirstNodeNet();
    const uint32_t first = program.cubeStart[output];
    const uint32_t last = program.cubeStart[output + 1];
    uint32_t passing = kNone;
    for (uint32_t c = first; c < last && passing == kNone; ++c) {
      bool reads = false;
      bool blocked = false;
      uint32_t open = kNone;
      bool openFaulty = false;
      for (uint32_t l = program.literalStart[c]; l < program.literalStart[c + 1] && !blocked; ++l) {
        const NetLiteral literal = program.literals[l];
        const uint32_t in = NetOf(literal);
        if (CarriesDifference(node, in)) {
          reads = true;
          continue;
        }
        blocked = LiteralValue(good[in], literal) == 0 ||
                  LiteralValue(in == stuckNet ? stuck : faulty[in], literal) == 0;
        bool faultyCopy = false;
        // The first open literal is kept, and gives way only if it is open in the faulty copy
        // alone and a later one is open in the fault-free copy.
        if (!blocked && openIn(literal, faultyCopy) &&
            (open == kNone || (openFaulty && !faultyCopy))) {
          open = l;
          openFaulty = faultyCopy;
        }
      }
      if (!reads || blocked) continue;
      if (open != kNone) {
        // For a product a b' with the difference on a and b open, this asks for b = 0.
        objective = {NetOf(program.literals[open]),
                     static_cast<uint8_t>(IsComplemented(program.literals[open]) ? 0 : 1),
                     openFaulty};
        return true;
      }
      passing = c;
    }
    if (passing == kNone) continue;
    // Another cube at 1 in both copies would hide the difference: in a b + c with the difference
    // on a and b = 1, an open c is wanted at 0.
    for (uint32_t c = first; c < last; ++c) {
      if (c == passing) continue;
      // The copies in which the cube is 0 already.
      bool zeroGood = false;
      bool zeroFaulty = false;
      for (uint32_t l = program.literalStart[c]; l < program.literalStart[c + 1]; ++l) {
        const NetLiteral literal = program.literals[l];
        const uint32_t in = NetOf(literal);
        zeroGood = zeroGood || LiteralValue(good[in], literal) == 0;
        zeroFaulty = zeroFaulty || LiteralValue(in == stuckNet ? stuck : faulty[in], literal) == 0;
      }
      if (zeroGood && zeroFaulty) continue;
      for (uint32_t l = program.literalStart[c]; l < program.literalStart[c + 1]; ++l) {
        const NetLiteral literal = program.literals[l];
        const uint32_t in = NetOf(literal);
        if (CarriesDifference(node, in)) continue;
        // Only a copy in which the cube is not 0 yet is worth working on, and again the fault-free
        // one is tried first.
        const bool openGood = !zeroGood && good[in] == kX;
        if (openGood || (!zeroFaulty && in != stuckNet && faulty[in] == kX)) {
          objective = {in, static_cast<uint8_t>(IsComplemented(literal) ? 1 : 0), !openGood};
          return true;
        }
      }
    }
  }
  return false;
}

// Whether a path of nets open in some copy leads from the node to an output.
bool Podem::ReachesOutput(uint32_t node) {
  stack.clear();
  const auto enter = [this](uint32_t reader) {
    for (uint32_t net = program.netStart[reader]; net < program.netStart[reader + 1]; ++net) {
      // Marks last for the whole call of Next: a net walked for an earlier node led nowhere,
      // because a walk that succeeds ends that call.
      if (walked[net] == epoch || (good[net] != kX && faulty[net] != kX)) continue;
      walked[net] = epoch;
      stack.push_back(net);
    }
  };
  enter(node);
  while (!stack.empty()) {
    const uint32_t net = stack.back();
    stack.pop_back();
    if (isOutput[net] != 0) return true;
    for (uint32_t r = program.readerStart[net]; r < program.readerStart[net + 1]; ++r)
      enter(program.readers[r]);
  }
  return false;
}

Podem::Step Podem::Next(Objective& objective) {
  if (detected) return Step::kDetected;
  for (const uint32_t net : forced) {
    // For these nets the fault-free value alone decides; no difference has to be carried anywhere.
    if (good[net] == (stuck ^ 1)) return Step::kDetected;
  }
  if (fault.reader == SiteFault::kStem || fault.reader < program.NodeCount()) {
    const uint8_t site = good[fault.net];
    // The fault has no effect until its net takes the opposite of the stuck value, so that comes
    // before any propagation.
    if (site == kX) {
      objective = {fault.net, static_cast<uint8_t>(stuck ^ 1), false};
      return Step::kObjective;
    }
    if (site != stuck) {
      // Raising the epoch clears both mark arrays at once. On wrapping to 0, stale marks could
      // match again, so they are wiped and counting restarts at 1.
      if (++epoch == 0) {
        std::fill(seen.begin(), seen.end(), 0);
        std::fill(walked.begin(), walked.end(), 0);
        epoch = 1;
      }
      // Every net that differs between the copies changed since the search began.
      frontier.clear();
      const auto consider = [this](uint32_t node) {
        if (seen[node] == epoch) return;
        seen[node] = epoch;
        for (uint32_t net = program.netStart[node]; net < program.netStart[node + 1]; ++net) {
          if (good[net] == kX || faulty[net] == kX) {
            frontier.push_back(node);
            return;
          }
        }
      };
      // The site of a single-reader fault does not differ between the copies, so the trail scan
      // below would miss its reader.
      if (overrideNode != kNone) consider(overrideNode);
      for (std::size_t t = searchMark; t < trail.size(); ++t) {
        const uint32_t net = trail[t].net;
        if (!Differs(net)) continue;
        for (uint32_t r = program.readerStart[net]; r < program.readerStart[net + 1]; ++r)
          consider(program.readers[r]);
      }
      const auto closer = [this](uint32_t a, uint32_t b) {
        const uint32_t da = distance[program.netStart[a]];
        const uint32_t db = distance[program.netStart[b]];
        // Nodes nearest an output come first; ties go by node number to keep the order fixed.
        return da != db ? da < db : a < b;
      };
      std::sort(frontier.begin(), frontier.end(), closer);
      for (const uint32_t node : frontier) {
        if (PropagationObjective(node, objective) && ReachesOutput(node)) return Step::kObjective;
      }
    }
  }
  // With no way left to propagate, a forced net still open is the last resort; otherwise the
  // latest decision has to be revised.
  return ForcedObjective(objective) ? Step::kObjective : Step::kConflict;
}

// From an open net and the value wanted there, in one copy, to an open input and a value for it:
// where one cube must hold, its deepest open literal (the hardest to set, best decided first);
// where every cube must fail, the shallowest open literal of an open cube. The inputs have the
// same value in both copies, but for a stem fault's own input, which is never open in the faulty
// copy.
uint32_t Podem::Backtrace(const Objective& objective, uint8_t& value) const {
  const std::vector<uint8_t>& values = objective.faultyCopy ? faulty : good;
  uint32_t net = objective.net;
  value = objective.value;
  while (net >= program.inputCount) {
    const uint32_t node = driverOf[net];
    const uint32_t stuckNet = objective.faultyCopy && node == overrideNode ? fault.net : kNone;
    const uint32_t output = net - program.FirstNodeNet();
    // Turns the value wanted at the output into the one wanted of the sum of cubes.
    const uint8_t want = program.kind[output] == OutputKind::kOff ? value ^ 1 : value;
    uint32_t chosen = kNone;
    uint32_t fewest = kNone;
    for (uint32_t c = program.cubeStart[output]; c < program.cubeStart[output + 1]; ++c) {
      uint32_t open = 0;
      uint32_t pick = kNone;
      bool zero = false;
      for (uint32_t l = program.literalStart[c]; l < program.literalStart[c + 1]; ++l) {
        const NetLiteral literal = program.literals[l];
        const uint32_t in = NetOf(literal);
        const uint8_t literalValue = LiteralValue(in == stuckNet ? stuck : values[in], literal);
        if (literalValue == 0) {
          zero = true;
          break;
        }
        if (literalValue != kX) continue;
        ++open;
        const uint32_t depth = level[in];
        if (pick == kNone || (want == 1 ? depth > level[NetOf(program.literals[pick])]
                                        : depth < level[NetOf(program.literals[pick])])) {
          pick = l;
        }
      }
      // A cube at 0 or with nothing open cannot help. Some cube always remains, because an X sum
      // needs a product that is X, so the starting net must be open in the chosen copy.
      if (zero || open == 0) continue;
      if (want == 0) {
        chosen = pick;
        break;
      }
      if (open < fewest) {
        fewest = open;
        chosen = pick;
      }
    }
    const NetLiteral literal = program.literals[chosen];
    net = NetOf(literal);
    // Makes the literal equal to `want`: for a sum of 0 through b', b becomes 1.
    value = static_cast<uint8_t>((want == 1 ? 1 : 0) ^ (IsComplemented(literal) ? 1 : 0));
  }
  return net;
}

TestCube Podem::Generate(const SiteFault& target, uint32_t backtrackLimit) {
  fault = target;
  stuck = target.stuckAt ? 1 : 0;
  forced.clear();
  if (target.forcedNet != SiteFault::kNoNet) forced.push_back(target.forcedNet);
  if (target.reader >= program.NodeCount() && target.reader != SiteFault::kStem &&
      target.reader != SiteFault::kNoReader) {
    forced.push_back(target.net);
  }
  // Everything below this mark, such as values from Fix, belongs to the caller and is left in
  // place at the end.
  searchMark = trail.size();
  if (target.reader == SiteFault::kStem) {
    stemNet = target.net;
    // Only the faulty copy changes; Set queues the readers, and reports detection at once if the
    // stem is an output already known to be the opposite.
    Set(target.net, good[target.net], stuck);
  } else if (target.reader < program.NodeCount()) {
    overrideNode = target.reader;
    Schedule(target.reader);
  }
  // Bringing in the fault can turn a known faulty value around, say 1/1 into 1/0, so Imply must
  // not skip settled nodes in this one pass.
  injecting = true;
  Imply();
  injecting = false;

  TestCube test;
  decisions.clear();
  uint32_t backtracks = 0;
  while (true) {
    Objective objective;
    const Step step = Next(objective);
    if (step == Step::kDetected) {
      test.status = TestStatus::kDetected;
      test.inputs.assign(program.inputCount, '-');
      for (uint32_t input = 0; input < program.inputCount; ++input) {
        // The fault-free value is the one to apply, as a faulty stem input holds the stuck value
        // in the other copy. Inputs from Fix are included, and open ones stay '-'.
        if (good[input] != kX) test.inputs[input] = static_cast<char>('0' + good[input]);
      }
      break;
    }
    if (step == Step::kObjective) {
      uint8_t value = 0;
      const uint32_t input = Backtrace(objective, value);
      // The mark is taken before the assignment, so undoing to it removes the input's value along
      // with all it implied.
      decisions.push_back({input, value, false, trail.size()});
      Assign(input, value);
      continue;
    }
    // A flipped decision has had both values tried, so the conflict passes to the one before it.
    while (!decisions.empty() && decisions.back().flipped) {
      UndoTo(decisions.back().mark);
      decisions.pop_back();
    }
    // A limit of 2 allows two flips and gives up at the third conflict. Running out of decisions
    // ends with the same status.
    if (decisions.empty() || ++backtracks > backtrackLimit) {
      test.status = TestStatus::kAborted;
      break;
    }
    Decision& last = decisions.back();
    UndoTo(last.mark);
    last.flipped = true;
    last.value ^= 1;
    Assign(last.input, last.value);
  }
  // Takes out the fault as well as the decisions. Both site markers must be reset too, or Imply
  // and Assign would go on applying this fault in the next Fix.
  UndoTo(searchMark);
  stemNet = kNone;
  overrideNode = kNone;
  return test;
}

}  // namespace mirewick::engine
