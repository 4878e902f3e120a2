// Running the independent tools that check our results (berkeley-abc, yosys) from tests.
#pragma once

#include <array>
#include <cstdio>
#include <string>

#include "support/test_support.h"

namespace mirewick::test {

// Standard output and error of a shell command.
inline std::string RunCommand(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return output;
  std::array<char, 4096> buffer;
  size_t got;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), got);
  ::pclose(pipe);
  return output;
}

inline bool HasTool(const std::string& name) {
  return RunCommand("command -v " + name + " >/dev/null && echo found") == "found\n";
}

// berkeley-abc's combinational equivalence check of two circuit files (BLIF or BENCH).
inline std::string AbcCec(const std::string& a, const std::string& b) {
  return RunCommand("berkeley-abc -c \"cec " + a + " " + b + "\"");
}

inline bool CecSaysEquivalent(const std::string& output) {
  return output.find("Networks are equivalent") != std::string::npos;
}

}  // namespace mirewick::test

#define MIREWICK_REQUIRE_TOOL(name) \
  if (!::mirewick::test::HasTool(name)) GTEST_SKIP() << name << " not installed"
