// The name index of a network's signals: a fixed number of chains of (name, signal position).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mirewick/network/signal.h"

namespace mirewick {

class SignalHash {
 public:
  SignalHash();
  SignalHash(const SignalHash& other) = default;
  SignalHash& operator=(const SignalHash& other) = default;
  /// A moved-from index is empty.
  SignalHash(SignalHash&& other) noexcept;
  SignalHash& operator=(SignalHash&& other) noexcept;
  ~SignalHash() = default;

  /// Sum of each byte (as a signed char) times its position plus 100, wrapping in 32 bits.
  static uint32_t Hash(const std::string& name);
  /// The chain a name lives in.
  uint32_t Chain(const std::string& name) const { return Hash(name) % bucketCount; }

  /// Appends without looking for an existing entry: callers insert only absent names.
  void Insert(const std::string& name, SignalPos position);
  /// Inserts a signal under its own name, which the entry refers to instead of copying it. The
  /// signal must keep that name while the entry exists (erase, rename, insert again).
  void InsertSignal(SignalPos position);
  /// (true, position) of the first entry with that name, or (false, no position).
  std::pair<bool, SignalPos> Find(const std::string& name) const;
  /// The position of the first entry with that name. Without one, `make()` creates a signal of
  /// that name, which is inserted under its own name as InsertSignal does: one search either way.
  template <typename Make>
  SignalPos FindOrInsertSignal(std::string_view name, Make&& make);
  /// Removes the first entry with that name; false when there is none.
  bool Erase(const std::string& name);
  void Clear();

  /// Calls visit(name, position) for every entry; entries with equal names come in chain order.
  template <typename Visit>
  void ForEach(Visit&& visit) const {
    for (const Slot& slot : slots) {
      if (slot.more == kEmpty) continue;
      if (slot.more == kPlain) {
        visit(slot.position->GetName(), slot.position);
        continue;
      }
      for (uint32_t e = slot.more; e != kNone; e = spilled[e].next) {
        visit(*spilled[e].name, spilled[e].position);
      }
    }
  }

  /// How many table slots a lookup of the name visits: the cost of Find, Insert and Erase in
  /// integer compares, whatever the number of entries and however their names fall into chains.
  uint32_t GetProbeLength(const std::string& name) const;

  /// Starts loading the table slot of a name that is about to be looked up: a network walking its
  /// nodes overlaps the memory waits of the coming lookups instead of paying them one by one.
  void Prefetch(std::string_view name) const;

  /// Makes room for that many names at once, so that a network filling its index grows it once.
  void Reserve(std::size_t names);

  uint32_t GetCount() const { return count; }
  uint32_t GetBucketCount() const { return bucketCount; }

 private:
  // Only the first entry of a name in its chain is ever found, so the chains need not be walked:
  // a table keyed by a strong hash of the name leads to that first entry, and the later entries of
  // an equal name hang behind it in chain order. A network of two million signals has chains of
  // two thousand entries, and names chosen to share one chain would make loading quadratic; this
  // way a lookup costs the same for any size and any names.
  //
  // A network indexes each signal once under its own name: such an entry is the slot itself, and a
  // lookup reads the slot and the signal it compares with, nothing else. Names given as text and
  // repeated names are kept aside ("spilled"), and their slot leads to the first of them.
  static constexpr uint32_t kNone = UINT32_MAX;
  static constexpr uint32_t kEmpty = UINT32_MAX;      // in Slot::more: the slot is free
  static constexpr uint32_t kPlain = UINT32_MAX - 1;  // in Slot::more: the slot is the entry
  struct Slot {
    SignalPos position;  // the entry's signal when the slot is plain
    uint32_t key;        // strong hash of the name
    uint32_t more;       // kEmpty, kPlain or the first spilled entry of the name
  };
  struct Spilled {
    Spilled(SignalPos position, const std::string* name, std::unique_ptr<std::string> own);
    // A copy refers to its own copy of a name given as text.
    Spilled(const Spilled& other);
    Spilled(Spilled&& other) noexcept = default;
    Spilled& operator=(const Spilled& other);
    Spilled& operator=(Spilled&& other) noexcept = default;
    ~Spilled() = default;

    SignalPos position;
    const std::string* name;           // the signal's own name, or *own
    std::unique_ptr<std::string> own;  // a name given as text
    uint32_t next = kNone;             // the next entry of an equal name, or the next free one
  };

  static uint32_t Key(std::string_view name);
  // The slot a key's search starts at: the key scaled to the table, which may have any size.
  std::size_t Home(uint32_t key) const {
    return static_cast<std::size_t>((uint64_t{key} * slots.size()) >> 32);
  }
  std::size_t Next(std::size_t slot) const { return slot + 1 == slots.size() ? 0 : slot + 1; }
  // Steps forward from one slot to another, around the end of the table.
  std::size_t Steps(std::size_t from, std::size_t to) const {
    return to >= from ? to - from : to + slots.size() - from;
  }
  const std::string& NameOf(const Slot& slot) const;
  // Slot of the first entry of the name, or the empty slot where it would go.
  std::size_t Probe(std::string_view name, uint32_t key) const;
  // Enters a name: the signal's own when `own` is null, else the text in `own`.
  void Add(SignalPos position, const std::string& name, std::unique_ptr<std::string> own);
  uint32_t Spill(SignalPos position, const std::string* name, std::unique_ptr<std::string> own);
  void FreeSpilled(uint32_t e);
  // Empties a slot, moving later entries of its probe run back so that no lookup stops short.
  void EmptySlot(std::size_t slot);
  // Makes room for one more name.
  void Grow();
  void Rehash(std::size_t slotCount);

  uint32_t bucketCount;
  uint32_t count = 0;
  // First entry of each name, by strong hash with linear probing.
  std::vector<Slot> slots;
  std::size_t usedSlots = 0;
  std::vector<Spilled> spilled;
  uint32_t freeSpilled = kNone;
};

template <typename Make>
SignalPos SignalHash::FindOrInsertSignal(std::string_view name, Make&& make) {
  Grow();
  const uint32_t key = Key(name);
  Slot& slot = slots[Probe(name, key)];
  if (slot.more == kPlain) return slot.position;
  if (slot.more != kEmpty) return spilled[slot.more].position;
  const SignalPos position = make();
  slot = Slot{position, key, kPlain};
  ++usedSlots;
  ++count;
  return position;
}

}  // namespace mirewick
