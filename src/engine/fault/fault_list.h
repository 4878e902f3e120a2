// The single stuck-at faults of a network, named as `Fault` records, and their collapsed form.
#pragma once

#include <string>
#include <vector>

#include "analysis/fault.h"

namespace mirewick {
class Network;
}

namespace mirewick::engine {

/// Every single stuck-at fault: 0 and 1 on the stem of every primary input and node output
/// (flip-flop outputs included), and on every branch of a signal read by more than one node, in
/// the order of the network's signal list and, per signal, of its readers. A branch is named by
/// its reader's first output.
std::vector<Fault> ListFaults(Network& network);

/// The list without the faults that the structure shows equivalent to one it keeps: through a
/// node whose cover is a buffer, an inverter, or an AND, NAND, OR or NOR of its inputs, an input
/// fault at the input's controlling value (both faults of a buffer's or an inverter's input) is
/// the output's fault and is dropped. An input is the reader's branch when its signal has several
/// readers, and the signal's stem when it has one; faults on primary outputs are kept, since the
/// output shows them whatever the node does.
std::vector<Fault> CollapseFaults(Network& network);

/// `SIGNAL=V` or `SIGNAL@BRANCH=V`.
std::string FaultText(const Fault& fault);

}  // namespace mirewick::engine
