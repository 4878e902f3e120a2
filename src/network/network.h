// A multi-level Boolean network: nodes that refer to each other by name, the primary port names,
// and the connectivity (signals, their name index, a node index) derived from them on demand.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mirewick/common/list_view.h"
#include "mirewick/common/resource_limits.h"
#include "mirewick/network/bench_style.h"
#include "mirewick/network/network_view.h"
#include "mirewick/network/node.h"
#include "mirewick/network/signal.h"
#include "mirewick/network/signal_hash.h"

namespace mirewick {

class Blif;
class PLA;
class SoPLA;
class Cube;
struct Fault;
struct GateUse;

/// A multi-level Boolean network: a list of nodes (each a cover) connected by equal names, with
/// primary input and output names. Signals, the name index, the node index, levels and the
/// topological order are derived on demand and dropped by the edits that change what they describe.
/// Node and signal positions (NodePos, SignalPos) stay valid until that element is deleted.
class Network {
 public:
  Network() = default;
  /// One node holding a copy of the cover; the ports are the cover's input and output names.
  explicit Network(const PLA& pla);
  Network(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs);
  /// A network without nodes that has the other network's name and port names.
  static Network FromHeader(const Network& other);

  /// Copies rebuild their derived data over their own nodes and signals.
  Network(const Network& other);
  Network(Network&& other) noexcept;
  Network& operator=(const Network& other);
  Network& operator=(Network&& other) noexcept;
  ~Network() = default;

  /// Empties the ports, nodes and all derived data; keeps the name and the level state
  /// (AreLevelsValid() answers as before, although there is nothing left to level).
  void Clear();

  // ---- Names and counts
  const std::string& GetName() const { return name; }
  void SetName(const std::string& text) { name = text; }
  std::vector<std::string> GetInputNames() const { return inputs; }
  std::vector<std::string> GetOutputNames() const { return outputs; }
  uint32_t GetInputCount() const { return static_cast<uint32_t>(inputs.size()); }
  uint32_t GetOutputCount() const { return static_cast<uint32_t>(outputs.size()); }
  uint32_t GetNodeCount() const { return static_cast<uint32_t>(nodes.size()); }
  /// The nodes in list order, for walking and for editing each node. Nodes are added and removed
  /// only with AddNode and DeleteNode, which keep the signals and the node index current. Renaming
  /// a node's ports or changing their number through Node::GetPLA() is not seen by generated
  /// signals: call ClearSignals() afterwards (RenameSignal, ReconnectInput and ReconnectOutput keep
  /// them current).
  ListView<Node> GetNodes() { return ListView<Node>(nodes); }
  const std::list<Node>& GetNodes() const { return nodes; }

  std::string getIName(uint32_t i) const;
  std::string getOName(uint32_t i) const;
  void setIName(uint32_t i, const std::string& text);
  void setOName(uint32_t i, const std::string& text);
  void AddInput(const std::string& text);
  void AddOutput(const std::string& text);
  /// Position of the first equal name, or the number of names when there is none.
  uint32_t GetInputIndex(const std::string& text) const;
  uint32_t GetOutputIndex(const std::string& text) const;

  // ---- Nodes
  /// Appends a node and returns its position. Generated signals and a built node index are
  /// extended with it; the levels become invalid and the topological order is dropped.
  NodePos AddNode(const Node& node);
  NodePos AddNode(Node&& node);
  void BuildNodeIndex();
  uint32_t GetNodeIndex(NodePos node);
  NodePos GetNodeByIndex(uint32_t i);
  void SetMarks(int32_t value);

  // ---- Measures
  uint32_t GetLatchCount() const;
  uint32_t GetTermCount() const;
  uint32_t GetLiteralCount() const;
  uint32_t GetGateInputCount() const;

  // ---- Signals (generated on first use)
  /// The signals, generated first if there are none. Signals are removed only with DeleteSignal,
  /// DeleteNode or ClearSignals, which keep the name index current; editing a signal's fan-out list
  /// by hand is not checked by anything but Check().
  ListView<Signal> GetSignals();
  /// (true, signal) for a name that has a signal, (false, end) otherwise; generates the signals first.
  std::pair<bool, SignalPos> FindSignal(const std::string& text);
  /// Finds the signal of a name, or appends one, without generating the others.
  SignalPos FindOrAddSignal(const std::string& text);
  void ClearSignals();

