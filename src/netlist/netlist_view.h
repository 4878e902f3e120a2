// The compiled form of a netlist's connections: gates and names numbered once, with flat arrays of
// who reads and who drives each name, kept until the netlist or a gate's ports change.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "mirewick/sopla/sopla.h"

namespace mirewick {

/// Layout. Gates have the ids 0 .. GateCount()-1 in list order; every name that a gate reads or
/// drives, or that is a primary input, has an id 0 .. NameCount()-1. All tables are contiguous:
///
///   pins     per gate, [PinsBegin(g), PinsEnd(g)): the name of each input in order (a gate
///            without input names reads the empty name on every input); the pins of all gates
///            are also numbered together, gate g's from FirstPin(g) to FirstPin(g + 1);
///   drivers  per name, [DriversBegin(n), DriversEnd(n)): the gates whose output it is, in list
///            order (a netlist may drive a name twice);
///   readers  per name, [ReadersBegin(n), ReadersEnd(n)): the gates reading it, once per reading
///            input, in list order.
///
/// The view records the names and input counts as of its build, and each gate's ports stamp
/// (SoPLA::getPortsStamp), so that a gate renamed through a position is noticed; everything else
/// (cubes, delays, types, the labels) is read from the gates themselves (GateAt). Per-gate and
/// per-name scratch belongs to the analysis that needs it.
class NetlistView {
 public:
  /// Compiles the gates, given by their addresses in list order, over the primary inputs.
  NetlistView(const std::deque<SoPLA*>& gates, const std::vector<std::string>& inputs);

  uint32_t GateCount() const { return static_cast<uint32_t>(gates.size()); }
  uint32_t NameCount() const { return static_cast<uint32_t>(driverStart.size() - 1); }
  uint32_t PinCount() const { return static_cast<uint32_t>(pinName.size()); }
  SoPLA& GateAt(uint32_t gate) const { return *gates[gate]; }

  uint32_t OutputName(uint32_t gate) const { return outputName[gate]; }
  const uint32_t* PinsBegin(uint32_t gate) const { return pinName.data() + pinStart[gate]; }
  const uint32_t* PinsEnd(uint32_t gate) const { return pinName.data() + pinStart[gate + 1]; }
  uint32_t FirstPin(uint32_t gate) const { return pinStart[gate]; }
  uint32_t PinName(uint32_t pin) const { return pinName[pin]; }
  const uint32_t* DriversBegin(uint32_t name) const { return drivers.data() + driverStart[name]; }
  const uint32_t* DriversEnd(uint32_t name) const { return drivers.data() + driverStart[name + 1]; }
  const uint32_t* ReadersBegin(uint32_t name) const { return readers.data() + readerStart[name]; }
  const uint32_t* ReadersEnd(uint32_t name) const { return readers.data() + readerStart[name + 1]; }
  /// The gate has an input named like a primary input.
  bool ReadsPrimaryInput(uint32_t gate) const { return readsInput[gate] != 0; }

  /// No gate's ports changed since the build.
  bool IsCurrent() const;
  /// Bytes held by the view's own arrays.
  std::size_t MemoryBytes() const;

 private:
  std::vector<SoPLA*> gates;
  std::vector<uint64_t> stamps;        // per gate
  std::vector<uint32_t> outputName;    // per gate
  std::vector<uint32_t> pinStart;      // per gate, and one past the last
  std::vector<uint32_t> pinName;       // per pin
  std::vector<uint32_t> driverStart;   // per name, and one past the last
  std::vector<uint32_t> drivers;       // per gate
  std::vector<uint32_t> readerStart;   // per name, and one past the last
  std::vector<uint32_t> readers;       // per pin
  std::vector<uint8_t> readsInput;     // per gate
};

}  // namespace mirewick
