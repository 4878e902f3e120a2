// Every reader reports where a parse error is: the file, the physical line and the line's text,
// while the message stays the reader's own.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "mirewick.h"
#include "support/messages.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

using Reader = std::function<void(std::istream&, const std::string&)>;

// Each adapter parses into a temporary that dies with the statement, so a case can see only the
// exception and nothing carries over to the next case.
void ReadBlif(std::istream& in, const std::string& name) { Network().LoadBlif(in, name); }
void ReadBench(std::istream& in, const std::string& name) { Network().LoadBench(in, name); }
void ReadPla(std::istream& in, const std::string& name) { PLA().ReadPLA(in, name); }
void ReadCnf(std::istream& in, const std::string& name) { SoPLA().ReadCNF(in, name); }

TEST(ParseLocations, EveryReaderNamesFileLineAndText) {
  struct Case {
    const char* what;
    Reader read;
    const char* file;
    const char* text;
    test::ParseFailure expected;
  };
  const Case cases[] = {
      {"blif row of the wrong width", ReadBlif, "a.blif",
       "# adder\n.model m\n.inputs a b\n.outputs y\n\n.names a b y\n11 1\n1 1\n.end\n",
       {"I/O Exception: Network::LoadBlif: Bad or damaged Blif file: a.blif", "a.blif", 8, "1 1"}},
      {"blif output value against the cover type", ReadBlif, "v.blif", ".names a y\n1 1\n0 0\n",
       {"I/O Exception: Bad or damaged Blif file: v.blif", "v.blif", 3, "0 0"}},
      // A joined line is reported whole, under the number of its first physical line.
      {"blif continued row", ReadBlif, "c.blif", ".names a b y\n1 \\\n 2 1\n",
       {"I/O Exception: Network::LoadBlif: Bad or damaged Blif file: c.blif", "c.blif", 2, "1  2 1"}},
      {"bench unclosed gate", ReadBench, "b.bench", "INPUT(a)\nOUTPUT(y)\n\ny = AND(a, b\n",
       {"I/O Exception: Network::LoadBench:Incorrect Bench file: b.bench", "b.bench", 4,
        "y = AND(a, b"}},
      {"pla bad input character with CRLF lines", ReadPla, "p.pla", ".i 2\r\n.o 1\r\n\r\n10 1\r\n1x 1\r\n",
       {"I/O Exception: Bad or damaged PLA file: p.pla", "p.pla", 5, "1x 1"}},
      // A count checked against the whole file belongs to no line.
      {"pla row count", ReadPla, "n.pla", ".i 2\n.o 1\n.p 3\n11 1\n.e\n",
       {"I/O Exception: Bad or damaged PLA file: n.pla", "n.pla", 0, ""}},
      {"cnf second problem line", ReadCnf, "s.cnf", "c x\np cnf 2 1\np cnf 2 1\n1 0\n",
       {"I/O Exception: SoPLA::LoadCNF: Bad or damaged CNF file: s.cnf", "s.cnf", 3, "p cnf 2 1"}},
      {"cnf clause count", ReadCnf, "k.cnf", "p cnf 2 2\n1 0\n",
       {"I/O Exception: SoPLA::LoadCNF: Bad or damaged CNF file (invalid number of terms): k.cnf",
        "k.cnf", 0, ""}},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    EXPECT_EQ(test::ParseFailureOf([&] { c.read(in, c.file); }), c.expected) << c.what;
  }
}

// Here the reader opens the file itself, so the path must serve both as the end of the message and
// as the reported file.
TEST(ParseLocations, FileFormsNameThePathTheyOpened) {
  const std::string path = test::TempPath("located.blif");
  // The unnamed stream is destroyed at the semicolon, which flushes and closes the file before
  // LoadBlif opens it. Binary mode keeps the line ends as written.
  std::ofstream(path, std::ios::binary) << ".model m\n.inputs a\n.outputs y\n.bogus\n";
  Network network;
  EXPECT_EQ(test::ParseFailureOf([&] { network.LoadBlif(path); }),
            (test::ParseFailure{"I/O Exception: Network::LoadBlif: Bad or damaged Blif file: " + path,
                                path, 4, ".bogus"}));
  // EXPECT_EQ does not leave the test on a mismatch, so the temporary file is removed either way.
  std::remove(path.c_str());
}

}  // namespace
}  // namespace mirewick
