// The other network of a comparison as the pairing sees it and renames it.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "network/detail/listed_cubes.h"
#include "network/detail/name_table.h"

namespace mirewick {

class Node;

namespace detail {

// A node of this network waiting for its partner: its cover and, per input, the id of the
// signal of that name in the copy (NameTable::kNone when the copy has no such name).
struct PairingQuery {
  const ListedCubes* cubes = nullptr;
  ListedCubes::Cover cover;
  std::vector<uint32_t> inputSignals;
  // The cover has input names (else it reads no name), and some of them is not empty (else
  // covers are matched by position).
  bool hasNames = false;
  bool named = false;
};

// Stands for a full working copy of the other network without copying it: node and signal ids
// index plain vectors, a rename changes one entry of the name table, and every node's cover is
// kept as text. The other network must outlive the copy, and so must the names it is renamed to.
//
// For each node of this network, taken in pairing order, the partner is the first node of the
// copy, in list order, that is not paired yet and passes the node test. Walking the whole copy
// for every node is quadratic (hours on a network of 200,000 nodes), so candidates come from an
// index with the same outcome: a node can only pass the test when it reads every input name of
// the query, so the candidates are the readers of one of those names (the one with the fewest
// readers left); a constant passes only on constants, which are listed apart. Readers are recorded in list order, and a rename keeps them with the signal.
class PairingCopy {
 public:
  static constexpr uint32_t kNone = NameTable::kNone;

  // Fails like signal generation when two nodes drive one name.
  PairingCopy(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs,
              const std::list<Node>& other, bool equalCovers);

  // The signal of the name (its key is NameTable::Key(name)), or kNone.
  uint32_t FindSignal(std::string_view name, uint32_t key) const { return names.Find(name, key); }
  // Announces a coming FindSignal or Rename of a name with that key.
  void Prefetch(uint32_t key) const { names.Prefetch(key); }
  std::string_view GetName(uint32_t signal) const { return names.Name(signal); }
  // The signal a paired node drives with its output 0 (a partner always has one).
  uint32_t GetOutputSignal(uint32_t node) const { return nodes[node].output; }

  // The partner of the query whose output is named by `sameName` (the copy's signal of the
  // query's output name, or kNone): an unpaired node already driving that name on its output 0
  // when it passes the node test, else the first unpaired node in list order that passes. kNone
  // when there is none.
  //
  // Taking the same-named node first matters for networks with twin nodes (equal covers over the
  // same inputs): the first twin in list order may drive another name, and renaming it would meet
  // the signal of that name that the same-named twin drives, so the networks would compare
  // unequal to a reordered copy of themselves. Any other partner leads to that unequal answer, so
  // the preference changes no answer other than those.
  uint32_t FindPartner(const PairingQuery& query, uint32_t sameName);
  void Pair(uint32_t node) { nodes[node].paired = true; }
  // What renaming the signal does to the nodes: every input and output of that name takes the new
  // one, and a node without input names gets names.
  void Rename(uint32_t signal, std::string_view name, uint32_t key);

 private:
  struct NodeEntry {
    ListedCubes::Cover cover;  // a node without a valid one is never a partner
    uint32_t firstInput = 0;   // its inputs' signals start here in inputSignals
    uint32_t output = kNone;   // signal of output 0
    bool named = false;        // its cover has input names
    bool paired = false;
  };
  struct SignalEntry {
    uint32_t driver = kNone;  // node driving it, and through which output
    uint32_t driverOutput = 0;
    uint32_t firstReader = 0;  // its readers occupy readers[firstReader, lastReader)
    uint32_t lastReader = 0;
    uint32_t head = 0;         // readers before this position are all paired
    bool unnamedReaders = false;  // some reader's cover has no input names
  };

  void ListReaders();

  bool Passes(uint32_t node, const PairingQuery& query);
  bool EqualCovers(const NodeEntry& node, const PairingQuery& query);
  bool ReadsAll(const NodeEntry& node, const PairingQuery& query) const;
  // The first of its inputs at or after `from` that reads the signal, or kNone.
  uint32_t InputPosition(const NodeEntry& node, uint32_t signal, uint32_t from) const;
  bool HasNamedInput(const NodeEntry& node) const;

  uint32_t FirstPassing(std::vector<uint32_t>& list, uint32_t& head, uint32_t end, const PairingQuery& query);
  uint32_t FirstUnpaired();
  // Signal with the fewest unpaired readers among the query's inputs; kNone when one is unknown.
  uint32_t RarestInput(const PairingQuery& query) const;

  const bool equalCovers;
  NameTable names;
  ListedCubes cubes;
  std::vector<NodeEntry> nodes;
  std::vector<SignalEntry> signals;
  std::vector<uint32_t> inputSignals;  // per node, per input
  std::vector<uint32_t> readers;       // per signal, the nodes reading it, in list order
  std::vector<uint32_t> constants;
  uint32_t constantsHead = 0;
  uint32_t nextUnpaired = 0;
  std::vector<uint32_t> mapped;  // scratch of EqualCovers
  std::vector<char> taken;
};

}  // namespace detail
}  // namespace mirewick
