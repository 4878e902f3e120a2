#include "netlist/detail/name_numbers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace mirewick::detail {
namespace {

uint64_t SameForAll(std::string_view) { return 7; }
uint64_t ByLength(std::string_view name) { return name.size(); }

// Numbers in order of first appearance, whatever the hash: names that share a hash are told apart.
TEST(NameNumbers, EqualNamesShareANumberWhateverTheirHashes) {
  NameList names;
  std::vector<uint32_t> expected;
  for (const char* name : {"b", "a", "b", "", "a", "cc", "", "dd"}) names.push_back(name);
  expected = {0, 1, 0, 2, 1, 3, 2, 4};
  // Enough names that the table grows, half of them read twice.
  for (uint32_t i = 0; i < 3000; ++i) {
    names.push_back("n" + std::to_string(i / 2));
    expected.push_back(5 + i / 2);
  }
  for (NameHash hash : {HashName, SameForAll, ByLength}) {
    uint32_t distinct = 0;
    EXPECT_EQ(NumberNames(names, distinct, hash), expected);
    EXPECT_EQ(distinct, 1505u);
  }
}

// Every character counts, also in the last, overlapping word of a long name.
TEST(NameNumbers, HashSeesEveryCharacter) {
  for (std::size_t length = 1; length <= 25; ++length) {
    const std::string name(length, 'x');
    std::set<uint64_t> hashes{HashName(name)};
    for (std::size_t i = 0; i < length; ++i) {
      std::string changed = name;
      changed[i] = 'y';
      hashes.insert(HashName(changed));
    }
    EXPECT_EQ(hashes.size(), length + 1) << length;
  }
  EXPECT_NE(HashName(""), HashName(std::string(1, '\0')));
}

}  // namespace
}  // namespace mirewick::detail
