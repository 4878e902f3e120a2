// Gate-level netlist: a named model with ordered primary inputs and outputs and a list of gates.
//
// Every gate is a single-output cover that names its own inputs and output; gates connect by equal
// names, as network nodes do, but the netlist keeps no signal table. A gate is a logic cover (cubes
// and a phase), a library gate known only by its type word (no cubes), or a flip-flop (`isDFF`).
#pragma once

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "mirewick/common/resource_limits.h"
#include "mirewick/netlist/netlist_view.h"
#include "mirewick/sopla/sopla.h"

namespace mirewick {

using GatePos = std::list<SoPLA>::iterator;

/// A gate-level netlist: a named model with ordered primary inputs and outputs and a list of
/// single-output gates (SoPLA) connected by equal names. Gate positions (GatePos) stay valid while
/// other gates are added or removed.
class Blif {
 public:
  Blif() = default;
  Blif(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs);
  Blif(const Blif& other);
  Blif& operator=(const Blif& other);
  /// The gates move with their positions (and the compiled view with them): a position into
  /// `other` now points into this netlist.
  Blif(Blif&& other) = default;
  Blif& operator=(Blif&& other) = default;
  ~Blif() = default;
  /// A netlist without gates with the name and ports of `other`.
  static Blif FromHeader(const Blif& other);

  /// Empties the ports and the gates; the name stays.
  void Clear();
  void SetName(const std::string& text) { name = text; }
  const std::string& GetName() const { return name; }

  void AddInput(const std::string& text);
  void AddOutput(const std::string& text);
  /// Appends a copy of `gate`.
  void AddGate(const SoPLA& gate);
  void AddGate(SoPLA&& gate);
  /// Appends a copy of every gate of `other`, in its order.
  void AddGates(const Blif& other);

  const std::string& getIName(uint32_t i) const;
  const std::string& getOName(uint32_t i) const;
  const std::vector<std::string>& GetInputs() const { return inputs; }
  const std::vector<std::string>& GetOutputs() const { return outputs; }
  uint32_t GetInputCount() const { return static_cast<uint32_t>(inputs.size()); }
  uint32_t GetOutputCount() const { return static_cast<uint32_t>(outputs.size()); }
  uint32_t GetGateCount() const { return static_cast<uint32_t>(gates.size()); }

  /// The gates in list order. Positions stay valid while other gates come and go.
  GatePos begin() { return gates.begin(); }
  GatePos end() { return gates.end(); }
  std::list<SoPLA>::const_iterator begin() const { return gates.begin(); }
  std::list<SoPLA>::const_iterator end() const { return gates.end(); }
  const std::list<SoPLA>& GetGates() const { return gates; }

  /// The first gate whose output is called `text`, or end().
  GatePos FindGate(const std::string& text);
  std::list<SoPLA>::const_iterator FindGate(const std::string& text) const;
  /// Whether the gate's output is a primary output.
  bool IsOutput(GatePos gate) const;

  /// Equal port counts and gate counts, and every gate has an equal partner: the first gate of
  /// `other` with the same output name.
  bool operator==(const Blif& other) const;
  bool operator!=(const Blif& other) const { return !(*this == other); }
  /// Gates without an equal partner in `other`, plus the gates `other` has in surplus; -1 when
  /// the port counts differ.
  int32_t CountDifferences(const Blif& other) const;

  // Measures over all gates.

  /// Sum of the gate sizes; a gate whose size was never set fails.
  uint32_t GetSize() const;
  uint32_t GetLiteralCount() const;
  uint32_t GetCost() const;
  uint32_t GetTermCount() const;
  uint32_t GetNonTrivialCount() const;
  /// Number of gate inputs called `text` (a gate reading it twice counts twice).
  uint32_t GetFanoutCount(const std::string& text) const;
  /// Over the same gate inputs, the sum of the reading gates' logical efforts, each truncated.
  uint32_t GetLoad(const std::string& text) const;

  // Files (src/io: netlist_blif_io.cpp, netlist_bench_io.cpp). Every `.names` block, `.gate` line,
  // `.latch` line or BENCH gate becomes one gate. A reader clears the netlist first and, when it
  // fails, leaves what it read before; a writer that fails leaves what it wrote before. The stream
  // forms do the work; `fileName` only names the source in messages.

