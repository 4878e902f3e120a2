#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/test_support.h"

namespace mirewick {
namespace {

namespace fs = std::filesystem;

struct DriverRun {
  int exitCode;
  std::string out;
  std::string err;
};

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the driver in its own working folder, which holds `files` (name, content).
DriverRun RunDriver(const std::string& folder,
              const std::vector<std::pair<std::string, std::string>>& files) {
  const fs::path dir = test::TempPath(folder);
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& [name, content] : files) std::ofstream(dir / name, std::ios::binary) << content;
  const std::string command = "cd '" + dir.string() + "' && '" MIREWICK_DRIVER_PATH
                              "' > stdout.txt 2> stderr.txt";
  const int status = std::system(command.c_str());
  DriverRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Contents(dir / "stdout.txt"),
          Contents(dir / "stderr.txt")};
  fs::remove_all(dir);
  return run;
}

TEST(Driver, LoadsTheExampleSilently) {
  const DriverRun run =
      RunDriver("driver_ok", {{"test.blif", Contents(MIREWICK_SOURCE_DIR "/examples/test.blif")}});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

TEST(Driver, ReportsFileFailuresOnOneLine) {
  struct Case {
    const char* folder;
    const char* content;  // null: no test.blif at all
    const char* error;
  };
  const Case cases[] = {
      {"driver_missing", nullptr, "I/O Exception: Network::LoadBlif: Cannot open file: test.blif\n"},
      {"driver_bad", ".model m\n.bogus\n",
       "I/O Exception: Network::LoadBlif: Bad or damaged Blif file: test.blif\n"},
      {"driver_value", ".names a b\n1 1\n0 0\n",
       "I/O Exception: Bad or damaged Blif file: test.blif\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, std::string>> files;
    if (c.content != nullptr) files.emplace_back("test.blif", c.content);
    const DriverRun run = RunDriver(c.folder, files);
    EXPECT_EQ(run.exitCode, 1) << c.folder;
    EXPECT_EQ(run.out, "") << c.folder;
    EXPECT_EQ(run.err, c.error) << c.folder;
  }
}

}  // namespace
}  // namespace mirewick
