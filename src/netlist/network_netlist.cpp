// Converting a network into a gate-level netlist and back. The netlist sits above the network, so
// the Network members that see both live here.
#include <memory>
#include <utility>

#include "netlist/blif.h"
#include "network/network.h"
#include "network/output_cover.h"
#include "pla/pla.h"
#include "sopla/sopla.h"

namespace mirewick {

namespace {

// One gate per output of every node; `positive(pla)` chooses its ON- or OFF-set rows.
template <typename Positive>
void AddGates(const std::list<Node>& nodes, Blif& netlist, Positive positive) {
  for (const Node& node : nodes) {
    const PLA& pla = node.GetPLA();
    for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) {
      netlist.AddGate(std::move(*OutputCover(pla, j, positive(pla))));
    }
  }
}

}  // namespace

std::unique_ptr<Blif> Network::ToBlif() const {
  auto netlist = std::make_unique<Blif>(inputs, outputs);
  netlist->SetName(name);
  AddGates(nodes, *netlist, [](const PLA& pla) { return ListsOnSet(pla); });
  return netlist;
}

std::unique_ptr<Blif> Network::ToBlif(bool positive) const {
  auto netlist = std::make_unique<Blif>(inputs, outputs);
  AddGates(nodes, *netlist, [positive](const PLA&) { return positive; });
  return netlist;
}

Network::Network(const Blif& netlist)
    : name(netlist.GetName()), inputs(netlist.GetInputs()), outputs(netlist.GetOutputs()) {
  for (const SoPLA& gate : netlist.GetGates()) AddNode(Node(gate));
}

}  // namespace mirewick
