// Paths shared by the test programs: our own fixtures and the public benchmark circuits.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace mirewick::test {

// True in the AddressSanitizer build, where tests keep their real-circuit loops to small files.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif


// Fixture files written for these tests, under tests/fixtures.
inline std::string FixturePath(const std::string& name) {
  return std::string(MIREWICK_SOURCE_DIR) + "/tests/fixtures/" + name;
}

// The public benchmark folder: $MIREWICK_BENCHMARKS, or ../shared/benchmarks beside the repository.
inline std::filesystem::path BenchmarksDir() {
  if (const char* env = std::getenv("MIREWICK_BENCHMARKS"); env != nullptr && *env != '\0') {
    return env;
  }
  return std::filesystem::path(MIREWICK_SOURCE_DIR) / ".." / "shared" / "benchmarks";
}

// A benchmark sub-folder such as "epfl"; empty when the benchmarks are not on this machine.
inline std::filesystem::path BenchmarkFolder(const std::string& name) {
  std::filesystem::path dir = BenchmarksDir() / name;
  return std::filesystem::is_directory(dir) ? dir : std::filesystem::path();
}

// A scratch file name in the temporary folder, unique per test process (ctest runs tests in parallel).
inline std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("mirewick_" + std::to_string(::getpid()) + "_" + name)).string();
}

}  // namespace mirewick::test

namespace mirewick::test {

// MIREWICK_REQUIRE_BENCHMARKS=1 in the environment: a missing benchmark folder is a failure, not
// a skip, so that a machine that should have the circuits (CI) cannot pass without using them.
inline bool BenchmarksRequired() {
  const char* env = std::getenv("MIREWICK_REQUIRE_BENCHMARKS");
  return env != nullptr && std::string(env) == "1";
}

}  // namespace mirewick::test

// Skips the current test when a benchmark folder is absent (fails when they are required).
#define MIREWICK_REQUIRE_BENCHMARKS(var, folder)                                              \
  const std::filesystem::path var = ::mirewick::test::BenchmarkFolder(folder);             \
  if (var.empty() && ::mirewick::test::BenchmarksRequired())                               \
    GTEST_FAIL() << "benchmark folder " << folder << " not found under "                   \
                 << ::mirewick::test::BenchmarksDir() << " (MIREWICK_REQUIRE_BENCHMARKS=1)"; \
  if (var.empty()) GTEST_SKIP() << "benchmark folder " << folder << " not found"