  /// Builds one signal per name with its driver and fan-outs, and the name index, from the ports and
  /// the nodes. Called on demand by every operation that needs connectivity.
  /// @throws RuntimeException when two node outputs drive the same name.
  void GenerateSignals();
  void GenerateSignals(NodePos node);
  bool DeleteSignal(const std::string& text);
  /// Node input and primary output names that have no signal although they should.
  std::vector<std::string> GetMissingSignals();

  /// Name queries: answered from the signals when they exist, from the lists and nodes otherwise.
  bool IsPrimaryInput(const std::string& text) const;
  bool IsPrimaryOutput(const std::string& text) const;
  bool IsConstant(const std::string& text) const;
  bool IsLatchOutput(const std::string& text) const;
  bool HasSignal(const std::string& text) const;

  /// State of the derived data, for callers that must not trigger a rebuild.
  bool HasGeneratedSignals() const { return !signals.empty(); }
  bool HasNodeIndex() const { return !nodeIndex.empty(); }
  bool AreLevelsValid() const { return levelsValid; }
  const SignalHash& GetSignalIndex() const { return signalIndex; }

  // ---- Structural editing
  /// Removes the node, the signals of its outputs and its fan-out entries; returns the position of
  /// the node that followed it. Positions of other nodes stay valid; the node index, the levels
  /// and the order are dropped.
  NodePos DeleteNode(NodePos node);
  void DeleteInput(uint32_t i);
  void DeleteOutput(uint32_t i);
  /// Drops inputs nobody reads and outputs nobody drives.
  void DeleteVoidPorts();
  /// Redefines the ports from the connectivity: undriven signals become inputs, unread ones outputs.
  void RebuildPorts();
  void RenameSignal(const std::string& oldName, const std::string& newName);
  void ReconnectInput(NodePos node, uint32_t i, const std::string& text);
  void ReconnectOutput(NodePos node, uint32_t j, const std::string& text);

  // ---- Traversal (network_traversal.cpp); both generate the signals if there are none
  /// The node whose output carries the name: (true, node), or (false, end of the node list) for a
  /// name no node drives (a primary input, the unnamed input of constants, an unknown name).
  std::pair<bool, NodePos> FindDriver(const std::string& text);
  /// The nodes driving the node's inputs, each once, in the order of the inputs that first read
  /// them. Inputs that no node drives add nothing: a constant has no fan-in nodes.
  std::vector<NodePos> GetFaninNodes(NodePos node);

  // ---- Consistency
  /// Verifies the derived data against the nodes and ports: every signal is indexed once and
  /// belongs to this network; drivers and fan-outs are nodes of this network whose port of that
  /// number carries the signal's name; every node port that has a signal is recorded in it; no two
  /// node outputs share a name; ports that have signals are flagged; the node index lists the
  /// nodes in order; a built topological order holds every node once; every node's cover passes
  /// PLA::Check(). Names that have no signal at all (after DeleteNode, say) are allowed:
  /// GetMissingSignals() lists them. Linear in the network's size.
  /// @throws RuntimeException naming the first broken invariant; returns normally on a sound network.
  void Check() const;