  /// Replaces the contents by the first model of a BLIF file.
  /// @throws IOException when the file cannot be opened.
  /// @throws ParseException (an IOException) naming the file, line and text of a parse error.
  void LoadBlif(const std::string& fileName);
  void LoadBlif(std::istream& in, const std::string& fileName);
  /// Writes the netlist as BLIF: covers as ".names", library gates as ".gate", flip-flops as ".latch".
  /// @throws RuntimeException for an empty cover or a cover with an unnamed port;
  /// IOException when the file cannot be created or written.
  void SaveBlif(const std::string& fileName) const;
  void SaveBlif(std::ostream& out) const;
  /// `limits` bound what a gate type word may build, as for the network's BENCH reader.
  void LoadBench(const std::string& fileName, const ResourceLimits& limits = ResourceLimits());
  void LoadBench(std::istream& in, const std::string& fileName,
                 const ResourceLimits& limits = ResourceLimits());
  /// Writes the netlist as BENCH, each gate under its type word. The netlist is not changed.
  /// @throws IOException for a gate without output name, type word or input names, and when the
  /// file cannot be created or written.
  void SaveBench(const std::string& fileName) const;
  void SaveBench(std::ostream& out) const;

  // Levels, depth and delay (netlist_levels.cpp, netlist_effort.cpp). Each labels the gates by
  // relaxation from the gates that read a primary input: a gate reads another when one of its
  // inputs is named like the other's output. The labels stay in the gates' net* members. A loop
  // of gates that the labels reach and would raise forever fails with a RuntimeException naming a
  // gate on it (see detail/gate_labels.h).

  /// The gates' connections compiled into integer arrays (netlist_view.h), built on first use and
  /// shared by the analyses until the netlist changes: every member that adds or removes ports or
  /// gates drops it, and a gate whose ports changed through a position (a rename, another input
  /// count) is seen by its ports stamp at the next call.
  const NetlistView& GetView();

  /// Level of every gate (netLevel, 0 when unreached); `skipSingle` leaves gates with fewer than
  /// two inputs at their start. The largest level, at least 1.
  uint32_t GetLevels(bool skipSingle);
  /// Levels again (netLevel2), raising only gates that the last GetLevels or GetDepth reached.
  uint32_t GetReachedLevels();
  /// Depth of one gate built from gates of at most k inputs (k = 0: two-level); `skipTrivial`
  /// makes constants, buffers and inverters free.
  uint32_t GetGateDepth(GatePos gate, uint32_t k, bool skipTrivial) const;
  /// Depth of every gate (netLevel, all ones when unreached); the largest, 0 when none is reached.
  uint32_t GetDepth(uint32_t k, bool skipTrivial);
  /// Arrival time of every gate (netArrival) from the gate delays; the largest, 0 when none.
  double GetDelay(bool skipSingle);
  /// Logical-effort estimate of every gate: stages, load, parasitic delay and stage delay.
  void AnnotateEffort();

  /// Structural self-check: every gate's cubes and input names agree with its input count.
  /// Throws a RuntimeException naming the first gate that breaks this.
  void Check() const;

 private:
  std::string name;
  std::vector<std::string> inputs;
  std::vector<std::string> outputs;
  // The gates' addresses in list order, for the analyses: stepping along a list of hundreds of
  // thousands of gates waits for memory at every step, while a sequence of addresses lets them
  // fetch many gates at once. Gates are only ever appended, or cleared all together. A deque grows
  // without moving: a vector's regrowth frees blocks of megabytes while a file is read, and the
  // allocator answers by handing the netlist's memory back to the system, to fetch it again page by
  // page on the next load.
  std::deque<SoPLA*> gateOrder;
  std::list<SoPLA> gates;
  std::unique_ptr<NetlistView> compiled;

  // Appends the last gate of the list to gateOrder, or takes it off the list when that fails.
  void RecordLastGate();
  // The one place where the compiled view is dropped: called by every edit of ports or gates.
  void DropView() { compiled.reset(); }
};

}  // namespace mirewick
