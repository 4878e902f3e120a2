// The name index of a network's signals: a fixed number of chains of (name, signal position).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "network/signal.h"

namespace mirewick {

class SignalHash {
 public:
  SignalHash();
  SignalHash(const SignalHash& other);
  SignalHash& operator=(const SignalHash& other);
  // A moved-from index is empty.
  SignalHash(SignalHash&& other) noexcept;
  SignalHash& operator=(SignalHash&& other) noexcept;
  ~SignalHash() = default;

  // Sum of each byte (as a signed char) times its position plus 100, wrapping in 32 bits.
  static uint32_t Hash(const std::string& name);
  // The chain a name lives in.
  uint32_t Chain(const std::string& name) const { return Hash(name) % bucketCount; }

  // Appends without looking for an existing entry: callers insert only absent names.
  void Insert(const std::string& name, SignalPos position);
  // Inserts a signal under its own name, which the entry refers to instead of copying it. The
  // signal must keep that name while the entry exists (erase, rename, insert again).
  void InsertSignal(SignalPos position);
  // (true, position) of the first entry with that name, or (false, no position).
  std::pair<bool, SignalPos> Find(const std::string& name) const;
  // Removes the first entry with that name; false when there is none.
  bool Erase(const std::string& name);
  void Clear();

  // Calls visit(name, position) for every entry; entries with equal names come in chain order.
  template <typename Visit>
  void ForEach(Visit&& visit) const {
    for (const Slot& slot : slots) {
      for (uint32_t e = slot.entry; e != kNone; e = entries[e].next) {
        visit(*entries[e].name, entries[e].position);
      }
    }
  }

  // How many table slots a lookup of the name visits: the cost of Find, Insert and Erase in
  // integer compares, whatever the number of entries and however their names fall into chains.
  uint32_t GetProbeLength(const std::string& name) const;

  // Starts loading the table slot of a name that is about to be looked up: a network walking its
  // nodes overlaps the memory waits of the coming lookups instead of paying them one by one.
  void Prefetch(const std::string& name) const;

  // Makes room for that many names at once, so that a network filling its index grows it once.
  void Reserve(std::size_t names);

  uint32_t GetCount() const { return count; }
  uint32_t GetBucketCount() const { return bucketCount; }

 private:
  // Only the first entry of a name in its chain is ever found, so the chains need not be walked:
  // a table keyed by a strong hash of the name leads to that first entry, and the later entries of
  // an equal name hang behind it in chain order. A network of two million signals has chains of
  // two thousand entries, and names chosen to share one chain would make loading quadratic; this
  // way a lookup costs the same for any size and any names.
  struct Entry {
    SignalPos position;
    const std::string* name;  // the signal's own name, or one of ownNames
    uint32_t next;            // the next entry of an equal name, or, unused, the next free one
  };
  // The key beside the entry number lets a probe pass other names without reading their entries.
  struct Slot {
    uint32_t entry;  // kNone when the slot is empty
    uint32_t key;    // strong hash of the name
  };
  static constexpr uint32_t kNone = UINT32_MAX;

  static uint32_t Key(const std::string& name);
  // Slot of the first entry of the name, or the empty slot where it would go.
  std::size_t Probe(const std::string& name, uint32_t key) const;
  void Add(const std::string* name, SignalPos position);
  uint32_t NewEntry(const std::string* name, SignalPos position);
  void FreeEntry(uint32_t e);
  // Empties a slot, moving later entries of its probe run back so that no lookup stops short.
  void EmptySlot(std::size_t slot);
  // Makes room for one more name.
  void Grow();
  void Rehash(std::size_t slotCount);
  // Points the entries of copied names at this index's own copies.
  void AdoptOwnNames();

  uint32_t bucketCount;
  uint32_t count = 0;
  std::vector<Entry> entries;
  uint32_t freeEntries = kNone;
  // First entry of each name, by strong hash with linear probing.
  std::vector<Slot> slots;
  std::size_t usedSlots = 0;
  // Names given to Insert as text (a network indexes its signals by their own names).
  std::unordered_map<uint32_t, std::string> ownNames;
};

}  // namespace mirewick
