// `mirewick cec`: what it prints and the exit code of every outcome.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "driver/driver_process.h"
#include "engine_cec/cec_fixtures.h"

namespace mirewick::test {
namespace {

// Each test starts the driver on netlists that SetUp writes to a folder of their own, which
// TearDown deletes; Run works inside that folder, so arguments name files without a path. The
// small networks are variations on f = ab + c, and a pair of 6-bit multipliers is there to exhaust
// tight limits. The exit codes expected are 0 for equivalent, 3 for different, 4 for undecided, 1
// for networks that cannot be compared and 2 for bad usage.
class CecCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = FreshFolder("cec_command");
    Write("and.blif", ".model m\n.inputs a b c\n.outputs f\n.names a b c f\n11- 1\n--1 1\n.end\n");
    Write("and.bench", "INPUT(c)\nINPUT(b)\nINPUT(a)\nOUTPUT(f)\nt = AND(a, b)\nf = OR(t, c)\n");
    // Here f = a + c instead of ab + c, which differs only at a = 1, b = 0, c = 0, so the test can
    // expect that exact counterexample.
    Write("wrong.blif", ".model m\n.inputs a b c\n.outputs f\n.names a b c f\n1-- 1\n--1 1\n.end\n");
    Write("other.blif", ".model m\n.inputs a b d\n.outputs f\n.names a b d f\n11- 1\n--1 1\n.end\n");
    Write("loop.blif", ".model m\n.inputs a b c\n.outputs f\n.names a t f\n11 1\n.names f t\n1 1\n.end\n");
    Write("m.blif", MultiplierBlif(6, false));
    Write("ms.blif", MultiplierBlif(6, true));
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // The temporary stream closes at the end of the statement, so the text is written out before Run
  // needs it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  DriverRun Run(const std::string& arguments) { return RunDriverIn(dir, "-q cec " + arguments); }

  std::filesystem::path dir;
};

TEST_F(CecCommand, PrintsEachVerdictWithItsExitCode) {
  // Any two formats the command line reads.
  DriverRun run = Run("and.blif and.bench");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "equivalent\n");
  EXPECT_EQ(Run("and.blif and.bench --json").out, "{\"result\": \"equivalent\"}\n");

  run = Run("and.blif wrong.blif");
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(run.out, "not equivalent: output f differs for\n  a = 1\n  b = 0\n  c = 0\n");
  run = Run("and.blif wrong.blif --json");
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(run.out, "{\"result\": \"not_equivalent\", \"output\": \"f\", \"counterexample\": {\"a\": 1, \"b\": 0, \"c\": 0}}\n");

  run = Run("m.blif ms.blif --conflicts 1");
  EXPECT_EQ(run.exitCode, 4);
  EXPECT_EQ(run.out, "undecided (the conflict limit ran out)\n");
  run = Run("m.blif ms.blif --timeout 0.000001 --json --threads 2");
  EXPECT_EQ(run.exitCode, 4);
  EXPECT_EQ(run.out, "{\"result\": \"undecided\", \"reason\": \"the time limit ran out\"}\n");
}

TEST_F(CecCommand, RefusesBadInputAndUsage) {
  const struct {
    std::string arguments;
    int exitCode;
    std::string message;
  } cases[] = {
      {"and.blif other.blif", 1, "only in the first network: c; only in the second network: d"},
      {"loop.blif and.blif", 1, "combinational loop through"},
      {"and.blif missing.blif", 1, "missing.blif"},
      {"and.blif and.bench --timeout 0", 2, "--timeout must be a positive number of seconds"},
      {"and.blif and.bench --threads 0", 2, "--threads must be at least 1"},
      {"and.blif", 2, ""},
  };
  for (const auto& c : cases) {
    const DriverRun run = Run(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.err;
    // An empty message is found at position 0, so the last case asks nothing of the error text.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << "\n" << run.err;
    // "not equivalent" and "not_equivalent" contain this word too, so one search rules out both
    // verdicts.
    EXPECT_EQ(run.out.find("equivalent"), std::string::npos) << c.arguments;
  }
}

}  // namespace
}  // namespace mirewick::test
