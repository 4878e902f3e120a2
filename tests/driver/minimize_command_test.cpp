// `mirewick minimize`: the lenient reading of the classic PLA format, the result and its
// figures, and the messages for input it cannot minimize.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "driver_process.h"
#include "engine/minimize/minimize.h"
#include "pla/pla.h"

namespace mirewick {
namespace {

namespace fs = std::filesystem;
using test::DriverRun;

// Runs the driver as a separate process in a folder of its own and judges it by its exit code, its
// two output streams and the files it leaves. Each test writes its PLA text with Write, starts the
// command with Run and reads the cover back with Load. Load goes through the library's own reader,
// so a result counts only when that reader accepts it too. The folder is made before each test and
// removed after it, so file names can repeat between tests.
class MinimizeCommand : public ::testing::Test {
 protected:
  void SetUp() override { dir = test::FreshFolder("minimize_cli"); }
  void TearDown() override { fs::remove_all(dir); }

  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next Run. Binary mode keeps the line ends exactly as the test spells them.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name, std::ios::binary) << text; }
  DriverRun Run(const std::string& arguments) { return test::RunDriverIn(dir, arguments); }
  PLA Load(const std::string& name) {
    PLA pla;
    pla.LoadPLA((dir / name).string());
    return pla;
  }

  fs::path dir;
};

// A row ends by its count of characters, not by its line: with .i 4 and .o 2 it takes six, so "10
// -1 1" and the "0" below it join to 10-1 10.
TEST_F(MinimizeCommand, ReadsTheClassicFormatAsTheStrictFormReadsItsEquivalent) {
  const struct {
    const char* what;
    const char* lenient;
    const char* strict;
  } cases[] = {
      {"parts split over words and lines", ".i 4\n.o 2\n10 -1 1\n0\n0000 01\n.e\n", ".i 4\n.o 2\n10-1 10\n0000 01\n.e\n"},
      {"comments glued to rows", ".i 2\n.o 1\n11 1# both\n01 1#one\n", ".i 2\n.o 1\n11 1\n01 1\n.e\n"},
      {"type letters in another order", ".i 2\n.o 1\n.type rf\n11 1\n00 0\n", ".i 2\n.o 1\n.type fr\n11 1\n00 0\n.e\n"},
      {"'-' and '~' outputs, '|' separators", ".i 2\n.o 2\n.type fd\n1-|1~\n0- -1\n", ".i 2\n.o 2\n.type fd\n1- 1~\n0- -1\n.e\n"},
      {"short name lists", ".i 2\n.o 2\n.ilb a\n.ob f\n11 11\n", ".i 2\n.o 2\n.ilb a x1\n.ob f y1\n11 11\n.e\n"},
      {"a row count that is only a claim", ".i 2\n.o 1\n.p 1000000\n11 1\n", ".i 2\n.o 1\n11 1\n.e\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write("in.pla", c.lenient);
    Write("strict.pla", c.strict);
    const DriverRun run = Run("-q minimize in.pla -o out.pla --verify");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const PLA strict = Load("strict.pla");
    const PLA result = Load("out.pla");
    // The reference is the strict text, loaded apart from the command. A lenient misreading would
    // run through the command's whole work, and only this comparison with a second source shows
    // it.
    EXPECT_EQ(VerifyMinimized(strict, result), "");
    EXPECT_EQ(result.getINames(), strict.getINames());
    EXPECT_EQ(result.getONames(), strict.getONames());
  }
}

TEST_F(MinimizeCommand, WritesTheCoverAndItsFigures) {
  Write("in.pla", ".i 2\n.o 1\n.ilb a b\n.ob y\n01 1\n10 1\n11 1\n.e\n");
  const DriverRun run = Run("-q minimize in.pla --stats");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, ".i 2\n.o 1\n.p 2\n.type f\n.ilb a b\n.ob y\n-1 1\n1- 1\n.e\n");
  // The 30 characters are just the cube and literal counts; what follows on the line is not
  // pinned. Three cubes of two literals make 6, and -1 and 1- have one each, which makes 2.
  EXPECT_EQ(run.err.substr(0, 30), "cubes 3 -> 2, literals 6 -> 2,");
  // With -o the standard output is free, so the figures go there; above, the cover takes it and
  // they move to the error stream.
  const DriverRun toFile = Run("-q minimize in.pla -o out.pla --stats");
  EXPECT_EQ(toFile.out.substr(0, 30), "cubes 3 -> 2, literals 6 -> 2,");
  EXPECT_EQ(Load("out.pla").getNumTerms(), 2U);
}

TEST_F(MinimizeCommand, EndsBadInputWithAClearMessage) {
  // The messages are matched as parts of the error stream. In the second case 11 lies inside 1-,
  // so one point is both on and off; in the fourth a row needs four characters and gets three.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {".i 2\n.o 0\n", "Bad or damaged PLA file: in.pla: .o 0: a cover needs at least one input and one output"},
      {".i 2\n.o 1\n.type fr\n1- 1\n11 0\n", "Minimize: ON-set and OFF-set intersect at output 0"},
      {".i 2\n.o 1\n1x 1\n", "Bad or damaged PLA file: in.pla: bad character in the input part 1x"},
      {".i 2\n.o 2\n11 1\n", "Bad or damaged PLA file: in.pla: the last row stops short"},
      {".i 2\n.o 1\n.mv 3 0 2 2\n", "Bad or damaged PLA file: in.pla: unsupported keyword .mv"},
      {"11 1\n", "Bad or damaged PLA file: in.pla: a row before .i and .o"},
      {".i 2\n.o 1\n.type fx\n", "Bad or damaged PLA file: in.pla: unknown .type fx"},
      {".i 2\n.o 1\n.type fr\n11 1\n.type r\n", "Bad or damaged PLA file: in.pla: .type after the first row"},
      // A bare .type (the writer's line for a cover without any set) is read, as a type without letters.
      {".i 2\n.o 1\n.type\n11 1\n", "Minimize: the cover's type gives no ON-set"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Write("in.pla", c.text);
    const DriverRun run = Run("-q minimize in.pla -o out.pla");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // Nothing deletes out.pla between the cases, so this holds only while no case so far has
    // written it.
    EXPECT_FALSE(fs::exists(dir / "out.pla"));
  }
  // One input past the limit of 16, the smallest width the exact mode must refuse.
  Write("wide.pla", ".i 17\n.o 1\n1---------------- 1\n.e\n");
  const DriverRun exact = Run("-q minimize wide.pla --exact");
  EXPECT_EQ(exact.exitCode, 1);
  EXPECT_NE(exact.err.find("Minimize: too large for the exact mode: 17 inputs, more than 16"), std::string::npos) << exact.err;
}

// The covers the library's reader refuses; the library's tests verify the others.
TEST_F(MinimizeCommand, MinimizesAndVerifiesTheMCNCCoversOnlyTheLenientModeReads) {
  MIREWICK_REQUIRE_BENCHMARKS(mcnc, "mcnc-pla");
  for (const char* name : {"amd", "cps", "dekoder", "ex4", "exep", "in4", "mish", "newxcpla1", "tms", "x2dn"}) {
    SCOPED_TRACE(name);
    // No VerifyMinimized here, as the library cannot load these sources for comparison. The check
    // rests on --verify and the exit code, and only the written cover is loaded.
    const DriverRun run = Run("-q minimize '" + (mcnc / (std::string(name) + ".pla")).string() + "' -o out.pla --verify");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_GT(Load("out.pla").getNumTerms(), 0U);
  }
}

}  // namespace
}  // namespace mirewick
