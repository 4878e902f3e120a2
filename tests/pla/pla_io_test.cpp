/*
 * Checks the PLA text format in both directions. Reader tests feed text through ReadPLA or LoadPLA
 * and compare type, names and rows; for damaged input they also pin the exception and what the PLA
 * still holds after it. Writer tests compare the exact text, then save and load a cover to see
 * that nothing compared is lost. Tests that write files use a temporary path and remove the file
 * after use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cover_truth.h"
#include "pla_test_helpers.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

using test::MessageOf;
using test::FileText;
using test::FixturePath;
using test::MakePLA;
using test::ReadPLAText;
using test::Rows;
using test::TempPath;

// The esop flag is set apart from the letters, so a table entry can expect fd with or without it.
PLAType Letters(const std::string& letters, bool esop = false) {
  PLAType type(letters);
  type.esop = esop;
  return type;
}

// The complete text, so that the header, blank line and end mark are compared character by
// character.
std::string Written(const PLA& pla) {
  std::ostringstream out;
  pla.WritePLA(out);
  return out.str();
}

// The rows are those expected after loading, where an entry that the type does not admit has
// become ~.
struct GoodFile {
  const char* what;
  const char* text;
  PLAType type;
  std::vector<std::string> rows;
};

TEST(PLAReader, StoresEachOutputEntryByTheTypeInForceAndAcceptsTheFormatsShapes) {
  // The type in force when a row is read decides what is kept. Under fr, 1- is stored as 1~; under
  // r, 01-~ as 0~~~. In the case with .type r after the first row, that row was read as fd and
  // lost its 0, while the second row keeps it under fdr. The line .type esop brings no letter, so
  // the first row still adds fd. A backslash joins 1 and 01 into 101, and the row after .end is
  // not read.
  const GoodFile cases[] = {
      {"no type line: an fd cover", ".i 3\n.o 2\n10- 1~\n0-1 -1\n", Letters("fd"),
       {"10- 1~", "0-1 -1"}},
      {"fr keeps 1 and 0, drops -", ".i 3\n.o 2\n.type fr\n1-0 1-\n1-0 0~\n", Letters("fr"),
       {"1-0 1~", "1-0 0~"}},
      {"f drops 0", ".i 3\n.o 1\n.type f\n111 0\n", Letters("f"), {"111 ~"}},
      {"r keeps only 0", ".i 1\n.o 4\n.type r\n1 01-~\n", Letters("r"), {"1 0~~~"}},
      {"digits 2, 3, 4 stand for -, ~, 1", ".i 2\n.o 3\n12 234\n", Letters("fd"), {"1- -~1"}},
      {"output part on a later line", ".i 3\n.o 1\n10-\n\n   1\n", Letters("fd"), {"10- 1"}},
      {"bars, comments, continuations, trailing words, .end",
       "# c\n.i 3\n.o 1\n  # indented\n10-|1 words\n1\\\n01 1\n.end\n111 1\n", Letters("fd"),
       {"10- 1", "101 1"}},
      {"type lines add up", ".type f\n.type r\n.i 1\n.o 1\n1 1\n0 0\n", Letters("fr"),
       {"1 1", "0 0"}},
      {"the first row fixes fd when no letter came yet", ".i 1\n.o 1\n1 0\n.type r\n0 0\n",
       Letters("fdr"), {"1 ~", "0 0"}},
      {"a second .i before the rows replaces the first", ".i 5\n.i 2\n.o 1\n.p 1\n11 1\n",
       Letters("fd"), {"11 1"}},
      {"esop gets fd from the rows", ".i 2\n.o 1\n.type esop\n11 1\n", Letters("fd", true),
       {"11 1"}},
      {"an empty file", "", Letters("fd"), {}},
  };
  for (const GoodFile& c : cases) {
    SCOPED_TRACE(c.what);
    const PLA pla = ReadPLAText(c.text);
    EXPECT_TRUE(pla.getType() == c.type);
    EXPECT_EQ(Rows(pla), c.rows);
  }
}

// The count of rows kept shows how far the reader got before it refused the text.
struct BadFile {
  const char* what;
  std::string text;
  size_t rowsKept;
};

TEST(PLAReader, RefusesDamagedFilesKeepingWhatWasRead) {
  // A wrong .p count is reported only after the rows: with .p 3 and two rows both stay, and even
  // .p -1, which stands before the row, leaves that row in place. A row that is itself damaged is
  // not stored, so 01 without its output part leaves just the one before it.
  const BadFile cases[] = {
      {"input part too short", ".i 3\n.o 1\n1- 1\n", 0},
      {"bad input character", ".i 3\n.o 1\n1x0 1\n", 0},
      {"input part split over two words", ".i 4\n.o 1\n10 01 1\n", 0},
      {"zero inputs", ".i 0\n", 0},
      {"output count not a number", ".i 3\n.o abc\n", 0},
      {"negative inputs", ".i -3\n.o 1\n", 0},
      {"inputs beyond the 32-bit range", ".i 99999999999\n.o 1\n", 0},
      {"unknown type letter", ".type fx\n", 0},
      {"unknown directive", ".i 2\n.o 1\n10 1\n.model x\n", 1},
      {"row before the sizes", "10 1\n.i 2\n.o 1\n", 0},
      {"outputs never declared", ".i 2\n10\n", 0},
      {"missing output part at the end", ".i 2\n.o 1\n10 1\n01\n", 1},
      {"output part too long", ".i 2\n.o 1\n10 11\n", 0},
      {"bad output character", ".i 2\n.o 1\n10 x\n", 0},
      {"comment glued to the output part", ".i 2\n.o 2\n10 01#note\n", 0},
      {"fewer rows than declared", ".i 2\n.o 1\n.p 3\n10 1\n01 1\n", 2},
      {"huge declared row count", ".i 2\n.o 1\n.p 2000000000\n10 1\n", 1},
      {"negative declared row count", ".p -1\n.i 2\n.o 1\n10 1\n", 1},
      {"fewer output names than outputs", ".i 2\n.o 2\n.ob a\n10 01\n", 1},
      {"more input names than inputs", ".i 1\n.o 1\n.ilb a b\n1 1\n", 1},
      {"width redeclared after the rows", ".i 2\n.o 1\n10 1\n.i 3\n", 1},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.what);
    PLA pla;
    std::istringstream in(c.text);
    // The text comes from a stream, so this name serves only the message.
    EXPECT_EQ(MessageOf<IOException>([&] { pla.ReadPLA(in, "dir/bad.pla"); }),
              "I/O Exception: Bad or damaged PLA file: dir/bad.pla");
    EXPECT_EQ(pla.getNumTerms(), c.rowsKept);  // what was read before the fault stays
  }
}

TEST(PLAReader, KeepsSizesAndNamesReadBeforeAFault) {
  PLA pla;
  // The fault is the count, 5 declared against one row, and it shows only at the end, when sizes,
  // names and the row are already stored.
  std::istringstream in(".i 2\n.o 1\n.ilb a b\n.p 5\n10 1\n");
  EXPECT_THROW(pla.ReadPLA(in, "x"), IOException);
  EXPECT_EQ(pla.getNumInputs(), 2U);
  EXPECT_EQ(pla.getNumOutputs(), 1U);
  EXPECT_EQ(pla.getINames(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Rows(pla), std::vector<std::string>{"10 1"});
}

// Unlike a new .i with no rows after it, which ends in the format error, a row of the new width
// reaches AppendTerm and its RuntimeException comes through. The PLA still reports 2 inputs and
// holds the first row.
TEST(PLAReader, RowsOfARedeclaredWidthFailInAppendTermAndNeverMixWidths) {
  PLA pla;
  std::istringstream in(".i 2\n.o 1\n10 1\n.i 3\n101 1\n");
  EXPECT_EQ(MessageOf<RuntimeException>([&] { pla.ReadPLA(in, "x"); }),
            "Runtime Exception: PLA::AppendTerm: incompatible terms");
  EXPECT_EQ(pla.getNumInputs(), 2U);
  EXPECT_EQ(Rows(pla), std::vector<std::string>{"10 1"});
}

TEST(PLAReader, RandomBytesEndInTheFormatError) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 40; ++trial) {
    std::string bytes(1 + random() % 4096, '\0');
    // The cast keeps the low byte, so zero bytes, line ends and bytes above 127 turn up as well.
    for (char& c : bytes) c = static_cast<char>(random());
    // Half of the trials start like a real header, so the row and directive paths get garbage.
    if (trial % 2 == 1) bytes = ".i 3\n.o 2\n" + bytes;
    PLA pla;
    std::istringstream in(bytes);
    EXPECT_EQ(MessageOf<IOException>([&] { pla.ReadPLA(in, "noise"); }),
              "I/O Exception: Bad or damaged PLA file: noise")
        << "trial " << trial;
  }
}

TEST(PLAReader, LoadsAFileAndAMissingFileLeavesAnEmptyPLA) {
  PLA pla;
  pla.LoadPLA(FixturePath("pla/named.pla"));
  EXPECT_EQ(pla.getINames(), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(pla.getONames(), (std::vector<std::string>{"f", "g"}));
  EXPECT_EQ(Rows(pla), (std::vector<std::string>{"10-1 1~", "0--0 ~1", "1-11 11", "---- 1~"}));

  // The same PLA still holds the cover loaded above, so the checks below show that a failed open
  // also clears rows, sizes, names and type.
  const std::string missing = TempPath("no_such_file.pla");
  EXPECT_EQ(MessageOf<IOException>([&] { pla.LoadPLA(missing); }),
            "I/O Exception: Cannot open file: " + missing);
  EXPECT_EQ(pla.getNumTerms(), 0U);
  EXPECT_EQ(pla.getNumInputs(), 0U);
  EXPECT_TRUE(pla.getINames().empty());
  EXPECT_TRUE(pla.getType() == PLAType());
}

// For fd an empty line stands where the type line would be. An empty type still writes .type with
// a blank after it, and the letters come out in a fixed order, so rf is written as fr. An esop
// cover gets a type line although its letters are fd.
TEST(PLAWriter, WritesTheHeaderTheRowsAndTheTypeLineOnlyWhenNotFd) {
  EXPECT_EQ(Written(MakePLA({"1- 1"}, "fd")), ".i 2\n.o 1\n.p 1\n\n1- 1\n.e\n");
  EXPECT_EQ(Written(MakePLA({"1 1"}, "")), ".i 1\n.o 1\n.p 1\n.type \n1 1\n.e\n");

  PLA esop = ReadPLAText(".i 1\n.o 1\n.type esop\n1 1\n");
  EXPECT_EQ(Written(esop), ".i 1\n.o 1\n.p 1\n.type fd\n1 1\n.e\n");

  PLA named = MakePLA({"10 1~", "0- ~0"}, "rf");
  named.setINames({"a", "b"});
  named.setONames({"y", "z"});
  EXPECT_EQ(Written(named), ".i 2\n.o 2\n.p 2\n.type fr\n.ilb a b\n.ob y z\n10 1~\n0- ~0\n.e\n");
}

TEST(PLAWriter, SaveThenLoadGivesTheSameCover) {
  PLA source;
  source.LoadPLA(FixturePath("pla/named.pla"));
  // A file without a type line is read as fd, so fdr can only come back if the type line was
  // written and read.
  source.setType("fdr");
  const std::string path = TempPath("roundtrip.pla");
  source.SavePLA(path);
  PLA copy;
  copy.LoadPLA(path);
  std::filesystem::remove(path);
  EXPECT_EQ(Rows(copy), Rows(source));
  EXPECT_EQ(copy.getINames(), source.getINames());
  EXPECT_EQ(copy.getONames(), source.getONames());
  EXPECT_TRUE(copy.getType() == source.getType());
}

TEST(PLAWriter, AFileThatCannotBeCreatedIsReportedAndAPhaseReportIsSkipped) {
  // The directory does not exist, so the file cannot be created: SavePLA throws, while
  // SaveTermPhases returns without an error.
  const std::string path = TempPath("no_such_dir") + "/x.pla";
  const PLA pla = MakePLA({"1 1"});
  EXPECT_EQ(MessageOf<IOException>([&] { pla.SavePLA(path); }),
            "I/O Exception: Cannot create a file: " + path);
  EXPECT_NO_THROW(pla.SaveTermPhases(path));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(PLAWriter, ThePhaseReportHasOneLineOfMaskedFlagsPerRow) {
  PLA pla = MakePLA({"1- 1", "01 1", "00 1"});
  // Each column of the report is the flags masked with 1, 2, 4 or 8, not a plain 0 or 1: 1 | 4
  // gives 1; 0; 4; 0 and 15 gives 1; 2; 4; 8.
  const uint16_t flags[] = {1 | 4, 0, 15};
  auto row = pla.getTerms().begin();
  for (uint16_t f : flags) (row++)->setPhaseFlags(f);
  const std::string path = TempPath("phases.txt");
  pla.SaveTermPhases(path);
  const std::string text = FileText(path);
  std::filesystem::remove(path);
  // Skips the first line of the report, so its wording is not pinned here.
  const std::string rows = text.substr(text.find('\n') + 1);
  EXPECT_EQ(rows, "1; 0; 4; 0\n0; 0; 0; 0\n1; 2; 4; 8\n");
}

}  // namespace
}  // namespace mirewick
