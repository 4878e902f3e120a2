// The Boolean network: its files, ports, nodes, signals and analyses. Nodes reach Python as
// copies, so no Python call can change a node behind the network's derived data; edits go through
// the network's own operations, which keep that data current.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/fault.h"
#include "bindings.h"
#include "cube/cube.h"
#include "network/network.h"
#include "network/node.h"
#include "pla/pla.h"

namespace py = pybind11;

namespace mirewick::python {

namespace {

using Release = py::call_guard<py::gil_scoped_release>;

// Simulate's values as the command line prints them: 0, 1, X, and ? for a value not computed.
std::string ValueText(const std::vector<int32_t>& values) {
  // The table is indexed by the value itself, so the order of its characters is the mapping: 0, 1,
  // 2 and 3 give 0, 1, X and ?.
  static constexpr char kChars[] = {'0', '1', 'X', '?'};
  std::string text;
  text.reserve(values.size());
  // The range test must come before the lookup, since a negative value or one above 3 would index
  // outside the table; both become ?. The whole conditional is evaluated before the append, so the
  // values 1, 2, 0, 7 give "1X0?".
  for (int32_t value : values) text += value >= 0 && value <= 3 ? kChars[value] : '?';
  return text;
}

// Turns a Python-side name into the position the extraction calls take. The second half of the
// pair is used only once the first says the name was found; an unknown name surfaces in Python as
// a ValueError.
SignalPos RequireSignal(Network& network, const std::string& name) {
  const auto found = network.FindSignal(name);
  if (!found.first) throw py::value_error("no signal named '" + name + "'");
  return found.second;
}

// The reading node named by its first output, for the cone operations' branch argument.
const Node* BranchNode(Network& network, const std::optional<std::string>& branch) {
  // Without a branch the extraction gets a null pointer, which is different from a branch name
  // that matches nothing: that one raises a ValueError below.
  if (!branch) return nullptr;
  const auto driver = network.FindDriver(*branch);
  if (!driver.first) throw py::value_error("no node drives '" + *branch + "'");
  // This is the address of the node the position refers to, not of a copy, so it must not be kept
  // beyond the call it is made for. The callers below pass it straight on to the extraction.
  return &*driver.second;
}

// The copies follow the network's list order, the same order Levels uses, so entry i of both
// results describes the same node as long as the network is not changed in between.
std::vector<Node> NodeCopies(const Network& network) {
  return std::vector<Node>(network.GetNodes().begin(), network.GetNodes().end());
}

// The levels are computed before any is read. That step needs a non-const network, while the loop
// only reads and goes through the const GetNodes.
std::vector<uint32_t> Levels(Network& network) {
  network.ComputeLevels();
  std::vector<uint32_t> levels;
  levels.reserve(network.GetNodeCount());
  for (const Node& node : static_cast<const Network&>(network).GetNodes()) levels.push_back(node.GetLevel());
  return levels;
}

std::vector<std::string> SignalNames(Network& network) {
  std::vector<std::string> names;
  for (const Signal& signal : network.GetSignals()) names.push_back(signal.GetName());
  return names;
}

// A node is represented by its first output alone, so one with several outputs still appears once,
// under that name.
std::vector<std::string> TopologicalOrder(Network& network) {
  std::vector<std::string> names;
  for (const NodePos& node : network.GetTopologicalOrder()) names.push_back(node->GetPLA().getOName(0));
  return names;
}

// Unlike BranchNode, a signal without a driver is an ordinary answer here: the empty optional
// becomes None. Otherwise the node is copied into the result, so Python holds no reference into
// the network.
std::optional<Node> Driver(Network& network, const std::string& signal) {
  const auto driver = network.FindDriver(signal);
  if (!driver.first) return std::nullopt;
  return *driver.second;
}

void BindFault(py::module_& module) {
  py::class_<Fault>(module, "Fault",
                    "A single stuck-at fault: the signal, the branch (the reading node's first output "
                    "name; empty for the stem) and the stuck value.")
      .def(py::init([](std::string signal, bool stuckAt, std::string branch) {
             // The braces fill the fields in the order signal, branch, stuckAt, while Python
             // passes signal, stuck_at, branch. Fault("a", True) therefore becomes {"a", "",
             // true}; a change to the field order must be matched here.
             return Fault{std::move(signal), std::move(branch), stuckAt};
           }),
           py::arg("signal"), py::arg("stuck_at"), py::arg("branch") = "")
      .def_readwrite("signal", &Fault::signal)
      .def_readwrite("branch", &Fault::branch)
      .def_readwrite("stuckAt", &Fault::stuckAt)
      .def("__repr__", [](const Fault& fault) {
        // Signal a stuck at 1 on branch g prints as "<mirewick.Fault a@g=1>"; with an empty branch
        // the @ part is left out, as in "<mirewick.Fault a=0>".
        return "<mirewick.Fault " + fault.signal + (fault.branch.empty() ? "" : "@" + fault.branch) + "=" +
               (fault.stuckAt ? "1" : "0") + ">";
      });
}

void BindNode(py::module_& module) {
  // No constructor is bound, so Python obtains a Node only from calls such as GetNodes and
  // FindDriver. The names and the cover are likewise handed out by value.
  py::class_<Node>(module, "Node", "A copy of one node of a network: its ports and its cover.")
      .def("GetInputs", &Node::GetInputs)
      .def("GetOutputs", &Node::GetOutputs)
      .def("IsDFF", &Node::IsDFF)
      .def("IsConstant", &Node::IsConstant)
      .def_property_readonly("inputs", [](const Node& node) { return node.GetPLA().getINames(); })
      .def_property_readonly("outputs", [](const Node& node) { return node.GetPLA().getONames(); })
      .def("GetPLA", [](const Node& node) { return node.GetPLA(); }, "A copy of the node's cover.")
      .def("__repr__", [](const Node& node) {
        const PLA& pla = node.GetPLA();
        // A cover without outputs has no name 0 to ask for, so the count is tested first and the
        // name stays empty. A two-input node driving f prints as "<mirewick.Node f, 2 inputs>".
        return "<mirewick.Node " + (pla.getNumOutputs() ? pla.getOName(0) : std::string()) + ", " +
               std::to_string(pla.getNumInputs()) + " inputs>";
      });
}

}  // namespace

void BindNetwork(py::module_& module) {
  // Fault and Node are registered before the class whose methods mention them, so that pybind11
  // can write their Python names into the signatures it generates. Below, Release() drops the
  // interpreter lock only around the C++ call, after the arguments are converted; a lambda given
  // it must touch no Python object.
  BindFault(module);
  BindNode(module);
  py::class_<Network>(module, "Network", "A Boolean network of nodes with two-level covers.")
      .def(py::init<>())
      .def(py::init<const PLA&>(), py::arg("cover"))
      .def("LoadBlif", py::overload_cast<const std::string&>(&Network::LoadBlif), py::arg("path"), Release())
      .def("LoadBench", [](Network& n, const std::string& path) { n.LoadBench(path); }, py::arg("path"),
           Release())
      .def("LoadAAG", py::overload_cast<const std::string&>(&Network::LoadAAG), py::arg("path"), Release())
      .def("LoadEsop", py::overload_cast<const std::string&>(&Network::LoadEsop), py::arg("path"), Release())
      .def("SaveBlif", py::overload_cast<const std::string&>(&Network::SaveBlif, py::const_), py::arg("path"),
           Release())
      .def("SaveMBlif", py::overload_cast<const std::string&>(&Network::SaveMBlif, py::const_),
           py::arg("path"), Release())
      .def("SaveBench", [](Network& n, const std::string& path) { n.SaveBench(path); }, py::arg("path"),
           Release())
      .def("SaveDOT", py::overload_cast<const std::string&, bool, bool>(&Network::SaveDOT), py::arg("path"),
           py::arg("edge_labels") = false, py::arg("node_functions") = false, Release())
      .def("SaveVHDL", py::overload_cast<const std::string&>(&Network::SaveVHDL, py::const_),
           py::arg("path"), Release())
      .def("GetName", &Network::GetName)
      .def("SetName", &Network::SetName, py::arg("name"))
      .def("GetInputNames", &Network::GetInputNames)
      .def("GetOutputNames", &Network::GetOutputNames)
      .def("GetInputCount", &Network::GetInputCount)
      .def("GetOutputCount", &Network::GetOutputCount)
      .def("GetNodeCount", &Network::GetNodeCount)
      .def("GetLatchCount", &Network::GetLatchCount)
      .def("GetTermCount", &Network::GetTermCount)
      .def("GetLiteralCount", &Network::GetLiteralCount)
      .def("GetNodes", &NodeCopies, "Copies of the nodes, in list order.")
      .def("GetSignals", &SignalNames, "The names of the signals.")
      .def("FindDriver", &Driver, py::arg("signal"), "A copy of the node driving the signal, or None.")
      .def("IsPrimaryInput", &Network::IsPrimaryInput, py::arg("signal"))
      .def("IsPrimaryOutput", &Network::IsPrimaryOutput, py::arg("signal"))
      .def("GetMissingSignals", &Network::GetMissingSignals)
      .def("Check", &Network::Check)
      .def("GetMaxLevel", &Network::GetMaxLevel, Release())
      .def("GetLevels", &Levels, "The level of every node, in list order.")
      .def("GetTopologicalOrder", &TopologicalOrder, "The nodes' first output names in topological order.")
      .def("GetDelay", py::overload_cast<int32_t>(&Network::GetDelay), py::arg("model"), Release())
      .def("GetComponents", &Network::GetComponents, Release())
      .def("ExtractCones",
           [](Network& n, const std::string& signal, const std::optional<std::string>& branch) {
             // Both names are resolved before the extraction starts, so an unknown one raises
             // without running it. C++ does not fix which argument is evaluated first, so with two
             // unknown names either error may be the one reported.
             return n.ExtractCones(RequireSignal(n, signal), BranchNode(n, branch));
           },
           py::arg("signal"), py::arg("branch") = py::none())
      .def("ExtractFanoutCone",
           [](Network& n, const std::string& signal, const std::optional<std::string>& branch) {
             return n.ExtractFanoutCone(RequireSignal(n, signal), BranchNode(n, branch));
           },
           py::arg("signal"), py::arg("branch") = py::none())
      .def("ExtractTFI", [](Network& n, const std::string& signal) { return n.ExtractTFI(RequireSignal(n, signal)); },
           py::arg("signal"))
      .def("Simulate",
           [](Network& n, const std::string& vector, const Fault* fault, bool allSignals) {
             // The length is checked before any character: "01" for a network of three inputs
             // raises "vector: 2 values for 3 inputs".
             if (vector.size() != n.GetInputCount()) {
               throw py::value_error("vector: " + std::to_string(vector.size()) + " values for " +
                                     std::to_string(n.GetInputCount()) + " inputs");
             }
             // The caller's text is const, so the unknowns are rewritten in a copy.
             std::string literals = vector;
             for (char& c : literals) {
               // Both spellings of X turn into - before the test on the next line, which then
               // needs to accept just three characters: "1xX0" becomes "1--0", while a 2 raises a
               // ValueError.
               if (c == 'x' || c == 'X') c = '-';
               if (c != '0' && c != '1' && c != '-') throw py::value_error("vector: bad value '" + std::string(1, c) + "'");
             }
             // None for the fault arrives as a null pointer and is passed on as such. The text has
             // one character per value Simulate returns, in the same order.
             return ValueText(n.Simulate(Cube(literals), fault, allSignals));
           },
           py::arg("vector"), py::arg("fault") = nullptr, py::arg("all_signals") = false,
           "Three-valued simulation of one vector of 0, 1 and - (unknown); the outputs as 0, 1, X.")
      .def("MatchConnectivity", &Network::MatchConnectivity, py::arg("other"))
      .def("__eq__", [](Network& a, const Network& b) { return a == b; })
      .def("__repr__", [](const Network& n) {
        return "<mirewick.Network '" + n.GetName() + "': " + std::to_string(n.GetInputCount()) + " inputs, " +
               std::to_string(n.GetOutputCount()) + " outputs, " + std::to_string(n.GetNodeCount()) + " nodes>";
      });
}

}  // namespace mirewick::python
