#include "io/detail/blif_hierarchy.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "common/exceptions.h"
#include "pla/pla.h"

namespace mirewick::detail {

namespace {

const char kContext[] = "Network::LoadBlif: ";

using Rename = std::function<std::string(const std::string&)>;

class Flattener {
 public:
  Flattener(Network& target, std::vector<GateUse>* notes, const std::map<std::string, BlifModel>& all,
            const std::string& name, const ResourceLimits& caps)
      : top(target), gates(notes), models(all), fileName(name), limits(caps) {}

  // Checks that the instances end, within the limits, before anything is copied: a few lines can
  // describe exponentially many nodes.
  void Measure(const std::vector<Subckt>& subckts) {
    uint64_t total = 0;
    for (const Subckt& subckt : subckts) {
      total = Saturated(total, Measure(subckt, 0).nodes);
      if (total > limits.maxFlattenedNodes) {
        Fail(subckt, "flattening gives more than " + std::to_string(limits.maxFlattenedNodes) + " nodes");
      }
    }
  }

  // `rename` maps the instantiating model's names to the top's.
  void Instances(const std::vector<Subckt>& subckts, const std::string& path, const Rename& rename) {
    for (const Subckt& subckt : subckts) Instance(subckt, path, rename);
  }

 private:
  [[noreturn]] void Fail(const Subckt& at, const std::string& why) const {
    throw ParseException(kContext + why, fileName, at.line, std::string());
  }

  void Instance(const Subckt& subckt, const std::string& parentPath, const Rename& parentRename) {
    const auto found = models.find(subckt.model);
    // Measured before: a model not in the file is one of yosys's internal cells ($_DFFE_PP_, ...),
    // which it writes as instances of models it does not write, a gate as if written with ".gate".
    if (found == models.end()) return Cell(subckt, parentRename);
    const BlifModel& model = found->second;
    const Network& network = model.network;
    const std::vector<std::string> inputs = network.GetInputNames();
    const std::vector<std::string> outputs = network.GetOutputNames();

    // Each port of the model to the net of the instantiating model it is connected to.
    std::unordered_map<std::string, std::string> connected;
    for (const auto& [formal, actual] : subckt.connections) {
      if (std::find(inputs.begin(), inputs.end(), formal) == inputs.end() &&
          std::find(outputs.begin(), outputs.end(), formal) == outputs.end()) {
        Fail(subckt, "model '" + subckt.model + "' has no port '" + formal + "'");
      }
      if (!connected.emplace(formal, parentRename(actual)).second) {
        Fail(subckt, ".subckt of model '" + subckt.model + "' connects port '" + formal + "' twice");
      }
    }
    const std::string path = parentPath.empty() ? subckt.instance : parentPath + "." + subckt.instance;
    const Rename rename = [&](const std::string& name) -> std::string {
      // The unnamed input of constants stays unnamed.
      if (name.empty()) return name;
      const auto port = connected.find(name);
      return port != connected.end() ? port->second : path + "." + name;
    };

    std::unordered_map<const Node*, const GateUse*> noted;
    if (gates != nullptr) {
      for (const GateUse& gate : model.gates) noted.emplace(&*gate.node, &gate);
    }
    for (const Node& node : network.GetNodes()) {
      PLA pla = node.GetPLA();
      for (uint32_t i = 0; i < pla.getNumInputs(); ++i) pla.setIName(i, rename(pla.getIName(i)));
      for (uint32_t j = 0; j < pla.getNumOutputs(); ++j) pla.setOName(j, rename(pla.getOName(j)));
      const NodePos copy = top.AddNode(Node(std::move(pla)));
      const auto gate = noted.find(&node);
      if (gate != noted.end()) gates->push_back(GateUse{copy, gate->second->line, gate->second->pins});
    }
    Instances(model.subckts, path, rename);
  }

  // A gate node as the reader makes one of ".gate model formal=actual ...".
  void Cell(const Subckt& subckt, const Rename& rename) {
    if (subckt.connections.empty()) Fail(subckt, ".subckt of model '" + subckt.model + "' connects nothing");
    const std::size_t k = subckt.connections.size();
    PLA pla(k == 1 ? 1 : static_cast<uint32_t>(k - 1), 1);
    pla.setName(subckt.model);
    std::vector<std::string> pins;
    for (std::size_t i = 0; i < k; ++i) {
      const std::string net = rename(subckt.connections[i].second);
      if (i + 1 == k) {
        pla.setOName(0, net);
      } else {
        pla.setIName(static_cast<uint32_t>(i), net);
      }
      pins.push_back(subckt.connections[i].first);
    }
    const NodePos node = top.AddNode(Node(std::move(pla)));
    if (gates != nullptr) gates->push_back(GateUse{node, subckt.line, std::move(pins)});
  }

  struct Size {
    uint64_t nodes = 0;
    // The deepest nesting of instances below the model.
    uint32_t height = 0;
  };

  uint64_t Saturated(uint64_t a, uint64_t b) const { return std::min(a + b, limits.maxFlattenedNodes + 1); }

  // The nodes an instance of `subckt` flattens into, and how deep its instances nest; each model
  // is measured once.
  Size Measure(const Subckt& subckt, uint32_t depth) {
    const auto found = models.find(subckt.model);
    if (found == models.end()) {
      if (subckt.model.compare(0, 2, "$_") == 0) return Size{1, 0};
      Fail(subckt, ".subckt of model '" + subckt.model + "', which is not in the file");
    }
    if (std::find(open.begin(), open.end(), subckt.model) != open.end()) {
      Fail(subckt, "model '" + subckt.model + "' instantiates itself");
    }
    const auto known = sizes.find(subckt.model);
    if (depth >= limits.maxHierarchyDepth ||
        (known != sizes.end() && depth + known->second.height >= limits.maxHierarchyDepth)) {
      Fail(subckt, ".subckt nesting deeper than " + std::to_string(limits.maxHierarchyDepth) + " levels");
    }
    if (known != sizes.end()) return known->second;
    open.push_back(subckt.model);
    Size size{found->second.network.GetNodeCount(), 0};
    for (const Subckt& inner : found->second.subckts) {
      const Size part = Measure(inner, depth + 1);
      size.nodes = Saturated(size.nodes, part.nodes);
      size.height = std::max(size.height, part.height + 1);
    }
    open.pop_back();
    sizes.emplace(subckt.model, size);
    return size;
  }

  Network& top;
  std::vector<GateUse>* gates;
  const std::map<std::string, BlifModel>& models;
  const std::string& fileName;
  const ResourceLimits& limits;
  // The models being measured, outermost first.
  std::vector<std::string> open;
  std::unordered_map<std::string, Size> sizes;
};

}  // namespace

void FlattenSubckts(Network& top, std::vector<GateUse>* gates, const std::vector<Subckt>& subckts,
                    const std::map<std::string, BlifModel>& models, const std::string& fileName,
                    const ResourceLimits& limits) {
  Flattener flattener(top, gates, models, fileName, limits);
  flattener.Measure(subckts);
  flattener.Instances(subckts, std::string(), [](const std::string& name) { return name; });
}

}  // namespace mirewick::detail
