/*
 * Starts the driver as its own process in a fresh folder and compares exit code, standard output
 * and standard error exactly. RunDriver passes no arguments, so each case works only through the
 * presence and content of test.blif in that folder.
 */
#include <gtest/gtest.h>

#include "driver/driver_process.h"

namespace mirewick {
namespace {

using test::Contents;
using test::DriverRun;
using test::RunDriver;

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
  // The third cover gives output value 1 in one row and 0 in the next, and its expected message
  // carries no Network::LoadBlif prefix, unlike the other two.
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
