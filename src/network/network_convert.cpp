// Converting a network into other forms (one clause cover, a gate-level netlist) and back from a
// netlist.
#include <memory>
#include <utility>

#include "netlist/blif.h"
#include "network/detail/output_cover.h"
#include "network/network.h"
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
      netlist.AddGate(std::move(*detail::OutputCover(pla, j, positive(pla))));
    }
  }
}

}  // namespace

std::unique_ptr<SoPLA> Network::ToCNF() const {
  std::unique_ptr<SoPLA> clauses;
  for (const Node& node : nodes) {
    std::unique_ptr<SoPLA> own = node.pla.ToCNF();
    if (clauses) {
      clauses->MergeSoPLAs(*own);
    } else {
      clauses = std::move(own);
    }
  }
  return clauses;
}

std::unique_ptr<Blif> Network::ToBlif() const {
  auto netlist = std::make_unique<Blif>(inputs, outputs);
  netlist->SetName(name);
  AddGates(nodes, *netlist, [](const PLA& pla) { return detail::ListsOnSet(pla); });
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
