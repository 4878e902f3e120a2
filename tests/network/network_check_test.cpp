// Network::Check finds derived data that disagrees with the nodes, and the mutable accessors
// cannot remove elements behind the network's back.
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <utility>

#include "mirewick.h"
#include "network/network_fixtures.h"

namespace mirewick {
namespace {

using test::BlifNetwork;
using test::MessageOf;

// Node y reads a and b, and node z reads y and a. Signal a therefore has two fan-outs, and a is
// input 1 of z, which the cases below rely on.
const char* const kChain =
    ".inputs a b\n.outputs z\n.names a b y\n11 1\n.names y a z\n1- 1\n";

// Searches the covers themselves rather than the signals, so it works before signals exist and
// while they are out of date. Only output 0 is compared. It returns end() when nothing matches, so
// callers that dereference the result must pass a name that some node drives.
NodePos NodeDriving(Network& network, const std::string& name) {
  for (auto node = network.GetNodes().begin(); node != network.GetNodes().end(); ++node) {
    if (node->GetPLA().getOName(0) == name) return node;
  }
  return network.GetNodes().end();
}

// The fallback answer is false. The specialization below wins only when erase(begin()) compiles on
// an lvalue of T; otherwise substitution fails quietly and this template is used.
template <class T, class = void>
struct CanErase : std::false_type {};
template <class T>
struct CanErase<T, std::void_t<decltype(std::declval<T&>().erase(std::declval<T&>().begin()))>>
    : std::true_type {};

TEST(NetworkCheck, ListsHandedOutCannotLoseElements) {
  // Erasing a node or a signal through the list would leave the signals and the name index
  // pointing at freed elements: removal goes through DeleteNode and DeleteSignal.
  static_assert(!CanErase<decltype(std::declval<Network&>().GetNodes())>::value);
  static_assert(!CanErase<decltype(std::declval<Network&>().GetSignals())>::value);
  static_assert(!CanErase<decltype(std::declval<PLA&>().getTerms())>::value);
  // A plain std::list does have erase, so this guards against a detector that answers false for
  // everything and makes the assertions above meaningless.
  static_assert(CanErase<std::list<Node>>::value, "the detector itself works");

  Network network = BlifNetwork(kChain);
  network.GenerateSignals();
  // Removes the driver of y while z still reads y, with signals already built. Check must still
  // pass, so DeleteNode has to keep the signals in step.
  network.DeleteNode(network.GetNodes().begin());
  EXPECT_NO_THROW(network.Check());
}

TEST(NetworkCheck, NamesTheFirstBrokenInvariant) {
  struct Case {
    const char* what;
    // Whether signals are generated before the damage. The last two cases go without them, since
    // their faults show in the nodes alone.
    bool signals;
    std::function<void(Network&)> breakIt;
    const char* message;
  };
  // In the first case signal y still points at its driver, whose output is now called v, so the
  // message names y. In the second, signal a still lists input 1 of z, which now reads b.
  const Case cases[] = {
      {"output renamed through the cover", true,
       [](Network& n) { NodeDriving(n, "y")->GetPLA().setOName(0, "v"); },
       "Runtime Exception: Network::Check: Driver output carries another name: y"},
      {"input renamed through the cover", true,
       [](Network& n) { NodeDriving(n, "z")->GetPLA().setIName(1, "b"); },
       "Runtime Exception: Network::Check: Fan-out input carries another name: a"},
      {"fan-out entered twice", true,
       [](Network& n) {
         auto& fanouts = n.FindSignal("a").second->GetFanouts();
         fanouts.push_back(fanouts.front());
       },
       "Runtime Exception: Network::Check: Fan-out recorded twice: a"},
      {"two drivers of one name", false,
       [](Network& n) { NodeDriving(n, "z")->GetPLA().setOName(0, "y"); },
       "Runtime Exception: Network::Check: Multiple net drivers: y"},
      {"a cover with a name list of the wrong length", false,
       [](Network& n) { NodeDriving(n, "y")->GetPLA().setINames({"a"}); },
       "Runtime Exception: PLA::Check: Input names do not match the inputs: y"},
  };
  for (const Case& c : cases) {
    Network network = BlifNetwork(kChain);
    if (c.signals) network.GenerateSignals();
    // Passing here first ties the later message to breakIt alone.
    EXPECT_NO_THROW(network.Check()) << c.what;
    c.breakIt(network);
    EXPECT_EQ(MessageOf([&] { network.Check(); }), c.message) << c.what;
  }
}

TEST(NetworkCheck, RenamedPortsAreSeenOnceTheSignalsAreCleared) {
  Network network = BlifNetwork(kChain);
  network.GenerateSignals();
  NodeDriving(network, "y")->GetPLA().setOName(0, "v");
  NodeDriving(network, "z")->GetPLA().setIName(0, "v");
  // The documented remedy: the signals are built afresh from the renamed ports.
  network.ClearSignals();
  // GenerateSignals is not called again, yet the lookup must find v and no longer y.
  EXPECT_TRUE(network.FindSignal("v").first);
  EXPECT_FALSE(network.FindSignal("y").first);
  EXPECT_NO_THROW(network.Check());
}

TEST(NetworkCheck, CopiesAndIndexesAreSound) {
  Network network = BlifNetwork(kChain);
  network.GenerateSignals();
  network.BuildNodeIndex();
  // Added after the signals and the index were built, so AddNode must leave both consistent. The
  // copy is then checked separately from the network it came from.
  network.AddNode(Node(test::Cover({"z"}, "q", {"1 1"})));
  const Network copy = network;
  EXPECT_NO_THROW(network.Check());
  EXPECT_NO_THROW(copy.Check());
}

}  // namespace
}  // namespace mirewick
