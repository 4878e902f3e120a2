// The internal gate cells of yosys ($_AND_, $_DFF_P_, ...), which its write_blif -icells -gates
// writes as ".gate" lines with their port names.
#pragma once

#include <string>

namespace mirewick {
class GateLibrary;
}

namespace mirewick::detail {

// The combinational cells, with yosys's port names (A, B, C, D, S, T; output Y).
const GateLibrary& YosysGateCells();

// The flip-flop cells whose enable and synchronous reset make logic in front of a latch:
// $_FF_, $_DFF_?_, $_DFFE_??_, $_SDFF_???_, $_SDFFE_????_ and $_SDFFCE_????_ (? for the polarity letters
// N/P and the reset value 0/1). Sets `nextState` to the next state as a genlib expression over
// the ports D, E, R and Q, with output port Q; false for any other word (asynchronous resets,
// latches, ... have no such form).
bool YosysFlipFlop(const std::string& word, std::string& nextState);

}  // namespace mirewick::detail
