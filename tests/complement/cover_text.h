// Covers written and read as lists of cube texts, for compact expectations.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sopla/sopla.h"

namespace mirewick::test {

inline SoPLA Cover(uint32_t inputs, const std::vector<std::string>& rows) {
  SoPLA cover(inputs);
  for (const std::string& row : rows) cover.AppendTerm(row);
  return cover;
}

inline std::vector<std::string> Rows(const SoPLA& cover) {
  std::vector<std::string> rows;
  for (const Cube& cube : cover) rows.push_back(cube.getIM());
  return rows;
}

inline std::vector<std::string> Rows(const std::unique_ptr<SoPLA>& cover) { return Rows(*cover); }

}  // namespace mirewick::test
