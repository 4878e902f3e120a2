// Progress of long work on the error stream, shown only when that stream is a terminal.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace mirewick::driver {

class Progress {
 public:
  // Shows nothing when `quiet` is set or the error stream is not a terminal (a pipe, a file, a
  // test harness), so scripted runs get clean output.
  explicit Progress(bool quiet);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  bool IsShown() const { return shown; }
  // "what: 42%" on one rewritten line; redrawn at most a few times a second.
  void Update(const std::string& what, uint64_t done, uint64_t total);
  // Erases the progress line.
  void Clear();

 private:
  bool shown;
  bool drawn = false;
  std::chrono::steady_clock::time_point lastDraw{};
};

}  // namespace mirewick::driver
