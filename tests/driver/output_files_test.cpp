// Where the command line's outputs land: only in the target, through links, in place for pipes,
// with the target's permissions, for every name the system allows.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "driver/driver_process.h"

namespace mirewick {
namespace {

namespace fs = std::filesystem;
using test::Contents;

constexpr const char* kCircuit = "INPUT(a)\nINPUT(b)\nOUTPUT(y)\ny = NAND(a, b)\n";
constexpr const char* kWritten = ".model in\n.inputs a b\n.outputs y\n.names a b y\n11 0\n.end\n";

class OutputFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::FreshFolder("output-files");
    std::ofstream(dir / "in.bench", std::ios::binary) << kCircuit;
  }
  void TearDown() override { fs::remove_all(dir); }

  // A shell command in the folder, where "$0" is the driver; its exit code.
  int Shell(const std::string& script) {
    const std::string command = "cd '" + dir.string() + "' && sh -c '" + script + "' '" MIREWICK_DRIVER_PATH
                                "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::vector<std::string> Entries() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir;
};

TEST_F(OutputFiles, PlantedLinksRedirectNothing) {
  // Links at every staging name of a scheme that derives it from the target and the process id
  // (exec keeps the shell's id, which the shell knows beforehand), and at the usual suffixes.
  std::ofstream(dir / "victim.txt") << "precious\n";
  const std::string plant =
      "for n in out.blif.tmp$$ out.blif.tmp out.blif~ .out.blif.tmp out.blif.$$; do ln -s victim.txt $n; done; ";
  ASSERT_EQ(Shell(plant + "exec \"$0\" convert in.bench out.blif"), 0);
  EXPECT_EQ(Contents(dir / "victim.txt"), "precious\n");
  EXPECT_FALSE(fs::is_symlink(dir / "out.blif"));
  EXPECT_EQ(Contents(dir / "out.blif"), kWritten);
  EXPECT_EQ(Entries().size(), 8u) << "the input, the victim, five links and the output";
}

TEST_F(OutputFiles, DrawingsStageNothingUnderPredictableNames) {
  if (std::system("command -v dot >/dev/null 2>&1") != 0) GTEST_SKIP() << "Graphviz not installed";
  std::ofstream(dir / "victim.txt") << "precious\n";
  ASSERT_EQ(Shell("ln -s victim.txt out.svg.tmp.dot; ln -s victim.txt out.svg.tmp.svg; "
                  "\"$0\" draw in.bench out.svg"),
            0);
  EXPECT_EQ(Contents(dir / "victim.txt"), "precious\n");
  EXPECT_NE(Contents(dir / "out.svg").find("<svg"), std::string::npos);
  EXPECT_EQ(Entries().size(), 5u);
}

TEST_F(OutputFiles, PipesAreWrittenInPlace) {
  ASSERT_EQ(::mkfifo((dir / "out.blif").c_str(), 0600), 0);
  // The reader gives up after a while, so that a writer that replaces the pipe cannot hang us.
  ASSERT_EQ(Shell("\"$0\" convert in.bench out.blif & timeout 20 cat out.blif > got.txt; wait $!"), 0);
  EXPECT_TRUE(fs::is_fifo(dir / "out.blif"));
  EXPECT_EQ(Contents(dir / "got.txt"), kWritten);
}

TEST_F(OutputFiles, LinksAreWrittenThroughAndModesKept) {
  std::ofstream(dir / "real.blif") << "old\n";
  ASSERT_EQ(::chmod((dir / "real.blif").c_str(), 0640), 0);
  fs::create_symlink("real.blif", dir / "link.blif");
  fs::create_directory(dir / "sub");
  fs::create_symlink("../later.blif", dir / "sub" / "dangling.blif");

  ASSERT_EQ(Shell("\"$0\" convert in.bench link.blif && \"$0\" convert in.bench sub/dangling.blif"), 0);
  EXPECT_TRUE(fs::is_symlink(dir / "link.blif"));
  EXPECT_EQ(Contents(dir / "real.blif"), kWritten);
  struct stat info {};
  ASSERT_EQ(::stat((dir / "real.blif").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  // A link to a file not there yet creates it where the link points.
  EXPECT_TRUE(fs::is_symlink(dir / "sub" / "dangling.blif"));
  EXPECT_EQ(Contents(dir / "later.blif"), kWritten);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"in.bench", "later.blif", "link.blif", "real.blif", "sub"}));
}

TEST_F(OutputFiles, NamesUpToTheSystemLimitAreWritten) {
  const long limit = ::pathconf(dir.c_str(), _PC_NAME_MAX);
  ASSERT_GT(limit, 10);
  const std::string name = std::string(static_cast<std::size_t>(limit) - 5, 'x') + ".blif";
  ASSERT_EQ(Shell("exec \"$0\" convert in.bench " + name), 0);
  EXPECT_EQ(Contents(dir / name), kWritten);
  EXPECT_EQ(Entries().size(), 2u);
}

}  // namespace
}  // namespace mirewick
