// The Network members of the analyses: each hands its network to the free function of its name.
#include "analysis/cones.h"
#include "analysis/decomplement.h"
#include "analysis/delay.h"
#include "analysis/levels.h"
#include "analysis/simulation.h"

namespace mirewick {

// The mirewick:: prefix is needed in these forwarders: inside a member, the bare name finds the
// member first, which hides the free function taking the network.
void Network::Decomplement(const ResourceLimits& limits) { mirewick::Decomplement(*this, limits); }

// If this throws, nodes already levelled keep their levels and the others read 0; SetLevels is
// skipped.
void Network::ComputeLevels() { mirewick::ComputeLevels(*this); }

uint32_t Network::GetMaxLevel() { return mirewick::GetMaxLevel(*this); }

// Levels the network first if needed: a node reading only primary inputs gives 1, its reader 2, a
// node on a combinational loop 0.
uint32_t Network::GetLevel(NodePos node) { return mirewick::GetLevel(*this, node); }

std::vector<std::string> Network::GetInternalSignalNames() { return mirewick::GetInternalSignalNames(*this); }

// Overwrites the values and levels kept in the nodes, so results read from them earlier do not
// survive the call.
std::vector<int32_t> Network::Simulate(const Cube& input, const Fault* fault, bool allSignals) {
  return mirewick::Simulate(*this, input, fault, allSignals);
}

// Passes on only the node and the model, not this network.
double Network::GetNodeDelay(NodePos node, int32_t model) const { return mirewick::GetNodeDelay(node, model); }

double Network::GetDelay(int32_t model) { return mirewick::GetDelay(*this, model); }

double Network::GetDelay() { return mirewick::GetDelay(*this); }

double Network::GetAverageOutputDelay() const { return mirewick::GetAverageOutputDelay(*this); }

double Network::GetMinOutputDelay() const { return mirewick::GetMinOutputDelay(*this); }

uint32_t Network::GetComponents() { return mirewick::GetComponents(*this); }

std::unique_ptr<Network> Network::ExtractCones(SignalPos signal, const Node* branch) {
  return mirewick::ExtractCones(*this, signal, branch);
}

std::unique_ptr<Network> Network::ExtractFanoutCone(SignalPos signal, const Node* branch) {
  return mirewick::ExtractFanoutCone(*this, signal, branch);
}

std::unique_ptr<Network> Network::ExtractTFI(SignalPos signal) { return mirewick::ExtractTFI(*this, signal); }

}  // namespace mirewick
