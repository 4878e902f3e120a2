// AIGER files, ASCII ("aag") and binary ("aig"), written from any network through its
// and-inverter graph: covers become AND gates with structural hashing, flip-flops latches with
// their initial values, and the ports and flip-flops keep their names in the symbol table.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/aig/network_aig.h"
#include "network/node.h"

namespace mirewick {

class Network;

enum class AigerForm : uint8_t { Ascii, Binary };

/// The file in the form given, from a compiled circuit. `initial` holds the initial value of
/// each latch, in the circuit's order (shorter: the rest start at 0). The variables are numbered
/// as the graph numbers them (inputs, then latches, then gates, each gate after its fan-ins), so
/// M = I + L + A and every gate's literal is above its operands, the larger operand first. A
/// latch starting at 0 (or unspecified) has no reset column; 1 is written as 1, and don't-care or
/// unknown as the latch's own literal. Names go to the symbol table ("i<k>", "l<k>", "o<k>").
/// @throws IOException for a name with a line break, which the symbol table cannot carry.
void WriteAiger(const AigCircuit& circuit, const std::vector<InitialValue>& initial, AigerForm form,
                std::ostream& out);

/// A network as an AIGER file: BuildAig, the flip-flops' initial values from their nodes, then
/// WriteAiger. Property outputs read from AIGER 1.9 (bad<k>, ...) are written as outputs.
/// @throws RuntimeException from BuildAig (a loop, an undriven signal, a cover without function);
/// IOException when the file cannot be created or written, or for a name as above.
void SaveAiger(const Network& network, AigerForm form, std::ostream& out);
void SaveAiger(const Network& network, AigerForm form, const std::string& fileName);

}  // namespace mirewick