  // ---- Files (src/io). The stream forms read or write an open stream; fileName is used in messages.
  /// Replaces the contents by the first model of a BLIF file: one node per ".names", ".gate" and
  /// ".latch". Derived data is left empty and the levels invalid. What was read before a parse
  /// error stays in the network.
  /// @throws IOException when the file cannot be opened.
  /// @throws ParseException (an IOException) naming the file, line and text of a parse error.
  /// The stream form appends every ".gate" line to `gates` when it is given (library_gates.h).
  /// Hierarchies as yosys and berkeley-abc write them are flattened: when the first model has
  /// ".subckt model formal=actual ..." lines, the models after it are read too and every instance
  /// becomes copies of its model's nodes, whose names other than the connected ports are prefixed
  /// with the instance's path ("u1.n"; an instance is named by the ".cname" after its line, else
  /// "model_k" for the k-th instance of its model). ".conn a b" is a buffer from a to b; ".cname",
  /// ".attr" and ".param" lines are skipped. A model that is not in the file, a port it lacks, a
  /// model that instantiates itself and hierarchies past `limits` (maxHierarchyDepth,
  /// maxFlattenedNodes) are ParseExceptions at the ".subckt" line.
  void LoadBlif(const std::string& fileName);
  void LoadBlif(std::istream& in, const std::string& fileName);
  void LoadBlif(std::istream& in, const std::string& fileName, std::vector<GateUse>* gates,
                const ResourceLimits& limits = ResourceLimits());
  /// Replaces the contents by a BENCH file, one node per gate line built from its type word.
  /// Gate words are expanded within `limits` (XOR, XNOR and LUT_0X widths).
  /// The stream form appends every gate of an unknown type word to `gates` when it is given.
  /// @throws IOException, ParseException as LoadBlif; RuntimeException for a word too wide for `limits`.
  void LoadBench(const std::string& fileName, const ResourceLimits& limits = ResourceLimits());
  void LoadBench(std::istream& in, const std::string& fileName,
                 const ResourceLimits& limits = ResourceLimits());
  void LoadBench(std::istream& in, const std::string& fileName, const ResourceLimits& limits,
                 std::vector<GateUse>* gates);
  /// Writes a BENCH file. Not const: each node's cover stores the gate name it was recognised as.
  /// The style picks the gate words (network/bench_style.h); Plain is the format's own.
  /// @throws IOException for a cover that is no known gate (after the lines before it were
  /// written), and when the file cannot be created or written.
  void SaveBench(const std::string& fileName, BenchStyle style = BenchStyle::Plain);
  void SaveBench(std::ostream& out, BenchStyle style = BenchStyle::Plain);

  // ---- BLIF and multi-output BLIF writers (src/io: blif_writer.cpp, mblif_writer.cpp)
  /// A complete BLIF file; every node must have one output.
  /// @throws IOException when the file cannot be created or written, or a node has several outputs.
  void SaveBlif(const std::string& fileName) const;
  /// The ".model", ".inputs" and ".outputs" lines.
  void SaveBlifHeader(std::ostream& out) const;
  /// The node lines only.
  void SaveBlif(std::ostream& out) const;
  /// Writes the networks of a large design one after the other into one file: the call that opens
  /// the stream writes the header, every call writes its nodes and then deletes them, and the call
  /// with `finish` set ends and closes the file.
  void SaveBlif(const std::string& fileName, std::ofstream& out, bool finish);
  /// Every node with all its input and output names, so that multi-output nodes survive.
  /// @throws IOException when the file cannot be created or written.
  void SaveMBlif(const std::string& fileName) const;
  void SaveMBlif(std::ostream& out) const;

