/*
 * Checks how clause covers are read from and written to DIMACS CNF text, and how the same class
 * writes readable clauses, pseudo-Boolean constraints and one-output PLAs. Most cases turn a text
 * into a cover with Read or ReadCNF and compare its cubes as texts, where position i holds '1' for
 * variable i + 1, '0' for its negation and '-' where the variable is absent. Failures are compared
 * by their full message, and the cover is looked at afterwards, because what it holds after a
 * failure is fixed here too. The last test lets an external minisat judge the written files and is
 * skipped where that program is missing.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "sopla/sopla.h"
#include "sopla/sopla_test_util.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

using test::CubeTexts;
using test::TempPath;
using test::MessageOf;
using Texts = std::vector<std::string>;

// Returns the cover only on success: when ReadCNF throws, the local cover is lost, so tests that
// look at what a failed reading left behind call ReadCNF on a cover of their own.
SoPLA Read(const std::string& text, const ResourceLimits& limits = ResourceLimits()) {
  SoPLA cover;
  std::istringstream in(text);
  cover.ReadCNF(in, "in.cnf", limits);
  return cover;
}

// Takes the writer as a member pointer, so one helper serves WriteCNF, WriteCNF_text and WritePLA.
// WritePBO has a further argument and does not fit this signature.
std::string Written(const SoPLA& cover, void (SoPLA::*write)(std::ostream&) const) {
  std::ostringstream out;
  (cover.*write)(out);
  return out.str();
}

// Binary mode keeps line ends as they are on disk, so expectations hold byte for byte. A file that
// cannot be opened gives an empty text, not an error.
std::string FileText(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::string& fileName, const std::string& text) {
  // The stream is a temporary, closed at the end of this statement, so the text is in the file
  // before the caller opens it again.
  std::ofstream(fileName, std::ios::binary) << text;
}

// A clause cover over named inputs, from DIMACS-like literal lists.
SoPLA Clauses(uint32_t n, const std::vector<std::vector<int>>& clauses) {
  SoPLA cover(n);
  cover.setCNF();
  for (const auto& literals : clauses) {
    Cube clause(n);
    clause.setType(CUBE_OR);
    // DIMACS counts variables from 1 and the cover from 0: -3 sets input 2 to Lit_0. A variable
    // that is not listed stays '-'.
    for (int v : literals) clause.setLit(static_cast<uint32_t>(std::abs(v) - 1), v > 0 ? Lit_1 : Lit_0);
    cover.AppendTerm(clause);
  }
  // SaveCNF writes these names as comments such as "c 1 x1" and loading takes them back, so a
  // reloaded cover can equal its source by name.
  for (uint32_t i = 0; i < n; ++i) cover.setIName(i, "x" + std::to_string(i + 1));
  return cover;
}

TEST(CnfFiles, LoadsClausesAndWritesThemBack) {
  const std::string file = TempPath("clauses.cnf");
  WriteFile(file, "p cnf 3 2\n1 -3 0\n2 0\n");
  SoPLA cover;
  cover.LoadCNF(file);
  EXPECT_TRUE(cover.isCNF());
  EXPECT_EQ(cover.getInputs(), 3u);
  EXPECT_EQ(CubeTexts(cover), Texts({"1-0", "-1-"}));
  for (const Cube& clause : cover.getCubes()) EXPECT_EQ(clause.getType(), CUBE_OR);
  // Without name comments no name list is made. The writer still puts out one "c" line per input,
  // with nothing after the number.
  EXPECT_TRUE(cover.getInputNames().empty());

  cover.SaveCNF(file);
  EXPECT_EQ(FileText(file), "c 1 \nc 2 \nc 3 \np cnf 3 2\n1 -3 0\n2 0\n");
  std::remove(file.c_str());
}

TEST(CnfFiles, NameCommentsNameInputsAndAreKept) {
  const SoPLA cover = Read(
      "c 2 carry\n"
      "c 1 first input\n"
      "c 03 padded\n"   // not written as a number is written: no name
      "c 2 later\n"     // only the first comment for an input counts
      "p cnf 3 1\n"
      "-1 2 0\n");
  EXPECT_EQ(cover.getInputNames(), Texts({"first input", "carry", ""}));
  EXPECT_EQ(cover.getComments().size(), 4u);
  // Generated name lines come first, one per input, then the four kept comments in file order,
  // then the problem line. As the first comment for an input counts, the generated names win when
  // this text is read again.
  EXPECT_EQ(Written(cover, &SoPLA::WriteCNF),
            "c 1 first input\nc 2 carry\nc 3 \n"
            "c 2 carry\nc 1 first input\nc 03 padded\nc 2 later\n"
            "p cnf 3 1\n-1 2 0\n");
}

TEST(CnfFiles, BackslashesInNamesAndCommentsAreWrittenDoubledAndReadBack) {
  // Read through doubled backslashes, the name and the last comment hold one each; written as they
  // are, the name would lose it and the comment would swallow the problem line.
  const SoPLA cover = Read("c 1 a\\\\b\nc x\\\\\np cnf 1 1\n1 0\n");
  // C++ escaping comes on top of the file's own: the literal above puts two backslashes between a
  // and b in the file, and the name holds one.
  ASSERT_EQ(cover.getIName(0), "a\\b");
  const std::string written = Written(cover, &SoPLA::WriteCNF);
  EXPECT_EQ(written, "c 1 a\\\\b\nc 1 a\\\\b\nc x\\\\\np cnf 1 1\n1 0\n");
  const SoPLA back = Read(written);
  EXPECT_EQ(back.getIName(0), "a\\b");
  EXPECT_EQ(back.getComments().back(), "c x\\");
  EXPECT_EQ(CubeTexts(back), Texts({"1"}));
}

// Each case declares as many clauses as it expects, since another count would make Read throw.
// With the lone "0" line the header says 1, so reading "2 0" after it would fail the case.
TEST(CnfFiles, ClauseLines) {
  const struct {
    const char* text;
    Texts clauses;
  } cases[] = {
      {"p cnf 3 2\n1 -3\n2 0\n", {"1-0", "-1-"}},        // a clause ends with its line
      {"p cnf 3 1\n1 -3 \\\n 2 0\n", {"110"}},           // unless a backslash joins the lines
      {"p cnf 3 1\n1 -1 3 0\n", {"0-1"}},                // a later literal of a variable wins
      {"p cnf 2 1\n# note\n\t1|-2\t0\n", {"10"}},        // '#' lines, tabs and '|'
      {"pp cnf 9 9\np cnf 2 1\n2 0\n", {"-1"}},          // a line not starting with the word p
      {"p cnf 2 1\n1 0\n0\n2 0\n", {"1-"}},              // an empty clause ends the reading
      {"p cnf 2 1\r\n-2 0\r\n", {"-0"}},
      {"p cnf 2 1\n1 0\n%\n0\n", {"1-"}},                // the trailer of some benchmark sets
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CubeTexts(Read(c.text)), c.clauses) << c.text;
  }
}

TEST(CnfFiles, MalformedFilesFailAndKeepWhatWasRead) {
  const std::string damaged = "I/O Exception: SoPLA::LoadCNF: Bad or damaged CNF file: in.cnf";
  // Reported once reading has ended, so the clauses read up to then are kept. A file without
  // clauses fails as well, even "p cnf 0 0", where zero declared matches zero read.
  const std::string count = "I/O Exception: SoPLA::LoadCNF: Bad or damaged CNF file (invalid number of terms): in.cnf";
  // Raised when a literal is set, hence a runtime and not an I/O message. 4294967297 is 2^32 + 1:
  // cut to 32 bits it would pass as variable 1, which that header does declare.
  const std::string range = "Runtime Exception: Cube::setLit: Index out of range";
  const struct {
    std::string text;
    std::string message;
    Texts kept;
  } cases[] = {
      {"p dnf 3 2\n1 0\n", damaged, {}},
      {"p cnf 3 3\n1 0\n2 0\n", count, {"1--", "-1-"}},
      {"p cnf 2 2\n1 0\n0\n2 0\n", count, {"1-"}},                   // reading stopped early
      {"p cnf 2 1\n1 0\n2 0\n", count, {"1-", "-1"}},
      {"p cnf 0 0\n", count, {}},
      {"", count, {}},
      {"c only a comment\n", count, {}},
      {"1 2 0\np cnf 2 1\n", range, {}},                              // a clause before the header
      {"p cnf 2 3\n1 0\n2 0\n-3 0\n", range, {"1-", "-1"}},
      {"p cnf 1 1\n4294967297 0\n", range, {}},                       // no wrap to variable 1
      {"p cnf 1 1\n-9223372036854775808 0\n", range, {}},
      {"p cnf 1 1\n99999999999999999999 0\n", range, {}},
      {"p cnf -3 1\n1 0\n", damaged, {}},
      {"p cnf 2147483648 1\n1 0\n", damaged, {}},                     // far more than memory holds
      {"p cnf 4294967297 1\n1 0\n", damaged, {}},
      {"p cnf 2 2\n1 0\np cnf 3 2\n2 0\n", damaged, {"1-"}},          // a second header
      {"p cnf 2 -1\n1 0\n", count, {"1-"}},
      {"p cnf 2 99999999999999999999\n1 0\n", count, {"1-"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The cover starts with three inputs and a cube, so every case also shows that the old content
    // goes. Were the old size still there, "1 2 0" ahead of its header would fit instead of being
    // out of range.
    SoPLA cover(std::string("111"));
    std::istringstream in(c.text);
    EXPECT_EQ(MessageOf([&] { cover.ReadCNF(in, "in.cnf"); }), c.message);
    EXPECT_TRUE(cover.isCNF());
    EXPECT_EQ(CubeTexts(cover), c.kept);
  }
}

TEST(CnfFiles, MissingFileAndRandomBytes) {
  const std::string missing = TempPath("no_such.cnf");
  SoPLA cover(std::string("11"));
  EXPECT_EQ(MessageOf([&] { cover.LoadCNF(missing); }),
            "I/O Exception: SoPLA::LoadCNF: Cannot open file: " + missing);
  // A failed opening also discards the old cube and leaves the cover marked as clauses.
  EXPECT_TRUE(cover.isEmpty());
  EXPECT_TRUE(cover.isCNF());

  // Whatever the bytes, reading ends in one of the library's exceptions or in a valid cover.
  uint32_t state = 12345;
  for (int round = 0; round < 200; ++round) {
    // Every second round starts with a good header, so that the random bytes reach the clause
    // reading and not just the header check.
    std::string bytes = round % 2 == 0 ? "p cnf 4 3\n" : "";
    const int length = 1 + round * 7;
    for (int i = 0; i < length; ++i) {
      // A linear congruential generator with a fixed start repeats the same bytes in every run;
      // its unsigned arithmetic wraps by definition. The bytes are taken from the upper bits
      // because the low ones have short periods.
      state = state * 1103515245u + 12345u;
      const char pool[] = "pcnf 0123456789-\n\\#\t|\r\0\xff";
      // The pool holds a zero byte, so its length comes from sizeof less the terminator; strlen
      // would stop early and lose the last character.
      bytes += round % 3 == 0 ? static_cast<char>(state >> 24) : pool[(state >> 16) % (sizeof(pool) - 1)];
    }
    SoPLA target;
    std::istringstream in(bytes);
    try {
      target.ReadCNF(in, "random");
    } catch (const CException&) {
    }
    // Checked after an exception too: clauses kept from a broken file must still be as wide as the
    // cover.
    for (const Cube& clause : target.getCubes()) ASSERT_EQ(clause.getSize(), target.getInputs());
  }
}

TEST(CnfFiles, WideHeadersCostOnlyWhatTheClausesHold) {
  // Sixteen million variables, from a caller who trusts the header: clauses are kept sparse and
  // no per-variable name list is made.
  ResourceLimits trusted;
  trusted.cnfVariablesPerByte = 1u << 20;
  const SoPLA cover = Read("c a wide problem\np cnf 16000000 2\n1 -16000000 0\n5 0\n", trusted);
  EXPECT_EQ(cover.getInputs(), 16000000u);
  ASSERT_EQ(cover.getCubeCount(), 2u);
  const Cube& first = cover.getCubes().front();
  EXPECT_TRUE(first.isSparse());
  EXPECT_EQ(first.getLit2(0), Lit_1);
  EXPECT_EQ(first.getLit2(15999999), Lit_0);
  // 16000000 variables less the two literals of the clause, at positions 0 and 15999999.
  EXPECT_EQ(first.getDCCount(), 15999998);
  EXPECT_TRUE(cover.getInputNames().empty());
}

TEST(CnfFiles, ClauseTextAndPseudoBooleanConstraints) {
  SoPLA cover = Clauses(3, {{1, -3}, {-2}});
  cover.setIName(0, "a");
  cover.setIName(1, "b");
  cover.setIName(2, "c");
  EXPECT_EQ(Written(cover, &SoPLA::WriteCNF_text), "(a + c')\n(b')\n");

  std::ostringstream pbo;
  // The objective text goes in unchanged after "min:". The constraints number the variables x1 to
  // x3 and do not use the names a, b and c set above.
  cover.WritePBO(pbo, "x1 + x2");
  EXPECT_EQ(pbo.str(),
            "* #variable= 3 #constraint= 2\n"
            "min: x1 + x2;\n"
            "+1*x1 -1*x3  >= 0;\n"
            "-1*x2  >= 0;\n");

  const std::string file = TempPath("clauses.opb");
  cover.SavePBO(file, "");
  // 39 characters take in the header line (30), the objective line (7) and the first two of a
  // constraint. An empty objective still gives a "min: ;" line.
  EXPECT_EQ(FileText(file).substr(0, 39), "* #variable= 3 #constraint= 2\nmin: ;\n+1");
  std::remove(file.c_str());
}

TEST(CnfFiles, OnlyClauseCoversAreWrittenAsClauses) {
  const SoPLA products(std::string("1-"));
  const std::string file = TempPath("never.cnf");
  EXPECT_EQ(MessageOf([&] { products.SaveCNF(file); }), "Runtime Exception: SoPLA::SaveCNF: SoPLA not CNF");
  EXPECT_EQ(MessageOf([&] { products.SaveCNF_text(file); }),
            "Runtime Exception: SoPLA::SaveCNF_text: SoPLA not CNF");
  EXPECT_EQ(MessageOf([&] { products.SavePBO(file, "x1"); }), "Runtime Exception: SoPLA::SavePBO: SoPLA not CNF");
  EXPECT_FALSE(std::ifstream(file).good());  // the check comes before the file is created
}

TEST(CnfFiles, OpenFailuresNameTheFile) {
  const SoPLA cover = Clauses(1, {{1}});
  // The folder no_dir is not created here, so a file inside it cannot be opened for writing.
  const std::string bad = TempPath("no_dir") + "/x";
  EXPECT_EQ(MessageOf([&] { cover.SaveCNF(bad); }), "I/O Exception: SoPLA::SaveCNF: Cannot open file: " + bad);
  EXPECT_EQ(MessageOf([&] { cover.SaveCNF_text(bad); }),
            "I/O Exception: SoPLA::SaveCNF_text: Cannot open file: " + bad);
  EXPECT_EQ(MessageOf([&] { cover.SavePBO(bad, ""); }), "I/O Exception: SoPLA::SavePBO: Cannot open file: " + bad);
  EXPECT_EQ(MessageOf([&] { cover.SavePLA(bad); }), "I/O Exception: SoPLA::SavePLA: Cannot create a file: " + bad);
}

TEST(PlaWriter, OneOutputPlaOfEitherPhase) {
  // A cover of the off phase is written with ".type r" and output 0; the on-phase covers below
  // have output 1 and no type line.
  EXPECT_EQ(Written(test::MakeCover({"11"}, {}, false), &SoPLA::WritePLA),
            ".i 2\n.o 1\n.p 1\n.type r\n\n11 0\n.e\n");
  SoPLA grown = test::MakeCover({"1"});
  grown.AddInput("");  // inputs with empty names only: no name line
  EXPECT_EQ(Written(grown, &SoPLA::WritePLA), ".i 2\n.o 1\n.p 1\n\n1- 1\n.e\n");

  SoPLA named = test::MakeCover({"1-0", "01-"}, {"a", "b", "c"});
  named.setOutName("f");
  const std::string file = TempPath("cover.pla");
  named.SavePLA(file);
  EXPECT_EQ(FileText(file), ".i 3\n.o 1\n.p 2\n.ilb a b c\n.ob f\n\n1-0 1\n01- 1\n.e\n");
  std::remove(file.c_str());
}

// minisat's answer on a file: 10 satisfiable, 20 unsatisfiable; the model goes to `result`.
int Minisat(const std::string& cnf, const std::string& result) {
  // On a timeout the exit status is 124, neither 10 nor 20, so a hanging solver fails the test
  // instead of blocking it.
  const std::string command = "timeout 30 minisat -verb=0 '" + cnf + "' '" + result + "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CnfFiles, MinisatReadsWhatWeWrite) {
  if (std::system("command -v minisat >/dev/null 2>&1") != 0) GTEST_SKIP() << "minisat not installed";

  // Three pigeons in two holes: p(i, j) is variable 2i + j + 1.
  std::vector<std::vector<int>> pigeons;
  for (int i = 0; i < 3; ++i) pigeons.push_back({2 * i + 1, 2 * i + 2});
  // Here j counts from 1, so 2a + j is p(a, j - 1): j = 1, a = 0, b = 1 gives {-1, -3}, pigeons 0
  // and 1 not both in hole 0. Three clauses above and six here leave no solution.
  for (int j = 1; j <= 2; ++j) {
    for (int a = 0; a < 3; ++a) {
      for (int b = a + 1; b < 3; ++b) pigeons.push_back({-(2 * a + j), -(2 * b + j)});
    }
  }
  // The first set holds when variable 2 alone is true; the second demands a variable and its
  // negation.
  const struct {
    const char* name;
    SoPLA cover;
    int expected;
  } cases[] = {
      {"sat", Clauses(4, {{1, -3}, {2}, {-1, 3, 4}, {-4, -2, 1}}), 10},
      {"contradiction", Clauses(1, {{1}, {-1}}), 20},
      {"pigeons", Clauses(6, pigeons), 20},
  };
  const std::string result = TempPath("minisat.out");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = TempPath(std::string(c.name) + ".cnf");
    c.cover.SaveCNF(file);
    SoPLA reloaded;  // a loaded file is written with its kept comments as well
    reloaded.LoadCNF(file);
    EXPECT_TRUE(reloaded == c.cover);
    reloaded.SaveCNF(file);
    ASSERT_EQ(Minisat(file, result), c.expected);

    if (c.expected == 10) {  // the model satisfies our own evaluation of the clauses
      std::ifstream model(result);
      std::string answer;
      model >> answer;
      Cube input(c.cover.getInputs());
      // The model is a list of signed variable numbers closed by 0. A variable it left out would
      // stay '-' in the input.
      for (int v; model >> v && v != 0;) input.setLit(static_cast<uint32_t>(std::abs(v) - 1), v > 0 ? Lit_1 : Lit_0);
      EXPECT_EQ(answer, "SAT");
      EXPECT_EQ(c.cover.Simulate(input), 1);
    }
    std::remove(file.c_str());
  }
  std::remove(result.c_str());
}

}  // namespace
}  // namespace mirewick
