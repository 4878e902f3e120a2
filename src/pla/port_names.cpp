/*
 * Packs a cover's input and output names into one block: two counts, the running end of each name,
 * then the characters. Accessors find a name by its index in the joint list, inputs first, so
 * output j sits at the input count plus j. Changes to the lists go through Rebuild, which asks a
 * callback for each name of the new list and picks the form by size; only a same-length Set writes
 * in place. All-zero bytes mean no names, and Release and the moves rely on that.
 */
#include "pla/port_names.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

namespace mirewick {

// In-place and empty objects are copied as raw bytes. A heap block is duplicated, since each
// object deletes its own.
PortNames::PortNames(const PortNames& other) {
  const uint32_t* block = other.Block();
  if (block == nullptr) {
    std::memcpy(bytes, other.bytes, kBytes);
    return;
  }
  const std::size_t words = other.Words();
  uint32_t* const made = new uint32_t[words];
  std::copy(block, block + words, made);
  std::memcpy(bytes, &made, sizeof made);
}

PortNames::PortNames(PortNames&& other) noexcept {
  std::memcpy(bytes, other.bytes, kBytes);
  // Leaves the source empty; otherwise both destructors would free the same block.
  std::memset(other.bytes, 0, kBytes);
}

PortNames& PortNames::operator=(const PortNames& other) {
  // The copy is complete before the old block is freed, so a failed allocation leaves the present
  // names as they were.
  if (this != &other) *this = PortNames(other);
  return *this;
}

PortNames& PortNames::operator=(PortNames&& other) noexcept {
  if (this != &other) {
    Release();
    std::memcpy(bytes, other.bytes, kBytes);
    std::memset(other.bytes, 0, kBytes);
  }
  return *this;
}

void PortNames::Release() {
  delete[] Block();
  std::memset(bytes, 0, kBytes);
}

// Needs at least one name, as an empty object has no block to point into.
const char* PortNames::Chars() const {
  if (InPlace()) return reinterpret_cast<const char*>(bytes + 2 + NameCount());
  return reinterpret_cast<const char*>(Block() + 2 + NameCount());
}

// A name runs from the end of its predecessor to its own end. For "a", "bc", "y" the ends are 1,
// 3, 4, so name 1 starts at 1 and has length 2.
std::string_view PortNames::At(std::size_t k) const {
  return std::string_view(Chars() + Begin(k), Entry(2 + k) - Begin(k));
}

// Must agree with the allocation in Rebuild, because the copy constructor copies this many words.
// Characters round up to whole words: 3 names with 50 characters take 2 + 3 + 13 = 18.
std::size_t PortNames::Words() const {
  const std::size_t names = NameCount();
  const std::size_t chars = names == 0 ? 0 : Entry(2 + names - 1);
  return 2 + names + (chars + 3) / 4;
}

std::vector<std::string> PortNames::Copy(std::size_t first, std::size_t count) const {
  std::vector<std::string> names;
  names.reserve(count);
  for (std::size_t k = first; k < first + count; ++k) names.emplace_back(At(k));
  return names;
}

int32_t PortNames::Find(std::size_t first, std::size_t count, std::string_view text) const {
  for (std::size_t k = first; k < first + count; ++k) {
    if (At(k) == text) return static_cast<int32_t>(k - first);
  }
  return -1;
}

// Calls `name` twice for each k, first to measure and then to copy, so both calls must give the
// same text.
template <class Name>
void PortNames::Rebuild(uint32_t inputs, uint32_t outputs, Name&& name) {
  const std::size_t names = std::size_t{inputs} + outputs;
  if (names == 0) {
    Release();
    return;
  }
  std::size_t chars = 0;
  for (std::size_t k = 0; k < names; ++k) chars += name(k).size();
  // The names may be views of the present ones: the new form is made beside them, and the old
  // one is released only after they were copied.
  const auto fill = [&](auto* entries, char* text) {
    entries[0] = static_cast<std::remove_pointer_t<decltype(entries)>>(inputs);
    entries[1] = static_cast<std::remove_pointer_t<decltype(entries)>>(outputs);
    std::size_t end = 0;
    for (std::size_t k = 0; k < names; ++k) {
      const std::string_view part = name(k);
      if (!part.empty()) std::memcpy(text + end, part.data(), part.size());
      end += part.size();
      entries[2 + k] = static_cast<std::remove_pointer_t<decltype(entries)>>(end);
    }
  };
  // The last byte is kept for the form mark, which leaves 47: three names fit with up to 42
  // characters. Each count and end is then below 48 and fits in a byte.
  if (2 + names + chars <= kForm) {
    // Zeroed, so that the bytes after the last character are defined when the names are copied.
    unsigned char made[kBytes] = {};
    fill(made, reinterpret_cast<char*>(made + 2 + names));
    made[kForm] = kInPlace;
    Release();
    std::memcpy(bytes, made, kBytes);
    return;
  }
  uint32_t* const made = new uint32_t[2 + names + (chars + 3) / 4]();
  fill(made, reinterpret_cast<char*>(made + 2 + names));
  // Also zeroes the last byte, which marks the heap form; the pointer written next covers only the
  // first bytes.
  Release();
  std::memcpy(bytes, &made, sizeof made);
}

// `inputs` must not exceed the number of names, since the output count is the difference.
PortNames::PortNames(const std::vector<std::string>& names, uint32_t inputs) {
  Rebuild(inputs, static_cast<uint32_t>(names.size() - inputs),
          [&](std::size_t k) { return std::string_view(names[k]); });
}

PortNames::PortNames(std::initializer_list<std::string_view> names, uint32_t inputs) {
  Rebuild(inputs, static_cast<uint32_t>(names.size() - inputs),
          [&](std::size_t k) { return names.begin()[k]; });
}

void PortNames::SetInputs(const std::vector<std::string>& names) {
  const uint32_t inputs = InputCount();
  Rebuild(static_cast<uint32_t>(names.size()), OutputCount(), [&](std::size_t k) {
    // Past the new inputs, k is mapped back to the old outputs: going from 2 inputs to 3, k = 3
    // reads old name 2, the first output.
    return k < names.size() ? std::string_view(names[k]) : At(inputs + k - names.size());
  });
}

void PortNames::SetOutputs(const std::vector<std::string>& names) {
  const uint32_t inputs = InputCount();
  Rebuild(inputs, static_cast<uint32_t>(names.size()), [&](std::size_t k) {
    return k < inputs ? At(k) : std::string_view(names[k - inputs]);
  });
}

// Names below `count` are kept, added positions are empty, and surplus inputs are dropped while
// the outputs move along.
void PortNames::ResizeInputs(uint32_t count) {
  const uint32_t inputs = InputCount();
  Rebuild(count, OutputCount(), [&](std::size_t k) {
    if (k < count) return k < inputs ? At(k) : std::string_view();
    return At(inputs + k - count);
  });
}

void PortNames::ResizeOutputs(uint32_t count) {
  const uint32_t inputs = InputCount();
  const uint32_t outputs = OutputCount();
  Rebuild(inputs, count, [&](std::size_t k) {
    return k < inputs + std::size_t{outputs} ? At(k) : std::string_view();
  });
}

void PortNames::AppendInputs(const std::vector<std::string>& names) {
  const uint32_t inputs = InputCount();
  const auto added = static_cast<uint32_t>(names.size());
  Rebuild(inputs + added, OutputCount(), [&](std::size_t k) {
    if (k < inputs) return At(k);
    if (k < inputs + std::size_t{added}) return std::string_view(names[k - inputs]);
    // Outputs shift up by the number of added inputs, so their old index is that much lower.
    return At(k - added);
  });
}

void PortNames::AppendOutputs(const std::vector<std::string>& names) {
  const std::size_t before = NameCount();
  Rebuild(InputCount(), OutputCount() + static_cast<uint32_t>(names.size()),
          [&](std::size_t k) { return k < before ? At(k) : std::string_view(names[k - before]); });
}

void PortNames::Set(std::size_t k, std::string_view text) {
  const std::string_view present = At(k);
  if (present.size() == text.size()) {
    // Same length: in place (memmove, as the text may be a part of this block).
    if (!text.empty()) std::memmove(const_cast<char*>(present.data()), text.data(), text.size());
    return;
  }
  // Another length moves the ends of this and all later names, and may switch between the two
  // forms.
  Rebuild(InputCount(), OutputCount(), [&](std::size_t n) { return n == k ? text : At(n); });
}

}  // namespace mirewick
