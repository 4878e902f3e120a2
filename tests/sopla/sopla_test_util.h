// Small helpers for the single-output cover tests.
#pragma once

#include <string>
#include <vector>

#include "common/exceptions.h"
#include "sopla/sopla.h"
#include "support/messages.h"

namespace mirewick::test {

// The cubes of a cover in list order, in character form.
inline std::vector<std::string> CubeTexts(const SoPLA& cover) {
  std::vector<std::string> texts;
  for (const Cube& cube : cover.getCubes()) texts.push_back(cube.getIM());
  return texts;
}

// A cover with the given cubes, input names and phase.
inline SoPLA MakeCover(const std::vector<std::string>& cubes, const std::vector<std::string>& names = {},
                       bool phase = true) {
  SoPLA cover(cubes.empty() ? static_cast<uint32_t>(names.size()) : static_cast<uint32_t>(cubes.front().size()),
              phase);
  for (const std::string& cube : cubes) cover.AppendTerm(cube);
  for (uint32_t i = 0; i < names.size(); ++i) cover.setIName(i, names[i]);
  return cover;
}

}  // namespace mirewick::test
