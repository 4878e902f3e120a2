/*
 * Tests the indexed view that a netlist hands out of its gates, pins and signal names, and checks
 * that the analyses keep up with edits. The first test reads the view's tables on a small netlist
 * with a doubly driven signal and unnamed inputs. The second runs Report, applies one edit, and
 * compares a new Report with that of a copy made after the edit and, where possible, of the
 * netlist read back from its own BLIF text. Report sets delays and clears labels itself, so
 * earlier runs do not disturb the comparison.
 */
#include "netlist/netlist_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/exceptions.h"
#include "netlist/blif.h"
#include "netlist/netlist_test_util.h"

namespace mirewick {
namespace {

using test::MakeGate;
using test::MakeNetlist;
using test::MakeTypedGate;
using Texts = std::vector<std::string>;
using Ids = std::vector<uint32_t>;

// Copies a half-open pointer range into a vector, so that a mismatch compares and prints ids
// instead of addresses.
Ids Range(const uint32_t* begin, const uint32_t* end) { return Ids(begin, end); }

TEST(NetlistView, PinsDriversAndReaders) {
  // f is driven twice; g reads f twice; h has no input names, so both its inputs read "".
  SoPLA unnamed(2);
  unnamed.AppendTerm("11");
  unnamed.setOutName("h");
  Blif netlist = MakeNetlist({"a", "b"}, {"g"},
                             {MakeGate("f", {"a", "b"}, {"11"}), MakeGate("g", {"f", "f"}, {"10"}),
                              MakeGate("f", {"b"}, {"0"}), unnamed});
  const NetlistView& view = netlist.GetView();
  ASSERT_EQ(view.GateCount(), 4u);
  // Gates 0, 1 and 3 have two pins each and gate 2 has one: 2 + 2 + 1 + 2 = 7. Repeated and
  // unnamed inputs count as pins of their own.
  EXPECT_EQ(view.PinCount(), 7u);
  // Names in order of first appearance: f a b g "" h.
  EXPECT_EQ(view.NameCount(), 6u);
  const uint32_t f = view.OutputName(0);
  EXPECT_EQ(view.OutputName(2), f);
  EXPECT_EQ(Range(view.PinsBegin(1), view.PinsEnd(1)), (Ids{f, f}));
  // Drivers come in gate order. Readers are listed once per pin, so gate 1 appears twice for its
  // two inputs on f.
  EXPECT_EQ(Range(view.DriversBegin(f), view.DriversEnd(f)), (Ids{0, 2}));
  EXPECT_EQ(Range(view.ReadersBegin(f), view.ReadersEnd(f)), (Ids{1, 1}));
  const uint32_t empty = view.PinName(view.FirstPin(3));
  EXPECT_EQ(Range(view.PinsBegin(3), view.PinsEnd(3)), (Ids{empty, empty}));
  EXPECT_EQ(Range(view.DriversBegin(empty), view.DriversEnd(empty)), Ids{});
  // Pins are numbered gate by gate: gate 2 starts after the two pins of gate 0 and the two of gate
  // 1.
  EXPECT_EQ(view.FirstPin(2), 4u);
  EXPECT_TRUE(view.ReadsPrimaryInput(0));
  EXPECT_FALSE(view.ReadsPrimaryInput(1));
  EXPECT_TRUE(view.ReadsPrimaryInput(2));
  // The view must refer to the gate inside the netlist, not to a copy, hence the comparison of
  // addresses.
  EXPECT_EQ(&view.GateAt(1), &*std::next(netlist.begin()));
  EXPECT_GT(view.MemoryBytes(), 0u);

  // Asked again without an edit, the same view answers.
  EXPECT_EQ(&netlist.GetView(), &view);
}

// Everything the analyses answer, exceptions included, as text, with the labels they leave in the
// gates: what must not depend on whether a view was built before the last edit. The delays and the
// labels are set here, so that a netlist read back from its file answers alike; a file does not
// keep the gate types of covers, which the effort needs.
std::string Report(Blif& netlist, bool effort = true) {
  std::ostringstream out;
  uint32_t k = 0;
  for (SoPLA& gate : netlist) {
    // The delays run 1, 2, 3, 1, 2 over the five gates of Circuit, so paths of equal length can
    // still differ in delay.
    gate.setDelay(1.0 + (k++ % 3));
    gate.netLevel = gate.netLevel2 = 0;
    gate.netArrival = gate.netLoad = gate.netParasitic = 0.0;
    gate.netStages = 0;
  }
  // The labels are printed after a throw as well, so a failing analysis has to leave the same
  // labels behind too. They are not cleared between attempts, which makes the order of the calls
  // below part of the text.
  const auto attempt = [&](const char* what, const std::function<void()>& run) {
    out << what << ": ";
    try {
      run();
    } catch (const CException& e) {
      out << "throws " << e.GetMessage();
    }
    for (const SoPLA& gate : netlist) {
      out << ' ' << gate.netLevel << '/' << gate.netLevel2 << '/' << gate.netArrival << '/' << gate.netStages << '/'
          << gate.netLoad;
    }
    out << '\n';
  };
  attempt("levels", [&] { out << netlist.GetLevels(false); });
  attempt("reached", [&] { out << netlist.GetReachedLevels(); });
  attempt("levels of wide gates", [&] { out << netlist.GetLevels(true); });
  attempt("depth", [&] { out << netlist.GetDepth(2, false); });
  attempt("depth, trivial gates free", [&] { out << netlist.GetDepth(0, true); });
  attempt("delay", [&] { out << netlist.GetDelay(false); });
  attempt("delay of wide gates", [&] { out << netlist.GetDelay(true); });
  if (effort) attempt("effort", [&] { netlist.AnnotateEffort(); });
  return out.str();
}

// Signal t feeds both u and z, the longest path runs through t, u and y, and w drives no primary
// output. The edits below depend on these names.
Blif Circuit() {
  return MakeNetlist({"a", "b", "c", "d"}, {"y", "z"},
                     {MakeTypedGate("t", "NAND", {"a", "b"}), MakeTypedGate("u", "NOT", {"t"}),
                      MakeTypedGate("y", "NAND", {"u", "c"}), MakeTypedGate("z", "NOR", {"t", "d"}),
                      MakeGate("w", {"c", "d"}, {"11"})});
}

// The gate of that output, through a position of the netlist.
SoPLA& Gate(Blif& netlist, const std::string& output) { return *netlist.FindGate(output); }

std::string Written(const Blif& netlist) {
  std::ostringstream text;
  netlist.SaveBlif(text);
  return text.str();
}

// Some edits also produce awkward netlists on purpose or in passing: adding c = NOT(y) closes a
// loop, because y reads c, and gives the primary input c a driver. Such cases still count, since
// Report turns an exception into text.
TEST(NetlistView, NoEditLeavesAnAnalysisReadingTheOldView) {
  const std::vector<std::pair<const char*, std::function<void(Blif&)>>> edits = {
      {"AddInput", [](Blif& n) { n.AddInput("u"); }},
      {"AddOutput", [](Blif& n) { n.AddOutput("t"); }},
      {"AddGate", [](Blif& n) { n.AddGate(MakeTypedGate("c", "NOT", {"y"})); }},
      {"AddGates", [](Blif& n) { n.AddGates(MakeNetlist({}, {}, {MakeTypedGate("v", "NOT", {"w"}), MakeTypedGate("d", "NOT", {"v"})})); }},
      {"Clear", [](Blif& n) { n.Clear(); n.AddInput("a"); n.AddGate(MakeGate("y", {"a"}, {"1"})); }},
      {"LoadBlif",
       [](Blif& n) {
         std::istringstream in(".model m\n.inputs a\n.outputs y\n.names a y\n0 1\n.end\n");
         n.LoadBlif(in, "m.blif");
       }},
      {"LoadBench",
       [](Blif& n) {
         std::istringstream in("INPUT(a)\nOUTPUT(y)\nx = NOT(a)\ny = NAND(x, a)\n");
         n.LoadBench(in, "m.bench");
       }},
      {"copy assignment",
       [](Blif& n) {
         const Blif other = MakeNetlist({"a"}, {"u"}, {MakeTypedGate("u", "NOT", {"a"})});
         n = other;
       }},
      {"move assignment", [](Blif& n) { n = MakeNetlist({"d"}, {"u"}, {MakeTypedGate("u", "NOT", {"d"})}); }},
      {"setIName", [](Blif& n) { Gate(n, "z").setIName(0, "u"); }},
      {"setOutName", [](Blif& n) { Gate(n, "u").setOutName("c"); }},
      {"a gate's AddInput", [](Blif& n) { Gate(n, "w").AddInput("y"); }},
      {"RemoveRedundantInputs",
       [](Blif& n) {
         // Once the first literal of each cube is '-', z no longer depends on t, which gives
         // RemoveRedundantInputs an input to drop.
         for (Cube& cube : Gate(n, "z")) cube.setLit(0, '-');
         Gate(n, "z").RemoveRedundantInputs();
       }},
      {"SetInputs", [](Blif& n) { Gate(n, "w").SetInputs(3); }},
      {"setInputCount", [](Blif& n) { Gate(n, "y").setInputCount(1); }},
      {"a gate's Clear", [](Blif& n) { Gate(n, "u").Clear(); }},
      {"RecognizeFunction", [](Blif& n) { Gate(n, "w").RecognizeFunction("OR", 2); }},
      {"makeNand", [](Blif& n) { Gate(n, "u").makeNand(3); }},
      {"MergeSoPLAs", [](Blif& n) { Gate(n, "w").MergeSoPLAs(MakeGate("w", {"b"}, {"1"})); }},
      {"AppendTerm on a cover without inputs",
       [](Blif& n) {
         Gate(n, "w").Clear();
         Gate(n, "w").AppendTerm("11");
       }},
      {"a gate assigned", [](Blif& n) { Gate(n, "t") = MakeTypedGate("t", "NOT", {"y"}); }},
      {"a gate assigned a copy of its former self",
       [](Blif& n) {
         // The view requested in between sees t reading y. Assigning the saved copy brings the old
         // pins back, and the netlist must notice this although the gate's contents equal those it
         // had before.
         const SoPLA before = Gate(n, "t");
         Gate(n, "t").setIName(0, "y");
         n.GetView();
         Gate(n, "t") = before;
       }},
      {"gate type", [](Blif& n) { Gate(n, "z").setFuncName("AND"); }},
  };
  for (const auto& [name, edit] : edits) {
    SCOPED_TRACE(name);
    Blif netlist = Circuit();
    // The text is discarded: this run lets the analyses see the netlist before the edit, so that
    // anything they keep could go stale.
    Report(netlist);
    edit(netlist);
    const std::string after = Report(netlist);
    Blif copy(netlist);
    EXPECT_EQ(after, Report(copy));
    // Where the file can carry the netlist, reading it back agrees too.
    std::string text;
    try {
      netlist.Check();
      text = Written(netlist);
    } catch (const CException&) {
      // A netlist that fails the check or cannot be written has already been compared with its
      // copy, so just the file comparison is skipped.
      continue;
    }
    Blif loaded;
    std::istringstream in(text);
    loaded.LoadBlif(in, "back.blif");
    // Reports list labels gate by gate, so they are comparable only if the file gave back as many
    // gates and the same text.
    if (loaded.GetGateCount() == netlist.GetGateCount() && Written(loaded) == text) {
      EXPECT_EQ(Report(netlist, false), Report(loaded, false));
    }
  }
}

}  // namespace
}  // namespace mirewick
