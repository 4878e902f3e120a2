// Runs the mirewick binary as a separate process and collects what it printed.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/test_support.h"

namespace mirewick::test {

struct DriverRun {
  int exitCode;
  std::string out;
  std::string err;
};

inline std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A fresh, empty working folder for one run.
inline std::filesystem::path FreshFolder(const std::string& name) {
  const std::filesystem::path dir = TempPath(name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Runs the driver in `dir` with `arguments` (a shell word list, quoted by the caller). Standard
// input is empty unless `input` names a file; `environment` (NAME=value words) is set for the run.
inline DriverRun RunDriverIn(const std::filesystem::path& dir, const std::string& arguments,
                             const std::string& input = "/dev/null",
                             const std::string& environment = "") {
  const std::string command = "cd '" + dir.string() + "' && " + environment + " '" +
                              MIREWICK_DRIVER_PATH "' " + arguments + " < '" + input +
                              "' > stdout.txt 2> stderr.txt";
  const int status = std::system(command.c_str());
  DriverRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Contents(dir / "stdout.txt"),
                Contents(dir / "stderr.txt")};
  std::filesystem::remove(dir / "stdout.txt");
  std::filesystem::remove(dir / "stderr.txt");
  return run;
}

// Runs the driver without arguments in its own working folder, which holds `files` (name, content).
inline DriverRun RunDriver(const std::string& folder,
                           const std::vector<std::pair<std::string, std::string>>& files) {
  const std::filesystem::path dir = FreshFolder(folder);
  for (const auto& [name, content] : files) std::ofstream(dir / name, std::ios::binary) << content;
  DriverRun run = RunDriverIn(dir, "");
  std::filesystem::remove_all(dir);
  return run;
}

}  // namespace mirewick::test
