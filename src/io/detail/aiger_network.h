// Building a network from the sections of an AIGER file, whichever form (ASCII or binary) they
// were read from: the nodes and ports of the file's literals, then the names of its symbol table.
// The visitor of AigerGrammar; the properties become extra outputs after the file's own outputs.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "io/detail/aiger_grammar.h"
#include "io/detail/aiger_renaming.h"
#include "cube/pla_type.h"
#include "cube/term.h"
#include "network/network.h"

namespace mirewick::detail {

class AigerNetwork {
 public:
  // `reader` prefixes the messages ("Network::LoadAAG"). The ASCII reader keeps the ways of its
  // first version: a symbol index out of range is a RuntimeException of the network's name
  // accessors. With `strictSymbols` (the binary reader, which has no such history) it is a parse
  // error that says where.
  AigerNetwork(Network& target, std::string reader, const std::string& fileName,
               bool strictSymbols);

  // Literals are checked by the caller: in range, and those that define a variable even and not 0.
  void AddInput(uint64_t literal);
  void AddLatch(uint64_t q, uint64_t d, AigerReset initial);
  void AddOutput(uint64_t literal);
  // Property k of its kind; a justice property has one literal per member m, a name each.
  void AddProperty(AigerProperty kind, uint64_t k, uint64_t m, uint64_t literal);
  // Between the last output or property and the first gate.
  void BeginGates();
  // A gate made as it is read: the symbol table renames it afterwards.
  void AddGate(uint64_t g, uint64_t r0, uint64_t r1);
  // A reader that holds its gates in memory (the binary one) only notes them as they are read,
  // and `remake` makes them (MakeGate for each noted gate, in order) once the symbol table has
  // named the port variables: each gate's names are then made once.
  void DeferGates(std::function<void()> remake);
  void NoteGate(uint64_t g, uint64_t r0, uint64_t r1);
  void MakeGate(uint64_t g, uint64_t r0, uint64_t r1);
  // After the last gate: the outputs get their values under names of their own.
  void CompleteOutputs();
  // The present name of input, output or latch k of the file, which an entry of the symbol table
  // renames.
  std::string SymbolTarget(const AigerWords& words, char kind, uint64_t k) const;
  void RenameSymbol(const std::string& target, std::string_view symbol);
  // Every property of the kind numbered k (the members of a justice property).
  void RenameProperty(char kind, uint64_t k, std::string_view symbol);
  // After the symbol table, also after a failure in it: the new names are given.
  void SymbolsEnd();
  // Refuses names that two signals would end up with.
  void CheckDrivers(const AigerWords& words) const;

 private:
  // A variable whose name is a port name, which the symbol table may rename: an input, a latch
  // or a variable listed as an output. For the last, what the fix-up of the outputs needs to know.
  struct PortVariable {
    uint32_t firstListing = 0;
    uint32_t listings = 0;
    bool readByGate = false;
    // An input or latch: its name belongs to it (the symbol table names it on its own).
    bool named = false;
    bool isGate = false;
    NodePos gate;
    // The gate computes the NAND: the inverted output is folded into it.
    bool folded = false;
    // The name the symbol table gave the variable; empty when it gave none.
    std::string renamed;
  };

  // A gate port that carries a port variable's name, renamed with the variable.
  struct PortUse {
    NodePos node;
    uint32_t position;
    bool input;
    const PortVariable* variable;
  };

  // The port variables are few and all known before the first gate (inputs, latches and outputs
  // come first in the file). A bit per variable, modulo a table of 64 bits per port, answers most
  // gate literals (which name no port) without a look into the hash table.
  class PortFilter {
   public:
    void Build(const std::unordered_map<uint64_t, PortVariable>& ports);
    bool MayHold(uint64_t variable) const {
      return (bits[(variable & mask) / 64] >> (variable & 63)) & 1;
    }

   private:
    std::vector<uint64_t> bits;
    uint64_t mask = 0;
  };

  struct Property {
    AigerProperty kind;
    uint64_t k;
    uint64_t m;
    uint64_t literal;
    std::string name;
  };

  [[noreturn]] void Fail(const AigerWords& words, const char* detail) const;
  [[noreturn]] void FailIndex(const AigerWords& words, const char* accessorMessage) const;
  PortVariable* FindPort(uint64_t literal);
  PortVariable* NoteReader(uint64_t literal);
  // The port variables among a gate's operands and output (null for the others).
  using GatePorts = std::array<PortVariable*, 3>;
  GatePorts NoteGatePorts(uint64_t g, uint64_t r0, uint64_t r1);
  void BuildGate(uint64_t g, uint64_t r0, uint64_t r1, const GatePorts& ports);
  void NoteUse(NodePos node, uint32_t position, bool input, const PortVariable* variable);
  void AddGateNode(const std::string& type, const std::vector<std::string>& inputs,
                   const std::string& output);

  Network& network;
  const std::string reader;
  const std::string& fileName;
  const bool strict;
  const PLAType onSet{"f"};
  const PLAType offSet{"r"};
  bool usesConstant = false;
  std::vector<uint64_t> outputLiterals;
  std::vector<Property> properties;
  // The buffers and inverters that outputs and properties need, made with the names known.
  struct OutputNode {
    uint64_t literal;
    std::string name;
  };
  std::vector<OutputNode> outputNodes;
  std::vector<const std::string*> madeNodes;
  std::unordered_map<uint64_t, PortVariable> portVariables;
  PortFilter portFilter;
  std::vector<std::string> latchNames;
  std::vector<PortUse> portUses;
  // The nodes other than gates that have port names.
  std::vector<NodePos> touched;
  AigerRenaming renaming;
  std::function<void()> remakeGates;
  // The gates are made after the renaming: their names need no renaming.
  bool gatesNamed = false;
  // The row of a gate, by the inversions of its operands (bit 0 the first) and whether it is
  // folded (bit 2): copied into each gate, so that making a gate makes nothing but its node.
  Term gateRows[8];
};

}  // namespace mirewick::detail
