/*
 * Redraws one terminal line through carriage returns and erases it on Clear or destruction; when
 * not shown, both do nothing.
 */
#include "driver/cli/progress.h"

#include <unistd.h>

#include <cstdio>

namespace mirewick::driver {

Progress::Progress(bool quiet) : shown(!quiet && ::isatty(STDERR_FILENO) != 0) {}

Progress::~Progress() { Clear(); }

void Progress::Update(const std::string& what, uint64_t done, uint64_t total) {
  if (!shown) return;
  const auto now = std::chrono::steady_clock::now();
  // The first call after construction or Clear draws at once; later ones wait until 200 ms have
  // passed since the last drawing.
  if (drawn && now - lastDraw < std::chrono::milliseconds(200)) return;
  lastDraw = now;
  drawn = true;
  const unsigned percent = total == 0 ? 100 : static_cast<unsigned>(done * 100 / total);
  std::fprintf(stderr, "\r%s: %u%%\033[K", what.c_str(), percent);
  std::fflush(stderr);
}

void Progress::Clear() {
  if (!drawn) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  drawn = false;
}

}  // namespace mirewick::driver
