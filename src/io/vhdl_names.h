// Renaming a network so that the VHDL writer, which never renames, accepts every name.
#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace mirewick {

class Network;

/// Gives every name that VHDL cannot carry a VHDL identifier of its own: names that are no basic
/// identifier (a[0], new_n391_, 22), reserved words, names the design declares itself (the clock
/// and the flip-flops of a sequential network, the entity and its architecture) and names that
/// differ from an earlier one only in letter case. Letters, digits and single underscores are
/// kept, other characters become underscores, a name that does not start with a letter gets an
/// "n" in front, and a number is appended where the result is taken. Names VHDL can carry are
/// kept. Returns the (old, new) pairs in the order the names first occur: network name, inputs,
/// outputs, then node by node. The signals are dropped when anything was renamed.
std::vector<std::pair<std::string, std::string>> RenameForVhdl(Network& network);

/// A VHDL file of any network: multi-output nodes are split and the names renamed as VHDL needs
/// (RenameForVhdl) before SaveVHDL writes the file, and the renamed names are listed in comments
/// at its end, so that the design can still be read against its source. Changes the network.
/// @throws as SaveVHDL(stream).
void WriteVhdlRenamed(Network& network, std::ostream& out);

}  // namespace mirewick
