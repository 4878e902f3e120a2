#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "netlist/blif.h"
#include "netlist/netlist_test_util.h"
#include "support/messages.h"

namespace mirewick {
namespace {

using test::MakeGate;
using test::MakeNetlist;
using test::MakeTypedGate;
using test::MessageOf;

std::vector<uint32_t> Levels(const Blif& netlist) {
  std::vector<uint32_t> levels;
  for (const SoPLA& gate : netlist) levels.push_back(gate.netLevel);
  return levels;
}

SoPLA WithDelay(SoPLA gate, double delay) {
  gate.setDelay(delay);
  return gate;
}

// ---- The sweeps as the netlist's documentation states them: every gate against every other, by
// name, until a sweep changes nothing. Quadratic and slow, but the reference the labels must match.

bool Reads(const SoPLA& gate, const std::string& name) {
  const auto& names = gate.getInputNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool ReadsInput(const Blif& netlist, const SoPLA& gate) {
  return std::any_of(netlist.GetInputs().begin(), netlist.GetInputs().end(),
                     [&](const std::string& input) { return Reads(gate, input); });
}

uint32_t SweepLevels(Blif& netlist, bool skip, bool reached) {
  uint32_t largest = 1;
  for (SoPLA& gate : netlist) (reached ? gate.netLevel2 : gate.netLevel) = ReadsInput(netlist, gate) ? 1 : 0;
  for (bool changed = true; changed;) {
    changed = false;
    for (SoPLA& p : netlist) {
      const uint32_t& from = reached ? p.netLevel2 : p.netLevel;
      if (from == 0) continue;
      for (SoPLA& q : netlist) {
        if (&q == &p || (skip && q.getInputs() < 2) || (reached && q.netLevel == 0)) continue;
        uint32_t& to = reached ? q.netLevel2 : q.netLevel;
        if (Reads(q, p.getOutName()) && from >= to) {
          to = from + 1;
          largest = std::max(largest, to);
          changed = true;
        }
      }
    }
  }
  return largest;
}

uint32_t SweepDepth(Blif& netlist, uint32_t k, bool skip) {
  uint32_t largest = 0;
  for (SoPLA& gate : netlist) gate.netLevel = UINT32_MAX;
  for (GatePos gate = netlist.begin(); gate != netlist.end(); ++gate) {
    if (!ReadsInput(netlist, *gate)) continue;
    gate->netLevel = netlist.GetGateDepth(gate, k, skip);
    largest = std::max(largest, gate->netLevel);
  }
  for (bool changed = true; changed;) {
    changed = false;
    for (SoPLA& q : netlist) {
      if (q.netLevel == UINT32_MAX) continue;
      for (GatePos r = netlist.begin(); r != netlist.end(); ++r) {
        if (&*r == &q || !Reads(*r, q.getOutName())) continue;
        const uint32_t d = netlist.GetGateDepth(r, k, skip);
        if (r->netLevel == UINT32_MAX || r->netLevel < q.netLevel + d) {
          r->netLevel = q.netLevel + d;
          largest = std::max(largest, r->netLevel);
          changed = true;
        }
      }
    }
  }
  return largest;
}

double SweepDelay(Blif& netlist, bool skip) {
  double largest = 0.0;
  for (SoPLA& gate : netlist) {
    gate.netArrival = ReadsInput(netlist, gate) ? gate.getDelay() : 0.0;
    largest = std::max(largest, gate.netArrival);
  }
  for (bool changed = true; changed;) {
    changed = false;
    for (SoPLA& p : netlist) {
      if (p.netArrival == 0.0) continue;
      for (SoPLA& q : netlist) {
        if (&q == &p || (skip && q.getInputs() < 2) || !Reads(q, p.getOutName())) continue;
        if (q.netArrival < q.getDelay() + p.netArrival) {
          q.netArrival = q.getDelay() + p.netArrival;
          largest = std::max(largest, q.netArrival);
          changed = true;
        }
      }
    }
  }
  return largest;
}

void SweepEffort(Blif& netlist) {
  SweepLevels(netlist, false, false);
  for (SoPLA& gate : netlist) gate.netArrival = 0.0;
  for (bool found = true; found;) {
    found = false;
    for (SoPLA& gate : netlist) {
      if (gate.netArrival != 0.0) continue;
      const bool ready = std::all_of(gate.getInputNames().begin(), gate.getInputNames().end(), [&](const std::string& x) {
        const auto driver = netlist.FindGate(x);
        return driver == netlist.end() || driver->netArrival != 0.0;
      });
      if (!ready) continue;
      found = true;
      for (const std::string& x : gate.getInputNames()) {
        const double l = netlist.GetLoad(x);
        const double p = gate.getGateP();
        const auto driver = netlist.FindGate(x);
        const int32_t s = driver == netlist.end() ? 1 : driver->netStages + 1;
        if (l + p > gate.netArrival) {
          gate.netArrival = l + p;
          gate.netLoad = l;
          gate.netStages = s;
          gate.netParasitic = p;
        }
      }
    }
  }
}

// A random acyclic netlist over four primary inputs, its gates shuffled. Gates read primary
// inputs, earlier gates and now and then a name nobody drives; some reuse the output name of an
// earlier gate that nobody reads yet (two drivers of one name, still without a loop).
Blif RandomNetlist(std::mt19937& random, int gateCount, bool effortTypes) {
  std::vector<std::string> names = {"i0", "i1", "i2", "i3"};
  const std::vector<std::string> undriven = {"u0", "u1"};
  std::set<std::string> read;
  std::vector<SoPLA> gates;
  const auto pick = [&](uint32_t n) {
    std::vector<std::string> inputs;
    for (uint32_t i = 0; i < n; ++i) {
      inputs.push_back(random() % 10 == 0 ? undriven[random() % 2] : names[random() % names.size()]);
      read.insert(inputs.back());
    }
    return inputs;
  };
  const char* const efforts[] = {"NAND", "NOR", "NOT", "XOR"};
  for (int k = 0; k < gateCount; ++k) {
    std::string out = "g" + std::to_string(k);
    if (random() % 8 == 0 && names.size() > 4 && read.count(names.back()) == 0) out = names.back();
    SoPLA gate;
    if (effortTypes) {
      const std::string type = efforts[random() % 4];
      const uint32_t n = type == "NOT" ? 1 : type == "XOR" ? 2 : 1 + random() % 3;
      gate = MakeTypedGate(out, type, pick(n));
    } else {
      const uint32_t n = 1 + random() % 4;
      std::vector<std::string> cubes(1 + random() % 3, std::string(n, '-'));
      for (std::string& cube : cubes) {
        for (char& c : cube) c = "01--"[random() % 4];
      }
      gate = MakeGate(out, pick(n), cubes, random() % 2 == 0);
    }
    gate.setDelay(static_cast<double>(random() % 4) * 0.5);
    gates.push_back(gate);
    if (out == "g" + std::to_string(k)) names.push_back(out);
  }
  std::shuffle(gates.begin(), gates.end(), random);
  return MakeNetlist({"i0", "i1", "i2", "i3"}, {}, gates);
}

void ExpectSameLabels(const Blif& expected, const Blif& actual) {
  auto e = expected.begin();
  for (auto a = actual.begin(); a != actual.end(); ++a, ++e) {
    SCOPED_TRACE(a->getOutName());
    EXPECT_EQ(a->netLevel, e->netLevel);
    EXPECT_EQ(a->netLevel2, e->netLevel2);
    EXPECT_EQ(a->netArrival, e->netArrival);
    EXPECT_EQ(a->netStages, e->netStages);
    EXPECT_EQ(a->netLoad, e->netLoad);
    EXPECT_EQ(a->netParasitic, e->netParasitic);
  }
}

TEST(NetlistLevels, EveryLabellingMatchesTheSweepsOnRandomNetlists) {
  std::mt19937 random(11);
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    const Blif source = RandomNetlist(random, 5 + round % 40, false);
    for (bool skip : {false, true}) {
      Blif expected = source;
      Blif actual = source;
      EXPECT_EQ(actual.GetLevels(skip), SweepLevels(expected, skip, false));
      EXPECT_EQ(actual.GetReachedLevels(), SweepLevels(expected, false, true));
      ExpectSameLabels(expected, actual);
      EXPECT_EQ(actual.GetDelay(skip), SweepDelay(expected, skip));
      ExpectSameLabels(expected, actual);
      for (uint32_t k : {0u, 2u, 3u}) {
        EXPECT_EQ(actual.GetDepth(k, skip), SweepDepth(expected, k, skip));
        EXPECT_EQ(actual.GetReachedLevels(), SweepLevels(expected, false, true));
        ExpectSameLabels(expected, actual);
      }
    }
    Blif expected = RandomNetlist(random, 5 + round % 40, true);
    Blif actual = expected;
    SweepEffort(expected);
    actual.AnnotateEffort();
    ExpectSameLabels(expected, actual);
  }
}

// A chain i -> g1 -> g2 -> g3 of two-input gates, each also reading a primary input.
TEST(NetlistLevels, LevelsOfAChainAndSkippingSingleInputGates) {
  const SoPLA g1 = MakeGate("g1", {"a", "b"}, {"11"});
  const SoPLA g3 = MakeGate("g3", {"g2", "b"}, {"11"});
  Blif chain = MakeNetlist({"a", "b"}, {"g3"}, {g3, MakeGate("g2", {"g1", "a"}, {"11"}), g1});
  EXPECT_EQ(chain.GetLevels(false), 3u);
  EXPECT_EQ(Levels(chain), (std::vector<uint32_t>{3, 2, 1}));

  Blif inverted = MakeNetlist({"a", "b"}, {"g3"}, {g1, MakeGate("g2", {"g1"}, {"0"}), g3});
  EXPECT_EQ(inverted.GetLevels(true), 1u);
  EXPECT_EQ(Levels(inverted), (std::vector<uint32_t>{1, 0, 1}));
  // Only gates the levels reached may rise: the inverter stays out, so g3 keeps 1.
  EXPECT_EQ(inverted.GetReachedLevels(), 1u);
  EXPECT_EQ(std::next(inverted.begin())->netLevel2, 0u);
  EXPECT_EQ(std::next(inverted.begin(), 2)->netLevel2, 1u);
  EXPECT_EQ(inverted.GetLevels(false), 3u);

  Blif unreached = MakeNetlist({"a"}, {}, {MakeGate("f", {"x"}, {"1"})});
  EXPECT_EQ(unreached.GetLevels(false), 1u);
  EXPECT_EQ(unreached.begin()->netLevel, 0u);
  EXPECT_EQ(unreached.GetDepth(2, false), 0u);
  EXPECT_EQ(unreached.begin()->netLevel, UINT32_MAX);
  EXPECT_EQ(unreached.GetDelay(false), 0.0);
}

TEST(NetlistLevels, GateDepthOfCovers) {
  struct Case {
    std::vector<std::string> cubes;
    uint32_t k;
    bool skip;
    uint32_t depth;
  };
  const std::vector<Case> cases = {
      {{"1111"}, 2, false, 5},               // one cube of 4 literals: 2 * 3 - 1
      {{"1111"}, 3, false, 3},               // 2 * ceil(3 / 2) - 1
      {{"11-", "--1"}, 2, false, 2},         // AND part 1, OR part 1
      {{"11-", "--1"}, 0, false, 2},
      {{"1--", "-1-", "--1"}, 2, false, 3},  // as many cubes as inputs: the OR part only
      {{"1--", "-1-", "--1"}, 0, false, 1},
      {{"1111"}, 0, false, 1},
      {{"0"}, 2, true, 0},                   // an inverter is free when trivial gates are skipped
      {{"0"}, 2, false, 0},                  // one cube of one literal needs no gate of k inputs
      {{"0"}, 0, false, 1},
      {{"-"}, 0, true, 0},
      {{"0"}, 1, false, 0},                  // nothing to join: a bound of 1 is fine
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cubes.front() + " k=" + std::to_string(c.k));
    Blif netlist;
    netlist.AddGate(MakeGate("f", std::vector<std::string>(c.cubes.front().size(), "a"), c.cubes));
    EXPECT_EQ(netlist.GetGateDepth(netlist.begin(), c.k, c.skip), c.depth);
  }
  Blif netlist;
  netlist.AddGate(MakeGate("f", {"a", "b"}, {"11"}));
  EXPECT_EQ(MessageOf([&] { netlist.GetGateDepth(netlist.begin(), 1, false); }),
            "Runtime Exception: Blif::GetGateDepth: a fan-in bound of 1 cannot join inputs");
}

TEST(NetlistLevels, DepthSkipsTrivialGatesAndDelayAddsGateDelays) {
  Blif netlist = MakeNetlist({"a", "b"}, {"h"},
                             {MakeGate("f", {"a", "b"}, {"11"}), MakeGate("g", {"f"}, {"0"}),
                              MakeGate("h", {"g", "b"}, {"1-", "-1"})});
  EXPECT_EQ(netlist.GetDepth(2, true), 2u);   // AND 1, inverter 0, OR 1
  EXPECT_EQ(Levels(netlist), (std::vector<uint32_t>{1, 1, 2}));
  EXPECT_EQ(netlist.GetDepth(0, false), 3u);  // every gate one level of two-level logic
  EXPECT_EQ(netlist.GetDepth(2, false), 2u);  // the inverter needs no k-input gate either

  EXPECT_EQ(MessageOf([&] { netlist.GetDelay(false); }), "Runtime Exception: Undefined delay");
  Blif timed;
  for (const SoPLA& gate : netlist) timed.AddGate(WithDelay(gate, 1.0));
  for (const std::string& input : netlist.GetInputs()) timed.AddInput(input);
  EXPECT_EQ(timed.GetDelay(false), 3.0);
  EXPECT_EQ(timed.GetDelay(true), 1.0);  // the inverter is never raised and passes nothing on

  // A gate reading a primary input through a delay of 0 passes nothing on.
  Blif zero = MakeNetlist({"a"}, {}, {WithDelay(MakeGate("f", {"a"}, {"1"}), 0.0), WithDelay(MakeGate("g", {"f"}, {"1"}), 2.0)});
  EXPECT_EQ(zero.GetDelay(false), 0.0);
  // A gate nobody reaches may go without a delay.
  Blif undelayed = MakeNetlist({"a"}, {}, {WithDelay(MakeGate("f", {"a"}, {"1"}), 1.0), MakeGate("g", {"x"}, {"1"})});
  EXPECT_EQ(undelayed.GetDelay(false), 1.0);
}

TEST(NetlistLevels, LogicalEffortOfNandAndNotGates) {
  // f = NAND(a, b) drives g = NOT(f) and h = NAND(f, g).
  Blif netlist = MakeNetlist({"a", "b"}, {"h"},
                             {MakeTypedGate("h", "NAND", {"f", "g"}), MakeTypedGate("g", "NOT", {"f"}),
                              MakeTypedGate("f", "NAND", {"a", "b"})});
  netlist.AnnotateEffort();
  struct Expected {
    double arrival;
    double load;
    int32_t stages;
    double parasitic;
  };
  // Loads: a and b are read by f (effort 4/3 -> 1); f by g (1) and h (1); g by h (1). The input
  // with the largest load plus parasitic delay sets a gate's stage.
  const std::vector<Expected> expected = {{4.0, 2.0, 2, 2.0}, {3.0, 2.0, 2, 1.0}, {3.0, 1.0, 1, 2.0}};
  auto gate = netlist.begin();
  for (const Expected& e : expected) {
    SCOPED_TRACE(gate->getOutName());
    EXPECT_EQ(gate->netArrival, e.arrival);
    EXPECT_EQ(gate->netLoad, e.load);
    EXPECT_EQ(gate->netStages, e.stages);
    EXPECT_EQ(gate->netParasitic, e.parasitic);
    ++gate;
  }
  EXPECT_EQ(Levels(netlist), (std::vector<uint32_t>{3, 2, 1}));

  Blif unknown = MakeNetlist({"a"}, {}, {MakeTypedGate("f", "AND", {"a", "a"})});
  EXPECT_EQ(MessageOf([&] { unknown.AnnotateEffort(); }), "Runtime Exception: SoPLA::getGateG: Unknown gate type");
  // A gate without an effort that is never ready and whose inputs no annotated gate shares is
  // never asked for one.
  Blif blocked = MakeNetlist({"a", "b"}, {}, {MakeTypedGate("f", "NOT", {"a"}), MakeTypedGate("u", "AND", {"u", "b"})});
  EXPECT_EQ(MessageOf([&] { blocked.AnnotateEffort(); }), test::kNoException);
  EXPECT_EQ(blocked.begin()->netArrival, 2.0);
}

// Loops that the labels reach would raise them forever; they fail and name a gate on the loop.
TEST(NetlistLevels, ReachedLoopsFailAndUnreachedOrFreeLoopsSettle) {
  // q = DFF(d); d = NAND(a, n); n = NOT(q): a loop through the flip-flop, reached from a.
  SoPLA flipFlop = MakeTypedGate("q", "DFF", {"d"});
  flipFlop.setDFF(true);
  const auto withDelays = [](std::vector<SoPLA> gates) {
    for (SoPLA& gate : gates) gate.setDelay(1.0);
    return gates;
  };
  Blif loop = MakeNetlist({"a"}, {"q"}, withDelays({MakeTypedGate("n", "NOT", {"q"}), flipFlop,
                                                    MakeTypedGate("d", "NAND", {"a", "n"})}));
  const std::string through = "gates form a loop through n";
  EXPECT_EQ(MessageOf([&] { loop.GetLevels(false); }), "Runtime Exception: Blif::GetLevels: " + through);
  EXPECT_EQ(MessageOf([&] { loop.GetDepth(2, false); }), "Runtime Exception: Blif::GetDepth: " + through);
  EXPECT_EQ(MessageOf([&] { loop.GetDelay(false); }), "Runtime Exception: Blif::GetDelay: " + through);
  EXPECT_EQ(MessageOf([&] { loop.AnnotateEffort(); }), "Runtime Exception: Blif::GetLevels: " + through);
  EXPECT_EQ(MessageOf([&] { loop.GetReachedLevels(); }), test::kNoException);  // nothing was reached before
  // Skipping single-input gates cuts the loop at the inverter and the flip-flop.
  EXPECT_EQ(loop.GetLevels(true), 1u);
  EXPECT_EQ(loop.GetDelay(true), 1.0);
  EXPECT_EQ(MessageOf([&] { loop.GetReachedLevels(); }), test::kNoException);  // only d was reached
  // Trivial gates weigh nothing when skipped, but the NAND still raises the loop each round.
  EXPECT_EQ(MessageOf([&] { loop.GetDepth(2, true); }), "Runtime Exception: Blif::GetDepth: " + through);

  // The same loop with nothing entering it: the labels never reach it, and effort never finds the
  // loop's gates ready.
  Blif unreached = MakeNetlist({"a"}, {"q"}, {MakeTypedGate("n", "NOT", {"q"}), flipFlop,
                                              MakeTypedGate("d", "NAND", {"x", "n"}), MakeTypedGate("e", "NOT", {"a"})});
  EXPECT_EQ(unreached.GetLevels(false), 1u);
  EXPECT_EQ(Levels(unreached), (std::vector<uint32_t>{0, 0, 0, 1}));
  unreached.AnnotateEffort();
  EXPECT_EQ(unreached.begin()->netArrival, 0.0);
  EXPECT_EQ(std::next(unreached.begin(), 3)->netArrival, 2.0);  // load 1 + parasitic 1

  // A loop through an inverter and a library gate (no cubes), fed by a gate of depth 1: with a
  // bound of 2 neither needs a gate, so the labels settle on what enters the loop, as the sweeps do.
  Blif free = MakeNetlist({"a", "b"}, {}, {MakeTypedGate("x", "MUX", {"y", "f"}), MakeGate("y", {"x"}, {"0"}),
                                           MakeGate("f", {"a", "b"}, {"11"})});
  Blif swept = free;
  EXPECT_EQ(free.GetDepth(2, false), 1u);
  EXPECT_EQ(SweepDepth(swept, 2, false), 1u);
  EXPECT_EQ(Levels(free), Levels(swept));
  EXPECT_EQ(Levels(free), (std::vector<uint32_t>{1, 1, 1}));
  EXPECT_EQ(MessageOf([&] { free.GetDepth(0, false); }), "Runtime Exception: Blif::GetDepth: gates form a loop through x");

  // A gate reading its own output is not a loop; neither is a gate without inputs for effort.
  Blif self = MakeNetlist({"a"}, {}, {MakeTypedGate("f", "NAND", {"a", "f"}), MakeTypedGate("c", "NAND", {}),
                                      MakeTypedGate("g", "NOT", {"c"})});
  EXPECT_EQ(self.GetLevels(false), 1u);
  self.AnnotateEffort();
  EXPECT_EQ(self.begin()->netArrival, 0.0);  // waits for itself
  EXPECT_EQ(std::next(self.begin(), 2)->netArrival, 0.0);  // waits for the gate without inputs
}

}  // namespace
}  // namespace mirewick
