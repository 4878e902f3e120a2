// A network compiled into an and-inverter graph, with the names of its ports and flip-flops.
#pragma once

#include <string>
#include <vector>

#include "engine/aig/aig.h"

namespace mirewick {

class Network;
class PLA;

struct AigPort {
  std::string name;
  AigLit lit;
};

/// A flip-flop: `current` is the source variable that carries its output (named `name`, the
/// output signal), `next` the literal of the value it takes at the next clock.
struct AigLatch {
  std::string name;
  AigLit current;
  AigLit next;
};

/// The graph's sources are the primary inputs, in the network's order, then the flip-flop
/// outputs, in node-list order; every gate follows them.
struct AigCircuit {
  Aig graph;
  std::vector<AigPort> inputs;
  std::vector<AigLatch> latches;
  std::vector<AigPort> outputs;
};

/// Compiles every node of the network: a cover becomes the OR of its rows' ANDs for each output
/// (its ON-set; the complement of its OFF-set when only that is given), don't-care rows left out;
/// a constant is the value of its row; a flip-flop cuts its signal into a source and a next-state
/// literal. Nothing in the network is changed.
/// @throws RuntimeException naming the signal, for a combinational loop, a name driven twice, a
/// node input or primary output that nothing drives, or a cover that gives no function (no type
/// and not a constant).
AigCircuit BuildAig(const Network& network);

}  // namespace mirewick