  // ---- Exchange formats of src/io: ASCII AIGER, ESOP-typed PLA, Graphviz DOT, VHDL.
  /// Replaces the contents by an ASCII AIGER file: one node per AND gate and latch, plus a constant
  /// node when literal 0 or 1 is used and buffer or inverter nodes for outputs that need them.
  /// @throws IOException, ParseException as LoadBlif.
  void LoadAAG(const std::string& fileName);
  void LoadAAG(std::istream& in, const std::string& fileName);
  /// The same from a binary AIGER file ("aig"): the same nodes, names and order as LoadAAG gives
  /// for the ASCII form of the file. Both readers also take AIGER 1.9: a latch's initial value
  /// (0, 1, or the latch itself for any start state) is kept on its node (Zero when the file
  /// gives none, DontCare for "itself"), and the bad-state, invariant-constraint, justice and
  /// fairness sections become extra outputs after the file's own, named "bad<k>",
  /// "constraint<k>", "justice<k>_<m>" (member m of property k) and "fairness<k>", each through a
  /// buffer or inverter node; symbol entries "b<k>", "c<k>", "j<k>" and "f<k>" rename them.
  /// An output or property that the symbol table names like the input or latch it lists (as
  /// writers name a latch after the output it drives) is that signal, without a buffer; one named
  /// like another signal would give the name a second driver and is refused ("two signals are
  /// named q"). Entries that give two of the file's own variables one name rename as RenameSignal.
  /// The binary reader refuses a header whose counts do not add up (M = I + L + A) or that
  /// declares more inputs than `limits.aigerInputsPerByte` times the file's size.
  /// @throws IOException, ParseException as LoadBlif; a parse error in the gate section names the
  /// gate and the byte offset in the file.
  void LoadAIG(const std::string& fileName, const ResourceLimits& limits = ResourceLimits());
  void LoadAIG(std::istream& in, const std::string& fileName,
               const ResourceLimits& limits = ResourceLimits());
  /// An exclusive sum of products (PLA file of type esop) as AND nodes t_<k> and XOR chains.
  /// @throws IOException, ParseException as LoadBlif.
  void LoadEsop(const std::string& fileName);
  void LoadEsop(std::istream& in, const std::string& fileName);
  /// A Graphviz digraph of the structure; edges may carry signal names, nodes their cover. Builds
  /// the node index and the signals when they are missing.
  /// @throws IOException when the file cannot be created or written.
  void SaveDOT(const std::string& fileName, bool edgeLabels, bool nodeFunctions);
  void SaveDOT(std::ostream& out, bool edgeLabels, bool nodeFunctions);
  /// One VHDL design (entity, architecture, a D flip-flop entity when there are latches). A
  /// flip-flop whose initial value is 0 or 1 is an instance of a second entity, DFF_INIT, whose
  /// output starts at its generic INIT (`DFF0: DFF_INIT generic map ('1') port map (...)`); the
  /// name is reserved beside DFF. Every name is checked before anything is written, so a refused
  /// network leaves no file behind.
  /// @throws IOException for a name VHDL cannot carry, and when the file cannot be created or written.
  void SaveVHDL(const std::string& fileName) const;
  void SaveVHDL(std::ostream& out) const;
  /// One structural Verilog module: the primary ports, a wire per other node output, one assign
  /// per node output (its cover as a sum of products, or the complement of one for an OFF-set
  /// cover), and a register per flip-flop, loaded from its input (or the input's inversion) on
  /// the rising edge of an added clock input "clk" (another name where that one is taken), and
  /// declared with its initial value when that is 0 or 1. Names that are no simple Verilog
  /// identifiers (or are Verilog words) are written as escaped identifiers. A network without a
  /// name is the module "top".
  /// @throws IOException for a name with white space (no Verilog identifier can hold it), a
  /// port listed twice (also as input and output), and when the file cannot be created or written.
  void SaveVerilog(const std::string& fileName) const;
  void SaveVerilog(std::ostream& out) const;

  // ---- The compiled view and the node order (network_view.cpp)
  /// The connectivity as dense ids and flat arrays (network/network_view.h), for the analyses and
  /// the engines. Built in linear time on first use (generating the signals and the node index if
  /// needed) and dropped by every edit of the ports, nodes or signals, so the reference is valid
  /// until the next edit.
  /// @throws RuntimeException when two node outputs drive the same name.
  const NetworkView& GetView();
  /// Every node of the list once, each after the nodes that drive its inputs, so that one walk
  /// sees every driver before its readers. Flip-flop outputs are state, not combinational drivers:
  /// a node may come before the flip-flop it reads. Nodes on a combinational loop, and nodes fed
  /// from one, cannot follow all their drivers; they come last, in list order. The view's order,
  /// as node positions; valid until the next edit.
  const std::vector<NodePos>& GetTopologicalOrder();

  // ---- Comparison (network_compare.cpp). Both pair the nodes from the primary inputs forward,
  // renaming the other network's internal signals on a private copy: `other` is never changed.
  // This network's signals are generated when missing and its node marks are overwritten, which
  // is why neither is const.
  /// Equal when every node reached from the inputs has a partner with an equal single-output cover.
  bool operator==(const Network& other);
  /// Matches when every reached node has a partner that reads at least the signals it reads.
  bool MatchConnectivity(const Network& other);

  // ---- Node merging, splitting and conversions (network_merge.cpp, network_convert.cpp; the
  // netlist conversions in src/netlist/network_netlist.cpp).
  // Merging, splitting and appending leave every derived structure empty, to be rebuilt on demand.
  // One node computing both nodes' outputs replaces the two; returns its position.
  NodePos MergeNodes(NodePos a, NodePos b);
  /// Replaces every node with several outputs by one single-output node per output.
  void SplitMultiOutputNodes();
  /// Moves every node of `other` to the end of this network; `other` keeps its ports only.
  void AppendNodes(Network& other);
  /// The clauses of every node's relation between its inputs and outputs, as one cover; null for a
  /// network without nodes. Each node's complement is held to `limits.maxComplementCubes` cubes.
  std::unique_ptr<SoPLA> ToCNF(const ResourceLimits& limits = ResourceLimits()) const;
  /// A gate-level netlist with one gate per node output, each listing the ON-set rows of covers of
  /// type f and the OFF-set rows of the others; it has this network's name and ports.
  std::unique_ptr<Blif> ToBlif() const;
  /// The same with ON-set (positive) or OFF-set rows for every node, and without the name.
  std::unique_ptr<Blif> ToBlif(bool positive) const;
  /// One node per gate of the netlist, in its order, with its name and ports.
  explicit Network(const Blif& netlist);

