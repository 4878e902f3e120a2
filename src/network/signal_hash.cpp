/*
 * Finds a signal by name in an open-addressing table with linear probing, one slot per distinct
 * name; the extra entries of repeated names sit in a side vector, linked by index. Both inserts go
 * through Add, which grows the table before it searches, and Find and Erase share Probe, so they
 * meet the same first entry. The count includes repeated entries, while usedSlots counts distinct
 * names and drives growth. Slots refer to signals by position, so an entry must be erased before
 * its signal is destroyed or renamed.
 */
#include "network/signal_hash.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace mirewick {

namespace {

constexpr uint32_t kBucketCount = 1000;
constexpr std::size_t kFirstSlots = 64;

}  // namespace

// Most networks never generate their signals: the table is allocated on the first insert.
SignalHash::SignalHash() : bucketCount(kBucketCount) {}

SignalHash::SignalHash(SignalHash&& other) noexcept
    : bucketCount(other.bucketCount),
      count(std::exchange(other.count, 0)),
      slots(std::exchange(other.slots, {})),
      usedSlots(std::exchange(other.usedSlots, 0)),
      spilled(std::exchange(other.spilled, {})),
      freeSpilled(std::exchange(other.freeSpilled, kNone)) {}

SignalHash& SignalHash::operator=(SignalHash&& other) noexcept {
  count = std::exchange(other.count, 0);
  slots = std::exchange(other.slots, {});
  usedSlots = std::exchange(other.usedSlots, 0);
  spilled = std::exchange(other.spilled, {});
  freeSpilled = std::exchange(other.freeSpilled, kNone);
  return *this;
}

// Members are set in declaration order, so `name` takes the address of the text while `owned`
// still holds it; moving the pointer afterwards leaves the text in place.
SignalHash::Spilled::Spilled(SignalPos at, const std::string* text,
                             std::unique_ptr<std::string> owned)
    : position(at), name(owned ? owned.get() : text), own(std::move(owned)) {}

SignalHash::Spilled::Spilled(const Spilled& other)
    : position(other.position),
      name(other.name),
      own(other.own ? std::make_unique<std::string>(*other.own) : nullptr),
      next(other.next) {
  // Otherwise the copy would point at the text of the entry it came from and dangle once that
  // entry is gone.
  if (own) name = own.get();
}

SignalHash::Spilled& SignalHash::Spilled::operator=(const Spilled& other) {
  if (this != &other) *this = Spilled(other);
  return *this;
}

uint32_t SignalHash::Hash(const std::string& name) {
  // Unsigned arithmetic wraps exactly like the two's-complement sum it stands for.
  uint32_t h = 0;
  uint32_t weight = 100;
  for (const char c : name) {
    // For "ab" this gives 97 * 100 + 98 * 101 = 19598, so chain 598 of 1000; a byte 0xFF counts as
    // -1.
    h += static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c))) * weight++;
  }
  return h;
}

// std::hash gives a text the same value as a string or as a view.
uint32_t SignalHash::Key(std::string_view name) {
  const std::size_t h = std::hash<std::string_view>{}(name);
  // Both halves of a 64-bit hash enter the key, so hashes that differ in one half only still give
  // different keys.
  return static_cast<uint32_t>(h ^ (h >> 32));
}

const std::string& SignalHash::NameOf(const Slot& slot) const {
  return slot.more == kPlain ? slot.position->GetName() : *spilled[slot.more].name;
}

std::size_t SignalHash::Probe(std::string_view name, uint32_t key) const {
  std::size_t slot = Home(key);
  // Growth leaves at least one slot empty, which ends this loop; the table must already be
  // allocated. Equal keys do not prove equal names, hence the second test.
  for (; slots[slot].more != kEmpty; slot = Next(slot)) {
    if (slots[slot].key == key && NameOf(slots[slot]) == name) break;
  }
  return slot;
}

uint32_t SignalHash::GetProbeLength(const std::string& name) const {
  if (slots.empty()) return 0;
  const uint32_t key = Key(name);
  return static_cast<uint32_t>(Steps(Home(key), Probe(name, key)) + 1);
}

void SignalHash::Prefetch(std::string_view name) const {
#if defined(__GNUC__)
  if (!slots.empty()) __builtin_prefetch(&slots[Home(Key(name))]);
#else
  static_cast<void>(name);
#endif
}

uint32_t SignalHash::Spill(SignalPos position, const std::string* name,
                           std::unique_ptr<std::string> own) {
  Spilled entry(position, name, std::move(own));
  if (freeSpilled == kNone) {
    spilled.push_back(std::move(entry));
    return static_cast<uint32_t>(spilled.size() - 1);
  }
  const uint32_t e = freeSpilled;
  // The link has to be read before the assignment below, which overwrites entry e and sets its
  // `next` to kNone.
  freeSpilled = spilled[e].next;
  spilled[e] = std::move(entry);
  return e;
}

