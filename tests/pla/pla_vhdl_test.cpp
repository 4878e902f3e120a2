/*
 * Exports small covers to VHDL and compares the written text, or the exception message, with what
 * is expected. The fixture owns a scratch folder, and Save turns a test name into a file there, so
 * each case writes and reads back its own file. The PLA is passed by non-const reference because
 * an export also stores generated port names in it, which several tests check afterwards. The last
 * test hands the files to ghdl when that tool is installed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cover_truth.h"
#include "pla_test_helpers.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

using test::MessageOf;
using test::FileText;
using test::MakePLA;
using test::TempPath;

namespace fs = std::filesystem;

// A scratch folder removed at the end of the test.
class VhdlFiles : public ::testing::Test {
 protected:
  // The folder must exist before the first Save: SaveVHDL does not create folders, as the
  // IOException for dir/missing shows.
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }

  // The file's base name becomes the entity name ("and2" gives "entity and2"), so a name meant for
  // ghdl must be a legal VHDL identifier.
  std::string Save(PLA& pla, const std::string& name) {
    const std::string path = dir + "/" + name + ".vhd";
    pla.SaveVHDL(path);
    return path;
  }

  const std::string dir = TempPath("vhdl");
};

TEST_F(VhdlFiles, WritesOneAndSignalPerRowAndOneOrPerOutput) {
  PLA pla = MakePLA({"1- 1", "01 1"});
  EXPECT_EQ(FileText(Save(pla, "and2")),
            "library IEEE;\n"
            "use IEEE.std_logic_1164.all;\n"
            "\n"
            "entity and2 is\n"
            "   port( x0, x1: in std_logic;\n"
            "         y0: out std_logic);\n"
            "end and2;\n"
            "\n"
            "architecture PLA of and2 is\n"
            "   signal t_0, t_1: std_logic;\n"
            "   signal n_x0, n_x1: std_logic;\n"
            "\n"
            "begin\n"
            "   n_x0 <= not x0;\n"
            "   n_x1 <= not x1;\n"
            "\n"
            "   t_0 <= x0;\n"
            "   t_1 <= n_x0 and x1;\n"
            "\n"
            "   y0 <= t_0 or t_1;\n"
            "end PLA;\n");
  EXPECT_EQ(pla.getINames(), (std::vector<std::string>{"x0", "x1"}));  // the PLA keeps them
}

TEST_F(VhdlFiles, ConstantRowsAndOutputsAndNamesAsGiven) {
  // Row 0 has no literal, so t_0 is '1'. Only a '1' in an output column adds a row to that output:
  // y0 has one in row 0, while y1 (~ and -) and y2 (0 and ~) have none and become '0'.
  PLA pla = MakePLA({"-- 1~0", "10 0-~"}, "fdr");
  pla.setINames({"a[0]", "b"});
  const std::string text = FileText(Save(pla, "consts"));
  EXPECT_NE(text.find("   signal n_a[0], n_b: std_logic;\n"), std::string::npos);
  EXPECT_NE(text.find("   t_0 <= '1';\n   t_1 <= a[0] and n_b;\n"), std::string::npos);
  EXPECT_NE(text.find("   y0 <= t_0;\n   y1 <= '0';\n   y2 <= '0';\n"), std::string::npos);

  // Without rows there is no row signal to declare.
  PLA none(2, 1);
  none.setType("f");
  const std::string empty = FileText(Save(none, "none"));
  EXPECT_EQ(empty.find("signal t_"), std::string::npos);
  EXPECT_NE(empty.find("   y0 <= '0';\n"), std::string::npos);
}

TEST_F(VhdlFiles, RefusesCoversWithoutOnSetOrPortsBeforeTouchingAnything) {
  PLA r = MakePLA({"1 0"}, "r");
  EXPECT_EQ(MessageOf<RuntimeException>([&] { Save(r, "off"); }),
            "Runtime Exception: On-set is not specified. Cannot export to VHDL.");
  // The cover is checked before names are generated and before the file is opened, so a refusal
  // changes neither the PLA nor the disk.
  EXPECT_TRUE(r.getINames().empty());
  EXPECT_FALSE(fs::exists(dir + "/off.vhd"));

  PLA noInputs(0, 1);
  noInputs.setType("f");
  EXPECT_EQ(MessageOf<RuntimeException>([&] { Save(noInputs, "k"); }),
            "Runtime Exception: PLA::SaveVHDL: A VHDL entity needs at least one input and one "
            "output");
  EXPECT_FALSE(fs::exists(dir + "/k.vhd"));

  PLA f = MakePLA({"1 1"});
  const std::string path = dir + "/missing/x.vhd";
  EXPECT_EQ(MessageOf<IOException>([&] { f.SaveVHDL(path); }),
            "I/O Exception: Cannot create a file: " + path);
  // An open failure comes later than those checks: the generated output name is already stored.
  EXPECT_EQ(f.getONames(), std::vector<std::string>{"y0"});
}

TEST_F(VhdlFiles, GhdlAnalysesWhatWeWrite) {
  if (std::system("ghdl --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "ghdl not installed";
  std::vector<PLA> covers;
  covers.push_back(MakePLA({"1- 1", "01 1"}));
  covers.push_back(MakePLA({"-- 1~0", "10 0-~", "0- 11~"}, "fdr"));
  PLA none(3, 2);
  none.setType("f");
  covers.push_back(none);
  const fs::path mcnc = test::BenchmarkFolder("mcnc-pla");
  if (mcnc.empty() && test::BenchmarksRequired()) ADD_FAILURE() << "benchmark folder mcnc-pla not found";
  for (const char* name : {"sqr6", "b12"}) {
    if (mcnc.empty() || !fs::exists(mcnc / (std::string(name) + ".pla"))) continue;
    PLA pla;
    pla.LoadPLA((mcnc / (std::string(name) + ".pla")).string());
    // Without names the export generates x0, y0 and so on, instead of using those from the
    // benchmark file.
    pla.ClearNames();
    covers.push_back(pla);
  }
  for (size_t k = 0; k < covers.size(); ++k) {
    const std::string path = Save(covers[k], "cover" + std::to_string(k));
    const std::string command = "ghdl -a --workdir=" + dir + " " + path + " > " + dir + "/log 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << FileText(path) << FileText(dir + "/log");
  }
}

}  // namespace
}  // namespace mirewick
