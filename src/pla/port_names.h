// The input and output names of a cover, stored in one block.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace mirewick {

// A network keeps a cover in each of its hundreds of thousands of nodes, and a node of a logic
// circuit has a few short names. Two vectors of strings cost 48 bytes in the cover plus two heap
// blocks of 32 bytes per name; here the counts, the name ends and the characters are packed
// together, in the object itself when they fit (the names of a two-input gate usually do), else
// in one heap block. A cover without names holds nothing.
//
// Either list may be empty or hold any number of names: the cover checks them against its sizes.
class PortNames {
 public:
  PortNames() = default;
  // The first `inputs` of the names are the input names, the others the output names.
  PortNames(const std::vector<std::string>& names, uint32_t inputs);
  // The same from views, without copies: for readers that make a node per few words.
  PortNames(std::initializer_list<std::string_view> names, uint32_t inputs);
  PortNames(const PortNames& other);
  PortNames(PortNames&& other) noexcept;
  PortNames& operator=(const PortNames& other);
  PortNames& operator=(PortNames&& other) noexcept;
  ~PortNames() { delete[] Block(); }

  uint32_t InputCount() const { return Entry(0); }
  uint32_t OutputCount() const { return Entry(1); }
  // Valid until the names change.
  std::string_view Input(uint32_t i) const { return At(i); }
  std::string_view Output(uint32_t j) const { return At(InputCount() + j); }
  std::vector<std::string> Inputs() const { return Copy(0, InputCount()); }
  std::vector<std::string> Outputs() const { return Copy(InputCount(), OutputCount()); }
  // The first position of the name, or -1.
  int32_t FindInput(std::string_view text) const { return Find(0, InputCount(), text); }
  int32_t FindOutput(std::string_view text) const { return Find(InputCount(), OutputCount(), text); }

  void SetInputs(const std::vector<std::string>& names);
  void SetOutputs(const std::vector<std::string>& names);
  // `count` empty names.
  void ResizeInputs(uint32_t count);
  void ResizeOutputs(uint32_t count);
  // Appends the names to the end of the list.
  void AppendInputs(const std::vector<std::string>& names);
  void AppendOutputs(const std::vector<std::string>& names);
  // Position i must exist.
  void SetInput(uint32_t i, std::string_view text) { Set(i, text); }
  void SetOutput(uint32_t j, std::string_view text) { Set(InputCount() + j, text); }
  void Clear() { Release(); }

 private:
  // Both forms hold the input count, the output count, the end of each name in the characters
  // (inputs first), then the characters without separators. In place they are bytes; the heap
  // block holds them as 32-bit words, and its address sits at the start of `bytes`. The last byte
  // says which form is used; it is never part of the names.
  static constexpr std::size_t kBytes = 48;
  static constexpr std::size_t kForm = kBytes - 1;
  static constexpr unsigned char kOnHeap = 0;
  static constexpr unsigned char kInPlace = 1;

  bool InPlace() const { return bytes[kForm] == kInPlace; }
  // Null when there are no names.
  uint32_t* Block() const {
    uint32_t* block = nullptr;
    if (!InPlace()) std::memcpy(&block, bytes, sizeof block);
    return block;
  }
  // Entry k of the counts and ends.
  uint32_t Entry(std::size_t k) const {
    if (InPlace()) return bytes[k];
    const uint32_t* block = Block();
    return block ? block[k] : 0;
  }
  std::size_t NameCount() const { return std::size_t{Entry(0)} + Entry(1); }
  const char* Chars() const;
  uint32_t Begin(std::size_t k) const { return k == 0 ? 0 : Entry(2 + k - 1); }
  std::string_view At(std::size_t k) const;
  std::vector<std::string> Copy(std::size_t first, std::size_t count) const;
  int32_t Find(std::size_t first, std::size_t count, std::string_view text) const;
  void Set(std::size_t k, std::string_view text);
  // Builds a new block of `inputs` + `outputs` names, name k given by `name(k)`.
  template <class Name>
  void Rebuild(uint32_t inputs, uint32_t outputs, Name&& name);
  // The heap block's size in words.
  std::size_t Words() const;
  // Frees a heap block; no names afterwards.
  void Release();

  alignas(uint32_t*) unsigned char bytes[kBytes] = {};
};

}  // namespace mirewick
