#include "netlist/detail/name_numbers.h"

#include <cstring>

namespace mirewick::detail {

namespace {

// Every bit of x moves the high bits of the result, and the shift brings them down to the low bits.
uint64_t Mix(uint64_t x) {
  x *= 0xBF58476D1CE4E5B9ULL;
  return x ^ (x >> 31);
}

// Open addressing over one flat array of small slots: the table of a 600,000-gate netlist lives in
// main memory, so each lookup hashes its name and loads its slot well ahead of the lookup itself. A
// slot holds just the high half of a name's hash (the low half chose the slot) and the name's
// number. The fast round compares hashes only and leaves the names (more memory waits) to one check
// afterwards.
template <bool kCompareNames>
class Numbering {
 public:
  Numbering(const NameList& entries, NameHash hashOf) : names(entries), hash(hashOf) {
    // Most names are read at least once besides being driven, so a table for half the entries
    // rarely grows.
    std::size_t capacity = 16;
    while (capacity < names.size() / 2) capacity *= 2;
    slots.assign(capacity, Slot{0, kEmpty});
    mask = capacity - 1;
  }

  // The numbers of all entries, in order.
  void NumberAll(std::vector<uint32_t>& numbers) {
    constexpr std::size_t kAhead = 16;  // a power of two: the ring of coming hashes
    uint64_t coming[kAhead];
    const std::size_t count = names.size();
    for (std::size_t k = 0; k < kAhead && k < count; ++k) coming[k] = Announce(k);
    for (std::size_t k = 0; k < count; ++k) {
      const uint64_t key = coming[k % kAhead];
      if (k + kAhead < count) coming[k % kAhead] = Announce(k + kAhead);
      numbers[k] = Number(k, key);
    }
  }

  // The first entry of each number.
  const std::vector<std::size_t>& FirstEntries() const { return first; }

 private:
  static constexpr uint32_t kEmpty = UINT32_MAX;
  struct Slot {
    uint32_t check;
    uint32_t number;
  };

  // The hash of entry k, whose slot starts loading.
  uint64_t Announce(std::size_t k) const {
    const uint64_t key = hash(names[k]);
#if defined(__GNUC__)
    __builtin_prefetch(&slots[key & mask]);
#endif
    return key;
  }

  uint32_t Number(std::size_t k, uint64_t key) {
    const auto check = static_cast<uint32_t>(key >> 32);
    std::size_t slot = key & mask;
    for (; slots[slot].number != kEmpty; slot = (slot + 1) & mask) {
      if (slots[slot].check != check) continue;
      if (!kCompareNames || names[first[slots[slot].number]] == names[k]) return slots[slot].number;
    }
    if (4 * (first.size() + 1) > 3 * slots.size()) {
      Grow();
      return Number(k, key);
    }
    const auto number = static_cast<uint32_t>(first.size());
    slots[slot] = Slot{check, number};
    first.push_back(k);
    return number;
  }

  void Grow() {
    std::vector<Slot> old(slots.size() * 2, Slot{0, kEmpty});
    old.swap(slots);
    mask = slots.size() - 1;
    for (const Slot& entry : old) {
      if (entry.number == kEmpty) continue;
      std::size_t slot = hash(names[first[entry.number]]) & mask;
      while (slots[slot].number != kEmpty) slot = (slot + 1) & mask;
      slots[slot] = entry;
    }
  }

  const NameList& names;
  const NameHash hash;
  std::vector<Slot> slots;
  std::size_t mask = 0;
  std::vector<std::size_t> first;
};

template <bool kCompareNames>
std::vector<std::size_t> Assign(const NameList& names, NameHash hash, std::vector<uint32_t>& numbers) {
  Numbering<kCompareNames> numbering(names, hash);
  numbering.NumberAll(numbers);
  return numbering.FirstEntries();
}

// Whether every entry equals the first entry of its number. The entries come in order and the
// first entries they are compared with are independent of each other, so the memory waits overlap.
bool AllMatch(const NameList& names, const std::vector<uint32_t>& numbers,
              const std::vector<std::size_t>& first) {
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (names[k] != names[first[numbers[k]]]) return false;
  }
  return true;
}

}  // namespace

uint64_t HashName(std::string_view name) {
  // Eight characters per multiply: names are hashed a couple of million times per analysis. A name
  // of eight characters or more ends with its last eight, which may overlap the ones before.
  uint64_t h = name.size() * 0x9E3779B97F4A7C15ULL;
  const std::size_t size = name.size();
  uint64_t word = 0;
  if (size < 8) {
    for (std::size_t i = 0; i < size; ++i) word |= uint64_t{static_cast<unsigned char>(name[i])} << (8 * i);
    return Mix(Mix(h ^ word));
  }
  std::size_t at = 0;
  for (; at + 8 < size; at += 8) {
    std::memcpy(&word, name.data() + at, 8);
    h = Mix(h ^ word);
  }
  std::memcpy(&word, name.data() + size - 8, 8);
  return Mix(Mix(h ^ word));
}

std::vector<uint32_t> NumberNames(const NameList& names, uint32_t& distinct, NameHash hash) {
  std::vector<uint32_t> numbers(names.size());
  std::vector<std::size_t> first = Assign<false>(names, hash, numbers);
  // Two different names with one hash got one number: number them again, comparing the names.
  if (!AllMatch(names, numbers, first)) first = Assign<true>(names, hash, numbers);
  distinct = static_cast<uint32_t>(first.size());
  return numbers;
}

}  // namespace mirewick::detail
