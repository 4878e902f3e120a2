// Names of a working copy's signals, found by name and renamed in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace mirewick::detail {

// Gives every name a dense id. The table does not own the texts: each name must outlive it.
//
// An entry is found under the present name of its id only. Renaming an id leaves its old entry
// where it was, unfindable (the name stored for the id no longer equals the old one), and enters
// the id again under the new name: a rename costs one insertion and never moves other entries.
//
// Every operation takes the name's key (Key(name)). Callers that know their names ahead compute
// the keys in one pass and announce coming lookups with Prefetch: on a table of a million slots
// each lookup otherwise waits for memory on its own.
class NameTable {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  static uint32_t Key(std::string_view name);

  // Room for that many names (and renames) without growing.
  void Reserve(std::size_t names);
  void Prefetch(uint32_t key) const;
  uint32_t Find(std::string_view name, uint32_t key) const;
  // The id of the name, given the next free id when the name is new.
  uint32_t FindOrAdd(std::string_view name, uint32_t key);
  // The id is known as `name` from now on; no other id may carry that name.
  void Rename(uint32_t id, std::string_view name, uint32_t key);
  std::string_view Name(uint32_t id) const { return names[id]; }

 private:
  struct Slot {
    uint32_t key = 0;  // key of the name the id was entered under
    uint32_t id = kNone;
  };

  // The slot holding the id of the name, or the free slot where it would go.
  std::size_t Probe(std::string_view name, uint32_t key) const;
  void Enter(uint32_t id, uint32_t key);
  // Keeps at most half the slots used, so that probe runs stay short.
  void MakeRoom();
  void Rehash(std::size_t slotCount);

  std::vector<std::string_view> names;
  std::vector<Slot> slots;
  std::size_t usedSlots = 0;
};

}  // namespace mirewick::detail
