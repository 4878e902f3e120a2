#include "network/signal_hash.h"

#include <functional>
#include <utility>

namespace mirewick {

namespace {

constexpr uint32_t kBucketCount = 1000;
constexpr std::size_t kFirstSlots = 64;

}  // namespace

// Most networks never generate their signals: the table is allocated on the first insert.
SignalHash::SignalHash() : bucketCount(kBucketCount) {}

SignalHash::SignalHash(const SignalHash& other)
    : bucketCount(other.bucketCount),
      count(other.count),
      entries(other.entries),
      freeEntries(other.freeEntries),
      slots(other.slots),
      usedSlots(other.usedSlots),
      ownNames(other.ownNames) {
  AdoptOwnNames();
}

SignalHash& SignalHash::operator=(const SignalHash& other) {
  if (this != &other) {
    SignalHash copy(other);
    *this = std::move(copy);
  }
  return *this;
}

SignalHash::SignalHash(SignalHash&& other) noexcept
    : bucketCount(other.bucketCount),
      count(std::exchange(other.count, 0)),
      entries(std::exchange(other.entries, {})),
      freeEntries(std::exchange(other.freeEntries, kNone)),
      slots(std::exchange(other.slots, {})),
      usedSlots(std::exchange(other.usedSlots, 0)),
      ownNames(std::exchange(other.ownNames, {})) {}

SignalHash& SignalHash::operator=(SignalHash&& other) noexcept {
  // Moving a map keeps its strings where they are, so the entries stay pointed at them.
  count = std::exchange(other.count, 0);
  entries = std::exchange(other.entries, {});
  freeEntries = std::exchange(other.freeEntries, kNone);
  slots = std::exchange(other.slots, {});
  usedSlots = std::exchange(other.usedSlots, 0);
  ownNames = std::exchange(other.ownNames, {});
  return *this;
}

void SignalHash::AdoptOwnNames() {
  for (const auto& [e, text] : ownNames) entries[e].name = &text;
}

uint32_t SignalHash::Hash(const std::string& name) {
  // Unsigned arithmetic wraps exactly like the two's-complement sum it stands for.
  uint32_t h = 0;
  uint32_t weight = 100;
  for (const char c : name) {
    h += static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c))) * weight++;
  }
  return h;
}

uint32_t SignalHash::Key(const std::string& name) {
  const std::size_t h = std::hash<std::string>{}(name);
  return static_cast<uint32_t>(h ^ (h >> 32));
}

std::size_t SignalHash::Probe(const std::string& name, uint32_t key) const {
  const std::size_t mask = slots.size() - 1;
  std::size_t slot = key & mask;
  for (; slots[slot].entry != kNone; slot = (slot + 1) & mask) {
    if (slots[slot].key == key && *entries[slots[slot].entry].name == name) break;
  }
  return slot;
}

uint32_t SignalHash::GetProbeLength(const std::string& name) const {
  if (slots.empty()) return 0;
  const std::size_t mask = slots.size() - 1;
  const uint32_t key = Key(name);
  return static_cast<uint32_t>(((Probe(name, key) - (key & mask)) & mask) + 1);
}

uint32_t SignalHash::NewEntry(const std::string* name, SignalPos position) {
  const Entry entry{position, name, kNone};
  if (freeEntries == kNone) {
    entries.push_back(entry);
    return static_cast<uint32_t>(entries.size() - 1);
  }
  const uint32_t e = freeEntries;
  freeEntries = entries[e].next;
  entries[e] = entry;
  return e;
}

void SignalHash::FreeEntry(uint32_t e) {
  if (!ownNames.empty()) ownNames.erase(e);
  entries[e].next = freeEntries;
  freeEntries = e;
}

void SignalHash::Prefetch(const std::string& name) const {
#if defined(__GNUC__)
  if (!slots.empty()) __builtin_prefetch(&slots[Key(name) & (slots.size() - 1)]);
#else
  static_cast<void>(name);
#endif
}

void SignalHash::Reserve(std::size_t names) {
  entries.reserve(names);
  std::size_t slotCount = slots.empty() ? kFirstSlots : slots.size();
  while (slotCount < 2 * names) slotCount *= 2;
  if (slotCount > slots.size()) Rehash(slotCount);
}

void SignalHash::Grow() {
  // At most half the slots are used, which keeps probe runs short.
  if (2 * (usedSlots + 1) > slots.size()) Rehash(slots.empty() ? kFirstSlots : 2 * slots.size());
}

void SignalHash::Rehash(std::size_t slotCount) {
  std::vector<Slot> old = std::exchange(slots, std::vector<Slot>(slotCount, Slot{kNone, 0}));
  const std::size_t mask = slotCount - 1;
  for (const Slot& taken : old) {
    if (taken.entry == kNone) continue;
    std::size_t slot = taken.key & mask;
    while (slots[slot].entry != kNone) slot = (slot + 1) & mask;
    slots[slot] = taken;
  }
}

void SignalHash::Add(const std::string* name, SignalPos position) {
  Grow();
  const uint32_t key = Key(*name);
  const std::size_t slot = Probe(*name, key);
  const uint32_t e = NewEntry(name, position);
  if (slots[slot].entry == kNone) {
    slots[slot] = Slot{e, key};
    ++usedSlots;
  } else {
    // A repeated name goes behind the equal names already there, as at the end of its chain.
    uint32_t last = slots[slot].entry;
    while (entries[last].next != kNone) last = entries[last].next;
    entries[last].next = e;
  }
  ++count;
}

void SignalHash::Insert(const std::string& name, SignalPos position) {
  const uint32_t e = freeEntries == kNone ? static_cast<uint32_t>(entries.size()) : freeEntries;
  Add(&(ownNames[e] = name), position);
}

void SignalHash::InsertSignal(SignalPos position) { Add(&position->GetName(), position); }

std::pair<bool, SignalPos> SignalHash::Find(const std::string& name) const {
  if (count == 0) return {false, SignalPos()};
  const uint32_t head = slots[Probe(name, Key(name))].entry;
  if (head == kNone) return {false, SignalPos()};
  return {true, entries[head].position};
}

bool SignalHash::Erase(const std::string& name) {
  if (count == 0) return false;
  const std::size_t slot = Probe(name, Key(name));
  const uint32_t head = slots[slot].entry;
  if (head == kNone) return false;
  const uint32_t next = entries[head].next;
  if (next != kNone) {
    slots[slot].entry = next;
  } else {
    EmptySlot(slot);
  }
  FreeEntry(head);
  --count;
  return true;
}

void SignalHash::EmptySlot(std::size_t slot) {
  const std::size_t mask = slots.size() - 1;
  std::size_t hole = slot;
  for (std::size_t probe = (hole + 1) & mask; slots[probe].entry != kNone;
       probe = (probe + 1) & mask) {
    // An entry may fill the hole when its home slot does not lie between the hole and itself.
    const std::size_t home = slots[probe].key & mask;
    if (((probe - home) & mask) >= ((probe - hole) & mask)) {
      slots[hole] = slots[probe];
      hole = probe;
    }
  }
  slots[hole].entry = kNone;
  --usedSlots;
}

void SignalHash::Clear() {
  entries = {};
  slots = {};
  ownNames = {};
  freeEntries = kNone;
  usedSlots = 0;
  count = 0;
}

}  // namespace mirewick