  // ---- The analyses. Each member forwards to the free function of the same name in src/analysis,
  // which says what it does: decomplement.h, levels.h, simulation.h, delay.h and cones.h.
  void Decomplement(const ResourceLimits& limits = ResourceLimits());
  void ComputeLevels();
  uint32_t GetMaxLevel();
  uint32_t GetLevel(NodePos node);
  std::vector<std::string> GetInternalSignalNames();
  std::vector<int32_t> Simulate(const Cube& input, const Fault* fault = nullptr,
                                bool allSignals = false);
  double GetNodeDelay(NodePos node, int32_t model) const;
  double GetDelay(int32_t model);
  double GetDelay();
  double GetAverageOutputDelay() const;
  double GetMinOutputDelay() const;
  uint32_t GetComponents();
  /// The component number of every node, by node index, as of the last GetComponents().
  const std::vector<uint32_t>& GetComponentNumbers() const { return componentOf; }
  std::unique_ptr<Network> ExtractCones(SignalPos signal, const Node* branch = nullptr);
  std::unique_ptr<Network> ExtractFanoutCone(SignalPos signal, const Node* branch = nullptr);
  std::unique_ptr<Network> ExtractTFI(SignalPos signal);

 private:
  friend class NetworkView;
  friend class AnalysisRecord;
  // A fan-out list handed out for editing drops the view.
  friend class Signal;

  // The pairing behind operator== (equalCovers) and MatchConnectivity.
  bool PairNodes(const Network& other, bool equalCovers);
  // FindOrAddSignal for a name seen through a view: one search of the index, no copy of the name
  // unless a signal is made for it.
  SignalPos SignalOf(std::string_view text);
  // The signal of `from` (if any) takes the name `to`, in the list and in the index.
  void RenameSignalEntry(const std::string& from, const std::string& to);
  // Empties what describes the node list (signals, node index, components, levels and node order)
  // after nodes were merged, split or moved away.
  void InvalidateStructure();

  // Copies everything; the derived data is rebuilt over this network's own nodes and signals.
  void CopyFrom(const Network& other);
  void Swap(Network& other) noexcept;
  // Points every signal back at this network (after the signal list changed owner).
  void AdoptSignals();
  // Steps of GenerateSignals: the node's outputs drive their signals (one fails with "Multiple net
  // drivers" when another node drives it already); the noted readers of the nodes before `end`,
  // one entry per input in node order, are added to their signals' fan-outs.
  void SetDrivers(NodePos node);
  void AddFanouts(const std::vector<Signal*>& readers, NodePos end);
  // The signal of a name in the present signal list, without generating anything.
  std::pair<bool, SignalPos> LookupSignal(const std::string& text);
  // The node's place in the node list, from 0; linear, for failure reports.
  std::size_t NodeNumber(NodePos node) const;
  // First node (in list order) whose first output carries the name.
  const Node* FindFirstOutputNode(const std::string& text) const;
  // What every loader does first: Clear(), and the levels no longer describe the network (also when
  // the load fails part-way).
  void ClearForLoad();
  // The one place where the levels stop describing the network: called by every edit that adds,
  // removes or moves nodes. It drops the view too.
  void InvalidateLevels();
  // The one place where the compiled view (and the node order taken from it) is dropped: called by
  // every edit of the ports, the nodes or the signals, including those that keep the levels.
  void DropView();

  std::string name;
  std::list<Node> nodes;
  std::vector<std::string> inputs;
  std::vector<std::string> outputs;
  std::list<Signal> signals;
  SignalHash signalIndex;
  std::vector<NodePos> nodeIndex;
  std::vector<uint32_t> componentOf;
  bool levelsValid = false;
  uint32_t maxLevel = 0;
  std::vector<NodePos> topologicalOrder;
  std::unique_ptr<NetworkView> compiled;
};

}  // namespace mirewick
