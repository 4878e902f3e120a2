/*
 * Exercises the BLIF and BENCH readers and writers of Blif, mostly on in-memory text: what a text
 * becomes as gates, what text those gates give back, and how each side fails. ReadBlif and
 * ReadBench turn text into a netlist, BlifText and BenchText turn it back, so a test can compare
 * plain strings. kSample feeds the reading, writing, file, round-trip and truncation tests, so an
 * edit to it changes what several of them expect. Failure tests compare the exact message and also
 * what stays behind, either the gates already read or the text already written.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "netlist/blif.h"
#include "netlist/netlist_test_util.h"
#include "support/messages.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

using test::MakeGate;
using test::MakeNetlist;
using test::MessageOf;
using Texts = std::vector<std::string>;

// The second argument is just the name used in error messages, which is why expected texts contain
// "t.blif". An exception leaves through here and takes the partly filled netlist with it, so tests
// that look at what was kept call LoadBlif on a netlist of their own.
Blif ReadBlif(const std::string& text) {
  std::istringstream in(text);
  Blif netlist;
  netlist.LoadBlif(in, "t.blif");
  return netlist;
}

Blif ReadBench(const std::string& text) {
  std::istringstream in(text);
  Blif netlist;
  netlist.LoadBench(in, "t.bench");
  return netlist;
}

std::string BlifText(const Blif& netlist) {
  std::ostringstream out;
  netlist.SaveBlif(out);
  return out.str();
}

std::string BenchText(const Blif& netlist) {
  std::ostringstream out;
  netlist.SaveBench(out);
  return out.str();
}

// Cubes in stored order, one character per input: "11-" needs the first two inputs at 1 and
// ignores the third.
std::vector<std::string> CubeTexts(const SoPLA& gate) {
  Texts texts;
  for (const Cube& cube : gate.getCubes()) texts.push_back(cube.getIM());
  return texts;
}

// Packs the reader's special cases into one text: an input list continued over a backslash, two
// directives that leave no gate, a comment between the rows of one cover, a 2 used as don't-care,
// constants with and without a row, a library gate, a latch with extra fields, and a gate after
// .end that must not be read.
const char* const kSample =
    "# a comment\n"
    ".model sample\n"
    ".inputs a b \\\n c\n"
    ".outputs f z q\n"
    ".default_input_arrival 0 0\n"
    ".wire_load_slope 1\n"
    ".names a b c f\n"
    "11- 1\n"
    "# rows may be interleaved with comments\n"
    "2-1 1\n"
    ".names k\n"
    "1\n"
    ".names zero\n"
    ".gate nand2 A=a B=k O=z\n"
    ".latch f q re clk 0\n"
    ".names a g\n"
    "0 0\n"
    ".end\n"
    ".names ignored\n";

TEST(BlifFiles, ReadsEveryKindOfGate) {
  const Blif netlist = ReadBlif(kSample);
  EXPECT_EQ(netlist.GetName(), "sample");
  EXPECT_EQ(netlist.GetInputs(), Texts({"a", "b", "c"}));
  EXPECT_EQ(netlist.GetOutputs(), Texts({"f", "z", "q"}));
  // Stops the test on a wrong count, because the iterator below is dereferenced six times. The
  // cover after .end would make seven.
  ASSERT_EQ(netlist.GetGateCount(), 6u);
  auto gate = netlist.begin();

  EXPECT_EQ(gate->getOutName(), "f");
  EXPECT_EQ(gate->getInputNames(), Texts({"a", "b", "c"}));
  // The row "2-1" is stored as "--1", so 2 and - mean the same to the reader and the writer later
  // gives back only the dash.
  EXPECT_EQ(CubeTexts(*gate), Texts({"11-", "--1"}));
  EXPECT_EQ(gate->getCubes().front().getType(), CUBE_AND);
  EXPECT_TRUE(gate->getPhase());

  ++gate;  // a constant 1: one unnamed input, the don't-care cube
  EXPECT_EQ(gate->getOutName(), "k");
  EXPECT_EQ(gate->getInputs(), 1u);
  EXPECT_EQ(gate->getIName(0), "");
  EXPECT_EQ(CubeTexts(*gate), Texts({"-"}));
  EXPECT_TRUE(gate->getPhase());

  ++gate;  // no rows before the next directive: constant 0
  EXPECT_EQ(gate->getOutName(), "zero");
  EXPECT_EQ(CubeTexts(*gate), Texts({"-"}));
  EXPECT_FALSE(gate->getPhase());

  ++gate;  // a library gate keeps its type word and pins, no cubes
  EXPECT_EQ(gate->getOutName(), "z");
  EXPECT_EQ(gate->getInputNames(), Texts({"a", "k"}));
  // The 2 of "nand2" is not part of the stored word. It has to match the pins given: the damaged
  // cases below refuse nand2 with a single input pin.
  EXPECT_EQ(gate->getFuncName(), "nand");
  EXPECT_TRUE(gate->isEmpty());

  ++gate;
  EXPECT_EQ(gate->getOutName(), "q");
  // The latch's "re clk 0" leaves no input behind; the data signal is the sole one.
  EXPECT_EQ(gate->getInputNames(), Texts({"f"}));
  EXPECT_TRUE(gate->isDFF());
  EXPECT_EQ(gate->getFuncName(), "DFF");
  EXPECT_TRUE(gate->isEmpty());

  ++gate;
  EXPECT_EQ(gate->getOutName(), "g");
  // The row "0 0" splits into the cube "0" and the output value 0, which becomes a false phase: g
  // is 0 when a is 0, so it follows a.
  EXPECT_EQ(CubeTexts(*gate), Texts({"0"}));
  EXPECT_FALSE(gate->getPhase());
}

TEST(BlifFiles, WritesGatesBackInTheirOwnForms) {
  const Blif netlist = ReadBlif(kSample);
  // The text is normalised, not copied: comments, skipped directives and the latch's extra fields
  // are gone. A constant has one unnamed input that is written as nothing, so its row is a space
  // and the phase, " 1" for k and " 0" for zero, though zero had no row in the source.
  EXPECT_EQ(BlifText(netlist),
            ".model sample\n"
            ".inputs a b c\n"
            ".outputs f z q\n"
            ".names a b c f\n11- 1\n--1 1\n"
            ".names k\n 1\n"
            ".names zero\n 0\n"
            ".gate nand I0=a I1=k O=z\n"
            ".latch f q\n"
            ".names a g\n0 0\n"
            ".end\n");
  // The written library gate no longer ends in a digit, which the reader refuses.
  EXPECT_EQ(MessageOf([&] { ReadBlif(BlifText(netlist)); }),
            "I/O Exception: Bad or damaged Blif file: t.blif. Unknown gate");

  Blif unnamed = MakeNetlist({}, {}, {MakeGate("f", {"a"}, {"1"}), MakeGate("", {}, {})});
  unnamed.begin()->setOutName("f");
  EXPECT_EQ(BlifText(unnamed), ".model N/A\n.inputs\n.outputs\n.names a f\n1 1\n.end\n");

  // A cover without inputs cannot be written and is left out; a file ending right after the
  // names keeps the gate without rows.
  const Blif cut = ReadBlif(".names a f");
  ASSERT_EQ(cut.GetGateCount(), 1u);
  EXPECT_TRUE(cut.begin()->isEmpty());
}

TEST(BlifFiles, WriterRefusesGatesItCannotExpress) {
  struct Case {
    SoPLA gate;
    std::string message;
  };
  // Built by hand to get two inputs that were never given names, while the cover and the output
  // name are in order.
  SoPLA unnamedInput(2);
  unnamedInput.AppendTerm(std::string("11"));
  unnamedInput.setOutName("f");
  // Missing parts raise a RuntimeException, unusable characters an I/O error. The cube "-" over
  // one unnamed input is the constant form, where the empty input name is allowed, so that case
  // fails on the output name instead.
  const std::vector<Case> cases = {
      {MakeGate("f", {"a"}, {}), "Runtime Exception: Blif::SaveBlif: Empty node"},
      {unnamedInput, "Runtime Exception: Blif::SaveBlif: Empty node input name"},
      {MakeGate("f", {"a", ""}, {"1-"}), "Runtime Exception: Blif::SaveBlif: Empty node input name"},
      {MakeGate("", {"a"}, {"1"}), "Runtime Exception: Blif::SaveBlif: Empty node output name"},
      {MakeGate("", {""}, {"-"}), "Runtime Exception: Blif::SaveBlif: Empty node output name"},
      {MakeGate("f", {"a b"}, {"1"}), "I/O Exception: Blif::SaveBlif: Name the format cannot carry: \"a b\""},
      {MakeGate("f|g", {"a"}, {"1"}), "I/O Exception: Blif::SaveBlif: Name the format cannot carry: \"f|g\""},
  };
  for (const Case& c : cases) {
    const Blif netlist = MakeNetlist({"a"}, {"f"}, {MakeGate("g", {"a"}, {"1"}), c.gate});
    std::ostringstream out;
    EXPECT_EQ(MessageOf([&] { netlist.SaveBlif(out); }), c.message);
    // Gates are written one by one, so the header and the good gate g are already out when the
    // second gate fails. Nothing of the refused gate appears, not even a first input that has a
    // name.
    EXPECT_EQ(out.str(), ".model N/A\n.inputs a\n.outputs f\n.names a g\n1 1\n");  // what was written
  }
}

struct DamagedCase {
  std::string text;
  std::string message;  // after "I/O Exception: "
  // Gates in the netlist after the exception. A cover counts as soon as its .names line is read,
  // so a bad row still leaves it there, while a broken .gate or .latch line adds nothing.
  uint32_t gatesKept;
  // Counted from 1, blank lines included.
  uint64_t line;
};

TEST(BlifFiles, DamagedFilesFailWhereTheyBreakAndKeepWhatWasRead) {
  const std::string damaged = "Bad or damaged Blif file: t.blif";
  const std::vector<DamagedCase> cases = {
      {".model m\n.inputs a\n.clock c\n.names a f\n1 1\n", damaged, 0, 3},
      {".inputs a b\n.names a b f\n11 1\n.names\n", damaged, 1, 4},
      {".names a b f\n11 1\n1x 1\n", damaged, 1, 3},
      {".names a b f\n11 1\n111 1\n", damaged, 1, 3},
      {".names a b f\n\n11 1\n00 0\n", damaged, 1, 4},                // mixed phases
      {".names a b f\n11 2\n", damaged, 1, 2},
      {".names a b f\n11 10\n", damaged, 1, 2},
      {".names a b f\n11\n", damaged, 1, 2},                          // row cut off
      {".names f\n1\n0\n", damaged, 1, 3},                            // a constant of both values
      {".names f\nx\n", damaged, 1, 2},
      {".names a f\n1 1\n.gate nand A=a O=g\n", damaged + ". Unknown gate", 1, 3},
      {".gate\n", damaged + ". Unknown gate", 0, 1},
      {".gate nand2 A=a O=g\n", damaged, 0, 1},                       // missing pin
      {".gate inv1 A O=g\n", damaged, 0, 1},                          // pin without '='
      {".latch d\n", damaged, 0, 1},
      {".names a f\n1 1\n.model again\n", damaged, 1, 3},
      {".names a f\r\n1 1\r\n.subckt x\r\n", damaged, 1, 3},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    Blif netlist;
    // Caught by hand instead of through MessageOf, since the file name, line number and line text
    // are checked as well as the message.
    try {
      netlist.LoadBlif(in, "t.blif");
      ADD_FAILURE() << "no exception";
    } catch (const ParseException& e) {
      EXPECT_EQ(e.GetMessage(), "I/O Exception: " + c.message);
      EXPECT_EQ(e.fileName(), "t.blif");
      EXPECT_EQ(e.line(), c.line);
      EXPECT_NE(e.lineText(), "");
    }
    EXPECT_EQ(netlist.GetGateCount(), c.gatesKept);
  }
}

TEST(BlifFiles, MissingFilesAndFailedWrites) {
  Blif netlist = ReadBlif(kSample);
  EXPECT_EQ(MessageOf([&] { netlist.LoadBlif("/nonexistent/x.blif"); }),
            "I/O Exception: Cannot open file: /nonexistent/x.blif");
  EXPECT_EQ(netlist.GetGateCount(), 0u);  // cleared before the attempt
  EXPECT_EQ(MessageOf([&] { netlist.LoadBench("/nonexistent/x.bench"); }),
            "I/O Exception: Cannot open file: /nonexistent/x.bench");

  // Loaded again because the failed loads above left the netlist empty.
  netlist = ReadBlif(kSample);
  EXPECT_EQ(MessageOf([&] { netlist.SaveBlif("/nonexistent/x.blif"); }),
            "I/O Exception: Blif::SaveBlif: Cannot open file: /nonexistent/x.blif");
  EXPECT_EQ(MessageOf([&] { netlist.SaveBench("/nonexistent/x.bench"); }),
            "I/O Exception: Blif::SaveBench: Cannot open file: /nonexistent/x.bench");
  // On Linux /dev/full opens normally and then fails writes as a full disk would, so this reaches
  // the error after opening. Systems without the device skip it.
  if (std::ifstream("/dev/full").good()) {
    EXPECT_EQ(MessageOf([&] { netlist.SaveBlif("/dev/full"); }), "I/O Exception: Cannot write file: /dev/full");
    // The constants in kSample have an unnamed input, which the BENCH writer refuses, so a plain
    // inverter is used to get as far as the write error.
    const Blif gates = ReadBench("INPUT(a)\nOUTPUT(f)\nf = NOT(a)\n");
    EXPECT_EQ(MessageOf([&] { gates.SaveBench("/dev/full"); }), "I/O Exception: Cannot write file: /dev/full");
  }
}

TEST(BlifFiles, FileFormsRoundTrip) {
  // Without the library gate, whose written form the reader refuses.
  std::string text = kSample;
  // Cuts the one .gate line, from its start up to .latch. The output z then has no driver, which
  // the reader accepts.
  text.erase(text.find(".gate"), text.find(".latch") - text.find(".gate"));
  const Blif netlist = ReadBlif(text);
  const std::string path = test::TempPath("netlist.blif");
  netlist.SaveBlif(path);
  Blif back;
  back.LoadBlif(path);
  // Compared with the first written text, not with the source, whose comments and extra directives
  // are lost on the first load.
  EXPECT_EQ(BlifText(back), BlifText(netlist));
  std::remove(path.c_str());
}

// Every prefix of a valid file, and random bytes, end in a netlist or the reader's IOException.
TEST(BlifFiles, TruncatedAndRandomInputNeverEscapeAsAnythingElse) {
  const std::string blif = kSample;
  const std::string bench = "INPUT(a)\nINPUT(b)\nOUTPUT(f)\nf = NAND(a, b)\ng = XOR(f, a)\n";
  for (std::size_t cut = 0; cut <= blif.size(); ++cut) {
    // The inner catch swallows IOException, so MessageOf sees just the other kinds of CException,
    // and any of those fails the check. The cuts run from the empty text to the whole file.
    EXPECT_EQ(MessageOf<CException>([&] {
                try {
                  ReadBlif(blif.substr(0, cut));
                } catch (const IOException&) {
                }
              }),
              test::kNoException)
        << cut;
  }
  for (std::size_t cut = 0; cut <= bench.size(); ++cut) {
    EXPECT_EQ(MessageOf<CException>([&] {
                try {
                  ReadBench(bench.substr(0, cut));
                } catch (const IOException&) {
                }
              }),
              test::kNoException)
        << cut;
  }
  // The fixed seed and plain remainders give the same texts on each run, so a failing round can be
  // repeated.
  std::mt19937 random(7);
  const std::string alphabet = ".names gate latch 01-2=()\n\\ #|,INPUT OUTPUT NAND\r\t";
  for (int round = 0; round < 200; ++round) {
    std::string text;
    const int length = static_cast<int>(random() % 200);
    for (int i = 0; i < length; ++i) {
      // Even rounds draw from characters the formats use, to get deeper into the parsers; odd
      // rounds draw from all 256 byte values, zero included.
      text += round % 2 == 0 ? alphabet[random() % alphabet.size()] : static_cast<char>(random() % 256);
    }
    try {
      ReadBlif(text);
    } catch (const IOException&) {
    }
    // The same text goes to both readers, but only this one may also raise a RuntimeException,
    // because BENCH type words are turned into covers while reading.
    try {
      ReadBench(text);
    } catch (const IOException&) {
    } catch (const RuntimeException& e) {
      // A type word that cannot be built over its argument count, as for any cover.
      EXPECT_NE(e.GetMessage().find("SoPLA::"), std::string::npos) << e.GetMessage();
    }
  }
}

// Keywords and type words are accepted in either case, and blanks around names and the equals sign
// are optional.
TEST(BenchFiles, ReadsDeclarationsAndBuildsGatesFromTypeWords) {
  const Blif netlist = ReadBench(
      "# c\n"
      "input(a)\n"
      "INPUT( b )\n"
      "OUTPUT(f)\n"
      "\n"
      "f = nand(a, b)\n"
      "g = MUX(a, b, f)\n"
      "h=NOT(g)\n");
  EXPECT_EQ(netlist.GetInputs(), Texts({"a", "b"}));
  EXPECT_EQ(netlist.GetOutputs(), Texts({"f"}));
  ASSERT_EQ(netlist.GetGateCount(), 3u);
  auto gate = netlist.begin();
  EXPECT_EQ(gate->getOutName(), "f");
  EXPECT_EQ(gate->getInputNames(), Texts({"a", "b"}));
  EXPECT_EQ(gate->getFuncName(), "NAND");
  // NAND is held as the AND cube with a false phase: the output is 0 exactly when both inputs are
  // 1.
  EXPECT_EQ(CubeTexts(*gate), Texts({"11"}));
  EXPECT_FALSE(gate->getPhase());
  ++gate;  // an unknown type keeps its word and no cubes
  EXPECT_EQ(gate->getFuncName(), "MUX");
  EXPECT_EQ(gate->getInputs(), 3u);
  EXPECT_TRUE(gate->isEmpty());

  EXPECT_EQ(BenchText(netlist),
            "INPUT(a)\nINPUT(b)\n\nOUTPUT(f)\n\nf = NAND(a, b)\ng = MUX(a, b, f)\nh = NOT(g)\n");
}

TEST(BenchFiles, MalformedLinesFailWithTheFileAndLine) {
  for (const std::string bad : {"INPUT(a\n", "f = NAND(a, b\n", "f = NAND(a, b) x\n", "f = NAND a\n"}) {
    SCOPED_TRACE(bad);
    // The bad line comes third, behind one good gate, which fixes the expected line number at 3
    // and the gates kept at 1.
    std::istringstream in("INPUT(x)\ng = NOT(x)\n" + bad);
    Blif netlist;
    try {
      netlist.LoadBench(in, "t.bench");
      ADD_FAILURE() << "no exception";
    } catch (const ParseException& e) {
      EXPECT_EQ(e.GetMessage(), "I/O Exception: Blif::LoadBench: Incorrect Bench file: t.bench");
      EXPECT_EQ(e.line(), 3u);
      // The reported line text has no line break, so one is added before comparing.
      EXPECT_EQ(e.lineText() + "\n", bad);
    }
    EXPECT_EQ(netlist.GetGateCount(), 1u);
  }
}

TEST(BenchFiles, WriterNamesLibraryGatesAndCoversAndRefusesMissingNames) {
  // One gate has a type word and the other only the row "11 1", whose type the writer must work
  // out from the cover.
  const Blif fromBlif = ReadBlif(".inputs x y\n.outputs z\n.gate nand2 A=x B=y O=z\n.names x y w\n11 1\n");
  EXPECT_EQ(BenchText(fromBlif), "INPUT(x)\nINPUT(y)\n\nOUTPUT(z)\n\nz = nand(x, y)\nw = and(x, y)\n");
  EXPECT_EQ(fromBlif.begin()->getFuncName(), "nand");
  EXPECT_EQ(std::next(fromBlif.begin())->getFuncName(), "");  // the writer names a copy

  struct Case {
    SoPLA gate;
    std::string message;
  };
  // Has names but neither a type word nor cubes, so there is nothing to take a type from.
  SoPLA untyped(1);
  untyped.setIName(0, "a");
  untyped.setOutName("f");
  const std::vector<Case> cases = {
      {MakeGate("", {"a"}, {"1"}), "I/O Exception: Blif::SaveBench: output name not specified"},
      {untyped, "I/O Exception: Blif::SaveBench: gate type not specified"},
      {MakeGate("f", {"a", ""}, {"11"}), "I/O Exception: Blif::SaveBench: input name not specified"},
      {MakeGate("f", {}, {""}), "I/O Exception: Blif::SaveBench: input name not specified"},
  };
  for (const Case& c : cases) {
    const Blif netlist = MakeNetlist({"a"}, {}, {MakeGate("g", {"a"}, {"0"}), c.gate});
    std::ostringstream out;
    EXPECT_EQ(MessageOf([&] { netlist.SaveBench(out); }), c.message);
    // The cube "0" over one input is recognised as inv. With no outputs declared, the two
    // separating blank lines stand next to each other, and the refused gate again leaves no
    // partial line.
    EXPECT_EQ(out.str(), "INPUT(a)\n\n\ng = inv(a)\n");
  }
}

}  // namespace
}  // namespace mirewick
