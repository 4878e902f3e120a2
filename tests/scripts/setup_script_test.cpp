// scripts/setup.sh, run against stand-ins for dpkg-query, id and apt-get, so that no case depends
// on what this machine has installed or on who runs the tests.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "driver/driver_process.h"

namespace mirewick {
namespace {

namespace fs = std::filesystem;
using test::Contents;

class SetupScript : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::FreshFolder("setup_script");
    // Reports the packages named in $MISSING as not installed; apt-get and id log or fake.
    Stub("dpkg-query",
         "for p in $MISSING; do [ \"$p\" = \"$3\" ] && { echo -n not-installed; exit 0; }; done; "
         "echo -n installed");
    Stub("id", "echo $FAKE_UID");
    Stub("apt-get", "echo \"apt-get $*\" >> '" + (dir / "apt.log").string() + "'");
  }
  void TearDown() override { fs::remove_all(dir); }

  void Stub(const std::string& name, const std::string& body) {
    const fs::path file = dir / name;
    std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(file, fs::perms::owner_all);
  }

  struct Result {
    int exitCode;
    std::string err;
    std::string apt;
  };

  Result Run(const std::string& stage, const std::string& missing, int uid) {
    fs::remove(dir / "apt.log");
    const std::string command = "PATH='" + dir.string() + "':\"$PATH\" MISSING='" + missing +
                                "' FAKE_UID=" + std::to_string(uid) + " bash '" MIREWICK_SOURCE_DIR
                                "/scripts/setup.sh' " + stage + " > /dev/null 2> '" +
                                (dir / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Contents(dir / "err.txt"), Contents(dir / "apt.log")};
  }

  fs::path dir;
};

TEST_F(SetupScript, InstallsOnlyWhatIsMissing) {
  // Everything there: nothing said, nothing installed, whoever runs it.
  for (int uid : {0, 1000}) {
    const Result all = Run("test", "", uid);
    EXPECT_EQ(all.exitCode, 0);
    EXPECT_EQ(all.err, "");
    EXPECT_EQ(all.apt, "");
  }
  const Result root = Run("test", "cmake yosys", 0);
  EXPECT_EQ(root.exitCode, 0);
  EXPECT_EQ(root.apt, "apt-get update -q\napt-get install -y -q --no-install-recommends cmake yosys\n");
  // The build does not wait for the test tools.
  const Result build = Run("build", "yosys", 0);
  EXPECT_EQ(build.exitCode, 0);
  EXPECT_EQ(build.apt, "");
}

TEST_F(SetupScript, UserWithoutPackagesGetsTheInstallLine) {
  const Result user = Run("build", "cmake libcli11-dev", 1000);
  EXPECT_EQ(user.exitCode, 1);
  EXPECT_EQ(user.apt, "");
  EXPECT_EQ(user.err.substr(user.err.find('\n') + 1), "apt-get install cmake libcli11-dev\n");
  EXPECT_EQ(Run("nope", "", 0).exitCode, 2);
}

}  // namespace
}  // namespace mirewick