void SignalHash::FreeSpilled(uint32_t e) {
  spilled[e].own.reset();
  spilled[e].next = freeSpilled;
  freeSpilled = e;
}

// At most seven slots in ten are used, which keeps probe runs short; the table's size is not
// rounded to a power of two, so a network of millions of signals wastes no memory on the index.
void SignalHash::Reserve(std::size_t names) {
  // For 100 names this gives 1000 / 7 + 1 = 143 slots, and Grow still accepts the 100th, since 10
  // * 100 <= 7 * 143.
  const std::size_t slotCount = std::max(kFirstSlots, names * 10 / 7 + 1);
  if (slotCount > slots.size()) Rehash(slotCount);
}

void SignalHash::Grow() {
  if (10 * (usedSlots + 1) > 7 * slots.size()) Rehash(slots.empty() ? kFirstSlots : 2 * slots.size());
}

void SignalHash::Rehash(std::size_t slotCount) {
  std::vector<Slot> old =
      std::exchange(slots, std::vector<Slot>(slotCount, Slot{SignalPos(), 0, kEmpty}));
  for (const Slot& taken : old) {
    if (taken.more == kEmpty) continue;
    // The stored key gives the new home without reading the name, and as the old slots hold
    // distinct names, no comparison is needed.
    std::size_t slot = Home(taken.key);
    while (slots[slot].more != kEmpty) slot = Next(slot);
    slots[slot] = taken;
  }
}

void SignalHash::Add(SignalPos position, const std::string& name,
                     std::unique_ptr<std::string> own) {
  // Growing comes first, since a rehash would invalidate the slot reference taken below; Spill
  // changes only the side vector.
  Grow();
  const uint32_t key = Key(name);
  Slot& slot = slots[Probe(name, key)];
  ++count;
  if (slot.more == kEmpty) {
    slot = Slot{position, key, own ? Spill(position, nullptr, std::move(own)) : kPlain};
    ++usedSlots;
    return;
  }
  // A repeated name goes behind the equal names already there, as at the end of its chain.
  if (slot.more == kPlain) slot.more = Spill(slot.position, &slot.position->GetName(), nullptr);
  const uint32_t e = Spill(position, &name, std::move(own));
  uint32_t last = slot.more;
  while (spilled[last].next != kNone) last = spilled[last].next;
  spilled[last].next = e;
}

void SignalHash::Insert(const std::string& name, SignalPos position) {
  Add(position, name, std::make_unique<std::string>(name));
}

void SignalHash::InsertSignal(SignalPos position) { Add(position, position->GetName(), nullptr); }

std::pair<bool, SignalPos> SignalHash::Find(const std::string& name) const {
  if (count == 0) return {false, SignalPos()};
  const Slot& slot = slots[Probe(name, Key(name))];
  if (slot.more == kEmpty) return {false, SignalPos()};
  return {true, slot.more == kPlain ? slot.position : spilled[slot.more].position};
}

bool SignalHash::Erase(const std::string& name) {
  if (count == 0) return false;
  const std::size_t slot = Probe(name, Key(name));
  const uint32_t more = slots[slot].more;
  if (more == kEmpty) return false;
  if (more == kPlain || spilled[more].next == kNone) {
    EmptySlot(slot);
  } else {
    slots[slot].more = spilled[more].next;
  }
  // `more` was read before EmptySlot ran, which may have moved another name's entry into this
  // slot.
  if (more != kPlain) FreeSpilled(more);
  --count;
  return true;
}

void SignalHash::EmptySlot(std::size_t slot) {
  std::size_t hole = slot;
  for (std::size_t probe = Next(hole); slots[probe].more != kEmpty; probe = Next(probe)) {
    // An entry may fill the hole when its home slot does not lie between the hole and itself.
    if (Steps(Home(slots[probe].key), probe) >= Steps(hole, probe)) {
      // With homes 5, 5 and 7 in slots 5, 6 and 7, emptying slot 5 moves the entry of slot 6 back.
      // The one in slot 7 is 0 steps from home but 1 from the hole, so it stays and slot 6 ends up
      // empty.
      slots[hole] = slots[probe];
      hole = probe;
    }
  }
  slots[hole].more = kEmpty;
  --usedSlots;
}

void SignalHash::Clear() {
  slots = {};
  spilled = {};
  freeSpilled = kNone;
  usedSlots = 0;
  count = 0;
}

}  // namespace mirewick
