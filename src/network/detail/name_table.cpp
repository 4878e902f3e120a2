/*
 * Open-addressing hash table with linear probing that maps names to ids, where an id is the name's
 * position in a vector. Adding and renaming make room first, then probe for a slot, and growing
 * rebuilds the slots from the present names.
 */
#include "network/detail/name_table.h"

#include <functional>

namespace mirewick::detail {

namespace {
constexpr std::size_t kMinimumSlots = 16;
}

uint32_t NameTable::Key(std::string_view name) {
  const std::size_t h = std::hash<std::string_view>()(name);
  return static_cast<uint32_t>(h ^ (h >> 32));
}

void NameTable::Reserve(std::size_t count) {
  names.reserve(count);
  // The slot count stays a power of two because Probe wraps with a mask: Reserve(20) tries 16 and
  // 32 and stops at 64, the first not below 40.
  std::size_t slotCount = kMinimumSlots;
  while (slotCount < 2 * count) slotCount *= 2;
  if (slotCount > slots.size()) Rehash(slotCount);
}

void NameTable::Prefetch(uint32_t key) const {
#if defined(__GNUC__)
  if (!slots.empty()) __builtin_prefetch(&slots[key & (slots.size() - 1)]);
#else
  static_cast<void>(key);
#endif
}

// Needs at least one free slot, or the search for an absent name would not end.
std::size_t NameTable::Probe(std::string_view name, uint32_t key) const {
  const std::size_t mask = slots.size() - 1;
  for (std::size_t slot = key & mask;; slot = (slot + 1) & mask) {
    const Slot& entry = slots[slot];
    if (entry.id == kNone || (entry.key == key && names[entry.id] == name)) return slot;
  }
}

uint32_t NameTable::Find(std::string_view name, uint32_t key) const {
  if (slots.empty()) return kNone;
  return slots[Probe(name, key)].id;
}

uint32_t NameTable::FindOrAdd(std::string_view name, uint32_t key) {
  MakeRoom();
  Slot& slot = slots[Probe(name, key)];
  if (slot.id != kNone) return slot.id;
  slot = {key, static_cast<uint32_t>(names.size())};
  names.push_back(name);
  ++usedSlots;
  return slot.id;
}

void NameTable::Rename(uint32_t id, std::string_view name, uint32_t key) {
  // Comes before the name changes: a rehash afterwards would already enter the new name, and Enter
  // would count it twice.
  MakeRoom();
  names[id] = name;
  Enter(id, key);
}

void NameTable::Enter(uint32_t id, uint32_t key) {
  slots[Probe(names[id], key)] = {key, id};
  ++usedSlots;
}

void NameTable::MakeRoom() {
  // With 16 slots the ninth entry doubles the table, since 2 * 9 exceeds 16.
  if (2 * (usedSlots + 1) > slots.size()) Rehash(slots.empty() ? kMinimumSlots : 2 * slots.size());
}

void NameTable::Rehash(std::size_t slotCount) {
  // Only the present names are entered again: the entries left behind by renames go away.
  slots.assign(slotCount, Slot());
  usedSlots = 0;
  for (uint32_t id = 0; id < names.size(); ++id) Enter(id, Key(names[id]));
}

}  // namespace mirewick::detail
