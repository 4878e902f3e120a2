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
  while (slots[slot] != kNone) {
    const Entry& entry = entries[slots[slot]];
    if (entry.key == key && *entry.name == name) break;
    slot = (slot + 1) & mask;
  }
  return slot;
}

uint32_t SignalHash::GetProbeLength(const std::string& name) const {
  if (slots.empty()) return 0;
  const std::size_t mask = slots.size() - 1;
  const std::size_t last = Probe(name, Key(name));
  return static_cast<uint32_t>(((last - (Key(name) & mask)) & mask) + 1);
}

uint32_t SignalHash::NewEntry(const std::string* name, uint32_t key, SignalPos position) {
  const Entry entry{position, name, kNone, key};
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

void SignalHash::Grow() {
  // At most half the slots are used, which keeps probe runs short.
  if (2 * (usedSlots + 1) <= slots.size()) return;
  std::vector<uint32_t> old = std::exchange(slots, {});
  slots.assign(old.empty() ? kFirstSlots : 2 * old.size(), kNone);
  const std::size_t mask = slots.size() - 1;
  for (const uint32_t head : old) {
    if (head == kNone) continue;
    std::size_t slot = entries[head].key & mask;
    while (slots[slot] != kNone) slot = (slot + 1) & mask;
    slots[slot] = head;
  }
}

void SignalHash::Add(const std::string* name, uint32_t key, SignalPos position) {
  Grow();
  const std::size_t slot = Probe(*name, key);
  const uint32_t e = NewEntry(name, key, position);
  if (slots[slot] == kNone) {
    slots[slot] = e;
    ++usedSlots;
  } else {
    // A repeated name goes behind the equal names already there, as at the end of its chain.
    uint32_t last = slots[slot];
    while (entries[last].next != kNone) last = entries[last].next;
    entries[last].next = e;
  }
  ++count;
}

void SignalHash::Insert(const std::string& name, SignalPos position) {
  const uint32_t e = freeEntries == kNone ? static_cast<uint32_t>(entries.size()) : freeEntries;
  const std::string& own = ownNames[e] = name;
  Add(&own, Key(name), position);
}

void SignalHash::InsertSignal(SignalPos position) {
  const std::string& name = position->GetName();
  Add(&name, Key(name), position);
}

std::pair<bool, SignalPos> SignalHash::Find(const std::string& name) const {
  if (count == 0) return {false, SignalPos()};
  const uint32_t head = slots[Probe(name, Key(name))];
  if (head == kNone) return {false, SignalPos()};
  return {true, entries[head].position};
}

bool SignalHash::Erase(const std::string& name) {
  if (count == 0) return false;
  const std::size_t slot = Probe(name, Key(name));
  const uint32_t head = slots[slot];
  if (head == kNone) return false;
  const uint32_t next = entries[head].next;
  if (next != kNone) {
    slots[slot] = next;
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
  for (std::size_t probe = (hole + 1) & mask; slots[probe] != kNone; probe = (probe + 1) & mask) {
    // An entry may fill the hole when its home slot does not lie between the hole and itself.
    const std::size_t home = entries[slots[probe]].key & mask;
    if (((probe - home) & mask) >= ((probe - hole) & mask)) {
      slots[hole] = slots[probe];
      hole = probe;
    }
  }
  slots[hole] = kNone;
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
