#include <gtest/gtest.h>

#include <cmath>

#include "analysis/analysis_fixtures.h"
#include "mirewick.h"
#include "network/network_fixtures.h"

namespace mirewick {
namespace {

using test::BlifNetwork;
using test::Cover;
using test::MessageOf;
using test::NodeDriving;

// One node of the given fan-in and term count.
double NodeDelay(uint32_t fanIn, uint32_t terms, int32_t model) {
  PLA pla(fanIn, 1);
  for (uint32_t t = 0; t < terms; ++t) pla.AppendTerm(std::string(fanIn, t % 2 ? '0' : '1'), "1");
  Network network(pla);
  return network.GetNodeDelay(network.GetNodes().begin(), model);
}

TEST(Delay, NodeDelayTables) {
  struct Case {
    int32_t model;
    uint32_t fanIn, terms;
    double delay;
  };
  const Case cases[] = {
      {0, 1, 1, 0},         {0, 9, 3, 0},         {1, 1, 1, 0.6},       {1, 2, 1, 38.0 / 15},
      {1, 3, 1, 52.0 / 15}, {1, 4, 1, 4.4},       {1, 5, 1, 16.0 / 3},  {1, 6, 1, 94.0 / 15},
      {2, 1, 5, 0},         {2, 2, 1, 5.8},       {2, 2, 2, 8.6},       {3, 1, 1, 0},
      {3, 2, 1, 8.2},       {3, 3, 1, 15.1},      {3, 4, 1, 21.3},      {4, 2, 1, 8.2},
      {4, 3, 1, 12.3},      {4, 4, 1, 19.4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NodeDelay(c.fanIn, c.terms, c.model), c.delay) << c.model << " " << c.fanIn;
  }
  // 2/3 + 14/15 x fan-in, held as the nearest double.
  EXPECT_EQ(NodeDelay(4, 1, 1), 4.4);

  struct Failure {
    int32_t model;
    uint32_t fanIn, terms;
    const char* detail;
  };
  const Failure failures[] = {
      {0, 0, 1, "zero fan-in"},
      {7, 0, 1, "zero fan-in"},
      {1, 7, 1, "given fan-in/fan-out not supported"},
      {3, 5, 1, "given fan-in/fan-out not supported"},
      {4, 5, 1, "given fan-in/fan-out not supported"},
      {2, 2, 3, "gate not supported"},
      {2, 3, 1, "gate not supported"},
      {5, 2, 1, "unknown delay model"},
      {-1, 2, 1, "unknown delay model"},
  };
  for (const Failure& f : failures) {
    EXPECT_EQ(MessageOf<RuntimeException>([&] { NodeDelay(f.fanIn, f.terms, f.model); }),
              std::string("Runtime Exception: Network::GetNodeDelay: ") + f.detail)
        << f.model << " " << f.fanIn;
  }
  // A node without outputs.
  Network outputless(PLA(2, 0));
  EXPECT_EQ(MessageOf<RuntimeException>(
                [&] { outputless.GetNodeDelay(outputless.GetNodes().begin(), 0); }),
            "Runtime Exception: Network::GetNodeDelay: zero fan-in");
}

TEST(Delay, ArrivalTimes) {
  // PI -> inverter -> 2-input gate -> PO, the gate listed first.
  Network chain = BlifNetwork(".inputs a b\n.outputs y\n.names n b y\n11 1\n.names a n\n0 1\n");
  EXPECT_EQ(chain.GetDelay(1), 0.6 + 38.0 / 15);
  EXPECT_EQ(NodeDriving(chain, "n")->GetArrival(), 0.6);
  EXPECT_EQ(NodeDriving(chain, "y")->GetDelay(), 38.0 / 15);
  EXPECT_EQ(chain.GetDelay(0), 0);
  EXPECT_EQ(NodeDriving(chain, "y")->GetArrival(), 0);
  EXPECT_EQ(Network().GetDelay(3), 0);

  // A loop keeps its arrivals unknown and does not count.
  Network loop = BlifNetwork(".inputs a\n.outputs y z\n.names p a y\n11 1\n.names y p\n1 1\n"
                             ".names a z\n1 1\n");
  EXPECT_EQ(loop.GetDelay(1), 0.6);
  EXPECT_EQ(NodeDriving(loop, "y")->GetArrival(), -1.0);
}

TEST(Delay, InverterCostWithoutAModel) {
  // p buffers a primary input (arrival 0: inputs cost nothing, not even an inverter); q is a
  // single-term AND of two inputs (arrival 5.8). A positive literal of y adds 3.8 to its input.
  struct Case {
    const char* rows;
    double arrival;
  };
  const Case cases[] = {
      {"11 1\n", 5.8 + 3.8 + 5.8},
      {"10 1\n", 5.8 + 5.8},        // p's 0 + 3.8 is still below q's 5.8
      {"01 1\n", 5.8 + 3.8 + 5.8},
      {"00 1\n", 5.8 + 5.8},
      {"11 1\n00 1\n", 5.8 + 8.6},  // two terms: no inverter cost
  };
  for (const Case& c : cases) {
    Network network = BlifNetwork(std::string(".inputs a b\n.outputs y\n.names p q y\n") + c.rows +
                                  ".names a p\n1 1\n.names a b q\n11 1\n");
    EXPECT_EQ(network.GetDelay(), c.arrival) << c.rows;
    EXPECT_EQ(NodeDriving(network, "p")->GetArrival(), 0) << c.rows;
  }
}

TEST(Delay, OutputSummaries) {
  Network network = BlifNetwork(".inputs a b\n.outputs y z\n.names n b y\n11 1\n.names a n\n0 1\n"
                                ".names a z\n1 1\n");
  network.GetDelay(1);
  EXPECT_EQ(network.GetAverageOutputDelay(), (0.6 + 38.0 / 15 + 0.6) / 2);
  EXPECT_EQ(network.GetMinOutputDelay(), 0.6);
  // Arrivals of 0 are not counted: nothing is left.
  network.GetDelay(0);
  EXPECT_TRUE(std::isnan(network.GetAverageOutputDelay()));
  EXPECT_EQ(network.GetMinOutputDelay(), 3.4028234663852886e+38);
  EXPECT_EQ(Network().GetMinOutputDelay(), 3.4028234663852886e+38);

  // Without signals and without an output list, an output is what no node reads.
  Network bare;
  bare.AddNode(Node(Cover({"a"}, "n", {"0 1"})));
  bare.AddNode(Node(Cover({"n"}, "y", {"1 1"})));
  bare.GetNodes().front().SetArrival(1.0);
  bare.GetNodes().back().SetArrival(2.5);
  EXPECT_EQ(bare.GetMinOutputDelay(), 2.5);
}

TEST(Delay, Failures) {
  Network network = BlifNetwork(".inputs a\n.outputs y\n.names a t\n1 1\n.names t y\n1 1\n");
  network.GenerateSignals();
  network.DeleteNode(network.GetNodes().begin());
  EXPECT_EQ(MessageOf<RuntimeException>([&] { network.GetDelay(0); }),
            "Runtime Exception: Network::GetDelay: Undefined signal");
  Network undriven = BlifNetwork(".inputs a\n.outputs z y\n.names z a y\n11 1\n");
  EXPECT_EQ(MessageOf<RuntimeException>([&] { undriven.GetDelay(1); }),
            "Runtime Exception: Network::GetDelay: Signal without driver: z");
  // A failing node delay stops before any arrival is touched.
  Network wide = BlifNetwork(".inputs a b c\n.outputs y\n.names a b c y\n111 1\n");
  EXPECT_EQ(wide.GetDelay(1), 52.0 / 15);
  EXPECT_EQ(MessageOf<RuntimeException>([&] { wide.GetDelay(); }),
            "Runtime Exception: Network::GetNodeDelay: gate not supported");
  EXPECT_EQ(wide.GetNodes().front().GetArrival(), 52.0 / 15);
}

}  // namespace
}  // namespace mirewick
