// Delay estimates: a node delay from a built-in table per delay model, arrival times propagated
// from the primary inputs, and summaries over the nodes that drive primary outputs.
#include "analysis/delay.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "analysis/detail/ready_sweep.h"
#include "analysis/detail/view_inputs.h"
#include "common/exceptions.h"

namespace mirewick {

namespace {

constexpr double kNotArrived = -1.0;
// What a positive literal of a single-term node costs in the model-free estimate.
constexpr double kInverterDelay = 3.8;

[[noreturn]] void Refuse(const char* detail) {
  throw RuntimeException(std::string("Network::GetNodeDelay: ") + detail);
}

double TableDelay(uint32_t fanIn, uint32_t terms, int32_t model) {
  // Rows by fan-in 1, 2, 3, ...; a fan-in past the end of a row is not supported.
  static const double kModel1[] = {0.6, 38.0 / 15, 52.0 / 15, 4.4, 16.0 / 3, 94.0 / 15};
  static const double kModel3[] = {0, 8.2, 15.1, 21.3};
  static const double kModel4[] = {0, 8.2, 12.3, 19.4};
  const auto lookUp = [fanIn](const double* row, uint32_t length) {
    if (fanIn > length) Refuse("given fan-in/fan-out not supported");
    return row[fanIn - 1];
  };
  switch (model) {
    case 0:
      return 0;
    case 1:
      return lookUp(kModel1, 6);
    case 2:
      if (fanIn == 1) return 0;
      if (fanIn == 2 && terms == 1) return 5.8;
      if (fanIn == 2 && terms == 2) return 8.6;
      Refuse("gate not supported");
    case 3:
      return lookUp(kModel3, 4);
    case 4:
      return lookUp(kModel4, 4);
    default:
      Refuse("unknown delay model");
  }
}

// Delays and arrival times by node index, as the propagation reads them for the drivers.
struct Arrivals {
  std::vector<double> delay;
  std::vector<double> arrival;
};

// Sets the node's arrival, or returns the driver whose arrival is still missing.
uint32_t ArriveAt(const NetworkView& view, CoverFacts& facts, uint32_t node, bool inverters, Arrivals& times,
                  double& delay) {
  const PLA& pla = view.NodeAt(node).GetPLA();
  facts.IsConstant(node, pla);  // for its readers, while the cover is at hand
  const PLA* const singleTerm = inverters && pla.getNumTerms() == 1 ? &pla : nullptr;
  double latest = 0;
  uint32_t i = 0;
  for (const uint32_t* in = view.FaninBegin(node); in != view.FaninEnd(node); ++in, ++i) {
    switch (facts.Classify(*in)) {
      case Source::kPrimaryInput:
      case Source::kConstant:
        continue;
      case Source::kUndefined:
        throw RuntimeException("Network::GetDelay: Undefined signal");
      case Source::kUndriven:
        ThrowUndriven("Network::GetDelay", pla.getIName(i));
      case Source::kLatchOutput:
      case Source::kDriven:
        break;
    }
    const uint32_t driver = view.DriverOf(*in);
    const double driverArrival = times.arrival[driver];
    if (driverArrival == kNotArrived) return driver;
    const bool inverted = singleTerm != nullptr && singleTerm->getTerms().front().isLit_1(i);
    latest = std::max(latest, driverArrival + (inverted ? kInverterDelay : 0));
  }
  times.arrival[node] = latest + times.delay[node];
  delay = std::max(delay, times.arrival[node]);
  return kNoNode;
}

double PropagateArrivals(Network& network, int32_t model, bool inverters) {
  network.GenerateSignals();
  network.BuildNodeIndex();
  Arrivals times{std::vector<double>(network.GetNodeCount()), std::vector<double>(network.GetNodeCount(), kNotArrived)};
  for (auto node = network.GetNodes().begin(); node != network.GetNodes().end(); ++node) {
    node->SetDelay(GetNodeDelay(node, model));
    times.delay[node->GetIndex()] = node->GetDelay();
  }
  double delay = 0;
  const NetworkView& view = network.GetView();
  CoverFacts facts(view);
  // Nodes reached before a failure keep their arrivals, the others read "not arrived".
  const auto store = [&] {
    StoreByIndex(view, [&times](Node& node, uint32_t id) { node.SetArrival(times.arrival[id]); });
  };
  try {
    SweepUntilStable(view, [&](uint32_t node) { return ArriveAt(view, facts, node, inverters, times, delay); });
  } catch (const RuntimeException&) {
    store();
    throw;
  }
  store();
  return delay;
}

// Calls visit(arrival) for every output of every node that carries a primary-output name and has
// an arrival other than 0. Whether a name is a primary output is the network's name query, asked
// in linear time: without signals it depends on the output list, or on what no node reads.
template <class Visit>
void ForEachOutputArrival(const Network& network, Visit&& visit) {
  std::unordered_set<std::string> names;
  const bool bySignals = network.HasGeneratedSignals();
  const bool byList = network.GetOutputCount() > 0;
  if (!bySignals && byList) {
    for (uint32_t o = 0; o < network.GetOutputCount(); ++o) names.insert(network.getOName(o));
  } else if (!bySignals) {
    for (const Node& node : network.GetNodes()) {
      for (uint32_t i = 0; i < node.GetInputs(); ++i) names.insert(node.GetPLA().getIName(i));
    }
  }
  const auto isOutput = [&](const std::string& name) {
    if (bySignals) return network.IsPrimaryOutput(name);
    return byList ? names.count(name) > 0 : names.count(name) == 0;
  };
  for (const Node& node : network.GetNodes()) {
    for (uint32_t j = 0; j < node.GetOutputs(); ++j) {
      if (isOutput(node.GetPLA().getOName(j)) && node.GetArrival() != 0) visit(node.GetArrival());
    }
  }
}

}  // namespace

double GetNodeDelay(NodePos node, int32_t model) {
  const PLA& pla = node->GetPLA();
  if (pla.getNumInputs() == 0 || pla.getNumOutputs() == 0) Refuse("zero fan-in");
  return TableDelay(pla.getNumInputs(), pla.getNumTerms(), model);
}

double GetDelay(Network& network, int32_t model) { return PropagateArrivals(network, model, false); }

double GetDelay(Network& network) { return PropagateArrivals(network, 2, true); }

double GetAverageOutputDelay(const Network& network) {
  double sum = 0;
  uint32_t count = 0;
  ForEachOutputArrival(network, [&](double arrival) {
    sum += arrival;
    ++count;
  });
  return sum / count;  // 0/0, a NaN, when no node drives an output
}

double GetMinOutputDelay(const Network& network) {
  double smallest = 3.4028234663852886e+38;  // the largest single-precision value
  ForEachOutputArrival(network, [&](double arrival) { smallest = std::min(smallest, arrival); });
  return smallest;
}

}  // namespace mirewick
