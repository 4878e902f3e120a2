// What the VHDL writer accepts as a name, shared by the writer's checks and the renaming that
// makes any network writable.
#pragma once

#include <string>

namespace mirewick::detail {

// A basic VHDL identifier: a letter first, a letter or digit last, letters, digits and single
// underscores between (VHDL refuses two underscores in a row as well).
bool IsVhdlIdentifier(const std::string& text);

// Words a VHDL tool refuses as names, upper-cased: VHDL does not tell letter case apart.
inline constexpr const char* kVhdlReservedWords[] = {
    "ABS", "ACCESS", "AFTER", "ALIAS", "ALL", "AND", "ARCHITECTURE", "ARRAY", "ASSERT", "ATTRIBUTE",
    "BEGIN", "BLOCK", "BODY", "BUFFER", "BUS", "CASE", "COMPONENT", "CONFIGURATION", "CONSTANT",
    "DISCONNECT", "DOWNTO", "ELSE", "ELSIF", "END", "ENTITY", "EXIT", "FILE", "FOR", "FUNCTION",
    "GENERATE", "GENERIC", "GROUP", "GUARDED", "IF", "IMPURE", "IN", "INERTIAL", "INOUT", "IS",
    "LABEL", "LIBRARY", "LINKAGE", "LITERAL", "LOOP", "MAP", "MOD", "NAND", "NEW", "NEXT", "NOR",
    "NOT", "NULL", "OF", "ON", "OPEN", "OR", "OTHERS", "OUT", "PACKAGE", "PORT", "POSTPONED",
    "PROCEDURE", "PROCESS", "PURE", "RANGE", "RECORD", "REGISTER", "REJECT", "REM", "REPORT",
    "RETURN", "ROL", "ROR", "SELECT", "SEVERITY", "SIGNAL", "SHARED", "SLA", "SLL", "SRA", "SRL",
    "SUBTYPE", "THEN", "TO", "TRANSPORT", "TYPE", "UNAFFECTED", "UNITS", "UNTIL", "USE", "VARIABLE",
    "WAIT", "WHEN", "WHILE", "WITH", "XNOR", "XOR",
    // Names the design itself declares or uses.
    "IEEE", "STD_LOGIC", "STD_LOGIC_1164"};

// The label of the k-th flip-flop instance, which no signal of a design with flip-flops may take.
std::string VhdlFlipFlopLabel(unsigned k);

// The entity of the flip-flops that start at a known value (its generic), beside the plain DFF;
// reserved like it in a design with flip-flops.
inline constexpr const char kVhdlInitialisedFlipFlop[] = "DFF_INIT";

}  // namespace mirewick::detail
