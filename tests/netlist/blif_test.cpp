/*
 * Checks the netlist class on small hand-made netlists whose expected results can be worked out
 * from the gates listed. The tests build gates with the helpers, put them into a netlist with its
 * input and output names, and then query it. Gates find each other by signal name: one gate's
 * output name appearing among another's inputs is the connection that levels, fanout and load
 * follow. Level analysis also writes its result into the gates, which is why copies and moved
 * netlists are checked for working on gates of their own.
 */
#include "netlist/blif.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/exceptions.h"
#include "netlist/netlist_test_util.h"
#include "support/messages.h"

namespace mirewick {
namespace {

using test::MakeGate;
using test::MakeNetlist;
using test::MakeTypedGate;
using test::MessageOf;
using Texts = std::vector<std::string>;

// Lists the output names in gate order and keeps duplicates, so that both the order and a doubled
// gate show up.
std::vector<std::string> OutNames(const Blif& netlist) {
  Texts names;
  for (const SoPLA& gate : netlist) names.push_back(gate.getOutName());
  return names;
}

TEST(Blif, ConstructionClearAndCopies) {
  Blif netlist(Texts{"a", "b"}, Texts{"f"});
  netlist.SetName("top");
  netlist.AddGate(MakeGate("f", {"a", "b"}, {"11"}));
  EXPECT_EQ(netlist.GetName(), "top");
  EXPECT_EQ(netlist.GetInputCount(), 2u);
  EXPECT_EQ(netlist.getIName(1), "b");
  EXPECT_EQ(netlist.getOName(0), "f");
  EXPECT_EQ(netlist.GetGateCount(), 1u);

  // Takes over the name and the ports but none of the gates.
  const Blif header = Blif::FromHeader(netlist);
  EXPECT_EQ(header.GetName(), "top");
  EXPECT_EQ(header.GetInputs(), Texts({"a", "b"}));
  EXPECT_EQ(header.GetOutputs(), Texts({"f"}));
  EXPECT_EQ(header.GetGateCount(), 0u);

  netlist.AddGates(netlist);  // adding a netlist to itself doubles it once
  EXPECT_EQ(OutNames(netlist), Texts({"f", "f"}));

  // Clear empties the ports and the gates but leaves the name.
  netlist.Clear();
  EXPECT_EQ(netlist.GetName(), "top");
  EXPECT_EQ(netlist.GetInputCount() + netlist.GetOutputCount() + netlist.GetGateCount(), 0u);
  EXPECT_EQ(Blif().GetName(), "");
}

// The analyses work on the netlist's own gates, also after copying, assigning and moving.
TEST(Blif, AnalysesLabelTheGatesOfCopiesAndMovedNetlists) {
  // g reads f, so f is on level 1 and g on level 2; the analysis returns the larger.
  Blif source(Texts{"a", "b"}, Texts{"g"});
  source.AddGate(MakeGate("f", {"a", "b"}, {"11"}));
  source.AddGate(MakeGate("g", {"f", "a"}, {"11"}));
  // Only reads the labels stored in the gates; it does not start an analysis.
  const auto levels = [](const Blif& netlist) {
    std::vector<uint32_t> found;
    for (const SoPLA& gate : netlist) found.push_back(gate.netLevel);
    return found;
  };
  const std::vector<uint32_t> none{0, 0};
  const std::vector<uint32_t> labelled{1, 2};

  Blif copy = source;
  EXPECT_EQ(copy.GetLevels(false), 2u);
  Blif assigned;
  assigned = source;
  EXPECT_EQ(assigned.GetLevels(false), 2u);
  // Analysing the copies must leave the gates of the source unlabelled.
  EXPECT_EQ(levels(source), none);
  EXPECT_EQ(levels(copy), labelled);
  EXPECT_EQ(levels(assigned), labelled);

  Blif moved = std::move(copy);
  Blif moveAssigned;
  moveAssigned = std::move(assigned);
  for (Blif* netlist : {&moved, &moveAssigned}) {
    // The labels were set before the move. Without the reset, the check below would pass even if
    // the analysis no longer reached these gates.
    for (SoPLA& gate : *netlist) gate.netLevel = 0;
    EXPECT_EQ(netlist->GetLevels(false), 2u);
    EXPECT_EQ(levels(*netlist), labelled);
  }
  // A moved-to netlist must also work after being emptied and refilled: the single gate h gets
  // level 1, with nothing left of the old depth of 2.
  moved.Clear();
  moved.AddInput("a");
  moved.AddGate(MakeGate("h", {"a"}, {"1"}));
  EXPECT_EQ(moved.GetLevels(false), 1u);
  EXPECT_EQ(levels(moved), std::vector<uint32_t>{1});
}

// Index 0 of an empty list and index 1 of a list of one are the first positions past the end.
TEST(Blif, NameIndicesOutOfRangeFail) {
  const Blif empty;
  const Blif one(Texts{"a"}, Texts{"f"});
  EXPECT_EQ(MessageOf([&] { empty.getIName(0); }), "Runtime Exception: Bilf:: getIName: wrong name index");
  EXPECT_EQ(MessageOf([&] { one.getIName(1); }), "Runtime Exception: Bilf:: getIName: wrong name index");
  EXPECT_EQ(MessageOf([&] { empty.getOName(0); }), "Runtime Exception: Bilf:: getOName: wrong name index");
  EXPECT_EQ(MessageOf([&] { one.getOName(1); }), "Runtime Exception: Bilf:: getOName: wrong name index");
}

TEST(Blif, FindGateTakesTheFirstOfEqualNamesAndIsOutputLooksAtThePorts) {
  Blif netlist = MakeNetlist({"a"}, {"g"}, {MakeGate("f", {"a"}, {"1"}), MakeGate("g", {"f"}, {"0"}),
                                            MakeGate("f", {"a"}, {"0"})});
  const GatePos f = netlist.FindGate("f");
  EXPECT_EQ(f, netlist.begin());
  // Being driven by a gate is not enough: f is not among the output ports.
  EXPECT_FALSE(netlist.IsOutput(f));
  EXPECT_TRUE(netlist.IsOutput(netlist.FindGate("g")));
  // a is an input port that no gate drives, so there is no gate to find.
  EXPECT_EQ(netlist.FindGate("a"), netlist.end());
  EXPECT_EQ(netlist.FindGate(""), netlist.end());
}

TEST(Blif, EqualityPairsGatesByOutputName) {
  const SoPLA f = MakeGate("f", {"a", "b"}, {"11"});
  const SoPLA g = MakeGate("g", {"f", "b"}, {"1-", "-1"});
  const Blif base = MakeNetlist({"a", "b"}, {"g"}, {f, g});

  // Same gates in another order, and a gate whose inputs come in another order.
  EXPECT_TRUE(base == MakeNetlist({"a", "b"}, {"g"}, {g, f}));
  // Inputs are paired by name as well; the row 11 means the same with a and b swapped.
  EXPECT_TRUE(base == MakeNetlist({"a", "b"}, {"g"}, {MakeGate("f", {"b", "a"}, {"11"}), g}));

  SoPLA renamed = g;
  renamed.setOutName("h");
  const Blif withRenamed = MakeNetlist({"a", "b"}, {"g"}, {f, renamed});
  EXPECT_FALSE(base == withRenamed);
  // g has no partner on one side and h none on the other, yet this counts as one difference, not
  // two.
  EXPECT_EQ(base.CountDifferences(withRenamed), 1);

  const Blif otherFunction = MakeNetlist({"a", "b"}, {"g"}, {f, MakeGate("g", {"f", "b"}, {"11"})});
  EXPECT_FALSE(base == otherFunction);
  EXPECT_EQ(base.CountDifferences(otherFunction), 1);

  const Blif twoMore = MakeNetlist({"a", "b"}, {"g"}, {f, g, MakeGate("x", {"a"}, {"1"}), MakeGate("y", {"a"}, {"0"})});
  EXPECT_FALSE(base == twoMore);
  EXPECT_EQ(base.CountDifferences(twoMore), 2);
  EXPECT_EQ(twoMore.CountDifferences(base), 2);  // x and y have no partner in base

  EXPECT_FALSE(base == MakeNetlist({"a"}, {"g"}, {f, g}));
  // Differing ports make the netlists incomparable: the result is -1 instead of a number of gates.
  EXPECT_EQ(base.CountDifferences(MakeNetlist({"a"}, {"g"}, {f, g})), -1);
  EXPECT_EQ(base.CountDifferences(MakeNetlist({"a", "b"}, {}, {f, g})), -1);
  EXPECT_EQ(base.CountDifferences(base), 0);
  // Both pins of h read a, so pairing inputs by name alone is ambiguous; the netlist must still
  // equal its copy.
  const Blif readsTwice = MakeNetlist({"a"}, {"h"}, {MakeGate("h", {"a", "a"}, {"10"})});
  EXPECT_TRUE(readsTwice == Blif(readsTwice));

  // With two gates of one name, only the first is a partner.
  const Blif twice = MakeNetlist({"a", "b"}, {"g"}, {f, f});
  const Blif firstDiffers = MakeNetlist({"a", "b"}, {"g"}, {MakeGate("f", {"a", "b"}, {"00"}), f});
  EXPECT_FALSE(twice == firstDiffers);
  // Both gates of twice are compared with the first f of the other netlist, the one with row 00,
  // so both differ although an equal gate stands second.
  EXPECT_EQ(twice.CountDifferences(firstDiffers), 2);
}

TEST(Blif, SizesAreSetPerGateAndSummed) {
  Blif netlist;
  // An empty netlist sums to 0; the exception needs a gate whose size was not set.
  EXPECT_EQ(netlist.GetSize(), 0u);
  SoPLA nand = MakeTypedGate("f", "NAND", {"a", "b"});
  netlist.AddGate(nand);
  EXPECT_EQ(MessageOf([&] { netlist.GetSize(); }), "Runtime Exception: Undefined size");

  // Removes the gate without a size, which would make the sum below fail again.
  netlist.Clear();
  nand.setSize(4);
  SoPLA inverter = MakeTypedGate("g", "NOT", {"f"});
  inverter.setSize(2);
  netlist.AddGate(nand);
  netlist.AddGate(inverter);
  EXPECT_EQ(netlist.GetSize(), 6u);
}

TEST(Blif, CoverMeasures) {
  const Blif netlist = MakeNetlist({"a", "b", "c"}, {"h"},
                                   {MakeGate("f", {"a", "b"}, {"11"}),              // and: 2 literals, cost 2
                                    MakeGate("g", {"f"}, {"0"}),                    // inverter: 1, cost 1
                                    MakeGate("h", {"g", "c", "a"}, {"1-0", "-11"}),  // 4 literals, cost 6
                                    MakeGate("k", {""}, {"-"})});                   // constant: 0, cost 0
  // 2 + 1 + 4 + 0 literals; the cost below is 2 + 1 + 6 + 0, and the terms are 1 + 1 + 2 + 1 rows.
  EXPECT_EQ(netlist.GetLiteralCount(), 7u);
  EXPECT_EQ(netlist.GetCost(), 9u);
  EXPECT_EQ(netlist.GetTermCount(), 5u);
  // Only f and h count; the inverter and the constant are trivial.
  EXPECT_EQ(netlist.GetNonTrivialCount(), 2u);
}

TEST(Blif, FanoutAndLoadCountEveryReadingInput) {
  const Blif netlist = MakeNetlist({"a", "b"}, {"f"},
                                   {MakeTypedGate("f", "NAND", {"a", "b"}),  // effort 4/3, truncated to 1
                                    MakeTypedGate("g", "NOT", {"a"}),        // effort 1
                                    MakeTypedGate("h", "NOR", {"b", "b"}),   // effort 5/3 twice
                                    MakeTypedGate("x", "XOR", {"f", "g"})});  // effort 8
  EXPECT_EQ(netlist.GetFanoutCount("a"), 2u);
  // One input of f and both inputs of h read b, so a gate reading a signal twice counts twice.
  EXPECT_EQ(netlist.GetFanoutCount("b"), 3u);
  EXPECT_EQ(netlist.GetFanoutCount("h"), 0u);
  EXPECT_EQ(netlist.GetLoad("a"), 2u);
  // Each reading input is truncated on its own: 1 from the NAND and 1 + 1 from the NOR. Truncating
  // only the sum, 4/3 + 10/3, would give 4.
  EXPECT_EQ(netlist.GetLoad("b"), 3u);
  EXPECT_EQ(netlist.GetLoad("f"), 8u);
  EXPECT_EQ(netlist.GetLoad("h"), 0u);

  // AND has no effort defined, so the load of a signal that such a gate reads cannot be computed.
  const Blif unknown = MakeNetlist({"a"}, {"f"}, {MakeTypedGate("f", "AND", {"a", "a"})});
  EXPECT_EQ(MessageOf([&] { unknown.GetLoad("a"); }), "Runtime Exception: SoPLA::getGateG: Unknown gate type");
}

TEST(Blif, CheckNamesTheFirstBrokenGate) {
  Blif netlist = MakeNetlist({"a"}, {"f"}, {MakeGate("f", {"a"}, {"1"})});
  EXPECT_NO_THROW(netlist.Check());
  SoPLA broken = MakeGate("g", {"a", "f"}, {"11"});
  // Declares three inputs while only two names are present. The gate f before it is consistent, so
  // the message must name g.
  broken.setInputCount(3);
  netlist.AddGate(broken);
  EXPECT_EQ(MessageOf([&] { netlist.Check(); }),
            "Runtime Exception: Blif::Check: gate g: input names do not match the input count");
}

}  // namespace
}  // namespace mirewick
