// Numbers for the names a netlist's gates read and drive. The netlist connects gates only by their
// names; its analyses number the names once and then work with the numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace mirewick::detail {

// Names in the order they were added, copied into one block: numbering them then reads memory in
// order instead of going back to the hundreds of thousands of gates they came from.
class NameList {
 public:
  void reserve(std::size_t names, std::size_t chars) {
    ends.reserve(names);
    text.reserve(chars);
  }
  void push_back(std::string_view name) {
    text.insert(text.end(), name.begin(), name.end());
    ends.push_back(text.size());
  }
  std::size_t size() const { return ends.size(); }
  std::string_view operator[](std::size_t k) const {
    const std::size_t begin = k == 0 ? 0 : ends[k - 1];
    return std::string_view(text.data() + begin, ends[k] - begin);
  }

 private:
  std::vector<char> text;
  std::vector<std::size_t> ends;
};

using NameHash = uint64_t (*)(std::string_view);

// A 64-bit hash in which names differing only in their last characters differ in every bit.
uint64_t HashName(std::string_view name);

// The number of every entry of `names`: equal names get equal numbers, and the numbers are
// 0, 1, 2, ... in order of first appearance; `distinct` receives how many there are. `hash` is
// for tests that make names collide.
std::vector<uint32_t> NumberNames(const NameList& names, uint32_t& distinct, NameHash hash = HashName);

}  // namespace mirewick::detail
