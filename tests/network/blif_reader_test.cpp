/*
 * Loads BLIF text into a Network, from streams and from files, and compares the result with plain
 * strings. Describe turns the loaded nodes into one text line each, so a test can state ports,
 * cover type, rows and flip-flop mark at once. The tables pair a short text with those lines, and
 * damaged text also with its exception message, because nodes read before the failure stay in the
 * network. Other tests reload a used network, try a missing file, feed very long names and rows,
 * truncated text and random bytes, and count the parts of public circuits.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "mirewick.h"
#include "network/network_fixtures.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

using test::BlifNetwork;
using test::kSourceName;
using test::MessageOf;
using test::Ports;
using test::Rows;

using Strings = std::vector<std::string>;

// Joins the set flags in the fixed order f, d, r. A cover whose type is not fixed yet gives an
// empty string, which Describe shows as "||".
std::string TypeLetters(const PLA& pla) {
  const PLAType type = pla.getType();
  return std::string(type.f ? "f" : "") + (type.d ? "d" : "") + (type.r ? "r" : "");
}

// One line per node: ports, cover type, rows and the flip-flop mark.
Strings Describe(const Network& network) {
  Strings lines;
  for (const Node& node : network.GetNodes()) {
    std::string line = Ports(node) + " |" + TypeLetters(node.GetPLA()) + "|";
    // Each row ends in a semicolon, so a node without rows ("a b -> y ||") stays distinct from one
    // holding a constant row ("a b -> x || -- 0;").
    for (const std::string& row : Rows(node.GetPLA())) line += " " + row + ";";
    if (node.IsDFF()) line += " dff";
    lines.push_back(line);
  }
  return lines;
}

// The same failure has two wordings, and the table of bad files pins which one appears: ".bogus"
// straight after the header gives the long form, while ".bogus" after a node's rows gives the
// short one.
const std::string kLong = "I/O Exception: Network::LoadBlif: Bad or damaged Blif file: " + kSourceName;
const std::string kShort = "I/O Exception: Bad or damaged Blif file: " + kSourceName;

TEST(BlifReader, ReadsEveryConstructOfAFile) {
  Network network;
  network.LoadBlif(test::FixturePath("network/features.blif"));
  EXPECT_EQ(network.GetName(), "features");
  EXPECT_EQ(network.GetInputNames(), (Strings{"a", "b", "c", "d"}));
  EXPECT_EQ(network.GetOutputNames(), (Strings{"y", "z"}));
  // The second model after ".end" is not read.
  EXPECT_EQ(Describe(network), (Strings{
                                   "a b c -> t |f| 1-1 1; -01 1;",
                                   "t d -> y |r| 00 0;",
                                   " -> one || - 1;",
                                   " -> zero || - 0;",
                                   "t d -> g ||",
                                   "g -> q || dff",
                                   "q -> z |f| 1 1;",
                               }));
  // Position 4 is the gate "t d -> g". The second check below advances the iterator to the latch
  // "g -> q", so the two checks must stay in this order.
  auto node = std::next(network.GetNodes().begin(), 4);
  EXPECT_EQ(node->GetPLA().getName(), "nand2");
  EXPECT_EQ((++node)->GetPLA().getName(), "DFF");
  // Loading fills in nodes and ports only; levels, signals and the node index are still unbuilt
  // afterwards.
  EXPECT_FALSE(network.AreLevelsValid());
  EXPECT_FALSE(network.HasGeneratedSignals());
  EXPECT_FALSE(network.HasNodeIndex());
}

TEST(BlifReader, SmallFiles) {
  struct Case {
    const char* text;
    Strings nodes;
  };
  // Several rows pin lenient reading: in "2-1 1" the 2 becomes '-', giving "--1 1", a bar
  // separates names just as a space does, text before the first directive is skipped, and nothing
  // after ".exdc" is loaded.
  const Case cases[] = {
      {".names a b\n1 1\n.end\n", {"a -> b |f| 1 1;"}},
      // Empty covers are constant 0; the row does not fix a type.
      {".names x\n.end\n", {" -> x || - 0;"}},
      {".names a b x\n.end\n", {"a b -> x || -- 0;"}},
      // Any other value of a constant is a don't-care output; a "#" after the start is a character.
      {".names x\n-\n.names a#b y\n1 1\n", {" -> x || - -;", "a#b -> y |f| 1 1;"}},
      {".names a b c y\n2-1 1\n0-0 1 ignored words\n", {"a b c -> y |f| --1 1; 0-0 1;"}},
      {"junk before\n.names a|b y\n00 0\n", {"a b -> y |r| 00 0;"}},
      // A block cut off by the end of the file gets no constant row.
      {".names a b y\n", {"a b -> y ||"}},
      // A last line without a line break is still read.
      {".names a b\n1 1\n.latch b q", {"a -> b |f| 1 1;", "b -> q || dff"}},
      {".names a b\n1 1", {"a -> b |f| 1 1;"}},
      {".names a b\n1 1\n.exdc\n.names c d\n1 1\n", {"a -> b |f| 1 1;"}},
      {"\r\n  .names a b\r\n1 1\r\n", {"a -> b |f| 1 1;"}},
  };
  for (const Case& c : cases) {
    Network network;
    network.SetName("kept");
    std::istringstream in(c.text);
    network.LoadBlif(in, kSourceName);
    EXPECT_EQ(Describe(network), c.nodes) << c.text;
    // Without a header the name stays and there are no ports.
    EXPECT_EQ(network.GetName(), "kept");
    EXPECT_EQ(network.GetInputCount() + network.GetOutputCount(), 0u);
  }
}

TEST(BlifReader, BadFilesKeepWhatWasReadBefore) {
  struct Case {
    const char* text;
    // Refers to kLong or kShort, which outlive the table.
    const std::string& message;
    Strings nodes;
  };
  // A rejected row is not stored, but its node stays with the rows accepted before it. For "11 1"
  // then "1 1" under two inputs, the second row is one character wide and fails, leaving "11 1".
  // Rows of one cover must also agree on their output value, so "11 1" followed by "00 0" fails
  // and keeps the first row.
  const Case cases[] = {
      {".model m\n.bogus\n", kLong, {}},
      {".names\n", kLong, {}},
      {".names a b y\n11 1\n1 1\n", kLong, {"a b -> y |f| 11 1;"}},
      {".names a b y\n1x 1\n", kLong, {"a b -> y ||"}},
      {".names a b y\n11 10\n", kLong, {"a b -> y ||"}},
      {".names a b y\n11\n", kLong, {"a b -> y ||"}},
      {".names x\n11\n", kLong, {" -> x ||"}},
      {".names a b\n1 1\n.gate nand2\n", kLong, {"a -> b |f| 1 1;"}},
      {".gate nand2 A=a b O=y\n", kLong, {}},
      {".latch d\n", kLong, {}},
      {".names a b y\n11 -\n", kShort, {"a b -> y ||"}},
      {".names a b y\n11 1\n00 0\n", kShort, {"a b -> y |f| 11 1;"}},
      {".names a b y\n11 0\n00 -\n", kShort, {"a b -> y |r| 11 0;"}},
      {".names a b\n1 1\n.inputs c\n", kShort, {"a -> b |f| 1 1;"}},
      {".names a b\n1 1\n.bogus\n", kShort, {"a -> b |f| 1 1;"}},
  };
  for (const Case& c : cases) {
    Network network;
    std::istringstream in(c.text);
    EXPECT_EQ(MessageOf([&] { network.LoadBlif(in, kSourceName); }), c.message) << c.text;
    // Looks at the same network after the exception, so this pins the partial content as well as
    // the message.
    EXPECT_EQ(Describe(network), c.nodes) << c.text;
  }
}

TEST(BlifReader, ReplacesThePreviousContent) {
  // The network starts with a name, an input, a node and signals, so leftovers of each would show.
  // The new text has no ".model" line, hence the name "old" survives while the rest is replaced.
  Network network = BlifNetwork(".model old\n.inputs a\n.names a b\n1 1\n");
  network.GenerateSignals();
  std::istringstream in(".names c d\n0 1\n");
  network.LoadBlif(in, kSourceName);
  EXPECT_EQ(network.GetName(), "old");
  EXPECT_TRUE(network.GetInputNames().empty());
  EXPECT_EQ(Describe(network), Strings{"c -> d |f| 0 1;"});
  EXPECT_FALSE(network.HasGeneratedSignals());
}

TEST(BlifReader, MissingFile) {
  // One node is loaded first, so the zero count at the end shows that a failed open still empties
  // the network.
  Network network = BlifNetwork(".names a b\n1 1\n");
  const std::string name = test::TempPath("absent.blif");
  EXPECT_EQ(MessageOf([&] { network.LoadBlif(name); }),
            "I/O Exception: Network::LoadBlif: Cannot open file: " + name);
  EXPECT_EQ(network.GetNodeCount(), 0u);
}

TEST(BlifReader, HugeNodesAndLines) {
  // A node with thousands of inputs and a row to match.
  std::string text = ".names";
  for (int i = 0; i < 5000; ++i) text += " i" + std::to_string(i);
  text += " y\n" + std::string(5000, '1') + " 1\n";
  Network wide = BlifNetwork(text);
  ASSERT_EQ(wide.GetNodeCount(), 1u);
  EXPECT_EQ(wide.GetNodes().front().GetInputs(), 5000u);
  EXPECT_EQ(wide.GetNodes().front().GetPLA().getNumTerms(), 1u);

  // A million-character name is a name; a million-character row of the wrong width is an error.
  const std::string longName(1000000, 'n');
  Network named = BlifNetwork(".inputs " + longName + "\n");
  EXPECT_EQ(named.GetInputNames(), Strings{longName});
  std::istringstream in(".names a b y\n" + std::string(1000000, '1') + " 1\n");
  // The row is a million characters wide for two inputs, so it must be refused by the ordinary
  // width error.
  EXPECT_EQ(MessageOf([&] { named.LoadBlif(in, kSourceName); }), kLong);
}

// Loads must end normally or with an IOException (and never crash under the sanitizers); what was
// read must be usable.
void ExpectLoadsOrFailsCleanly(const std::string& text) {
  Network network;
  std::istringstream in(text);
  // Only IOException is caught; any other exception type escapes and fails the calling test.
  try {
    network.LoadBlif(in, kSourceName);
  } catch (const IOException&) {
  }
  // Damaged input may well name a signal twice as an output.
  const std::string message = MessageOf([&] { network.GenerateSignals(); });
  if (message != test::kNoException) {
    EXPECT_EQ(message, "Runtime Exception: Network::GenerateSignals: Multiple net drivers");
  }
}

TEST(BlifReader, TruncatedAndRandomInput) {
  std::ifstream file(test::FixturePath("network/features.blif"), std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Without this check an unreadable fixture would give an empty string, and the loop below would
  // pass without running once.
  ASSERT_FALSE(whole.empty());
  // Tries every proper prefix, from the empty text up to one byte short of the whole file, so the
  // cut also falls inside words and rows.
  for (std::size_t cut = 0; cut < whole.size(); ++cut) ExpectLoadsOrFailsCleanly(whole.substr(0, cut));

  // The fixed seed makes a failing round repeatable.
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 200; ++round) {
    // Lengths grow from 1 byte in round 0 to 1 + 199 * 13 = 2588 bytes in the last round.
    std::string noise(1 + round * 13, '\0');
    for (char& c : noise) c = static_cast<char>(byte(random));
    ExpectLoadsOrFailsCleanly(noise);
    // Noise behind a valid start exercises the cover and directive paths too.
    ExpectLoadsOrFailsCleanly(".model m\n.inputs a b\n.names a b y\n" + noise);
  }
}

TEST(BlifReader, PublicCircuitsHaveTheirDeclaredSizes) {
  MIREWICK_REQUIRE_BENCHMARKS(dir, "epfl");
  struct Size {
    const char* file;
    uint32_t inputs, outputs, nodes;
  };
  // Counted from the files' ".inputs", ".outputs" and ".names" lines.
  const Size sizes[] = {
      {"adder", 256, 129, 1020},     {"arbiter", 256, 129, 11839}, {"bar", 135, 128, 3336},
      {"cavlc", 10, 11, 693},        {"ctrl", 7, 26, 175},         {"dec", 8, 256, 304},
      {"div", 128, 128, 57247},      {"hyp", 256, 128, 214335},    {"i2c", 147, 142, 1357},
      {"int2float", 11, 7, 260},     {"log2", 32, 32, 32060},      {"max", 512, 130, 2865},
      {"mem_ctrl", 1204, 1231, 47110}, {"multiplier", 128, 128, 27062},
      {"priority", 128, 8, 978},     {"router", 60, 30, 284},      {"sin", 24, 25, 5416},
      {"sqrt", 128, 64, 24618},      {"square", 64, 128, 18486},   {"voter", 1001, 1, 13758},
  };
  for (const Size& size : sizes) {
    SCOPED_TRACE(size.file);
    Network network;
    network.LoadBlif((dir / (std::string(size.file) + ".blif")).string());
    EXPECT_EQ(network.GetInputCount(), size.inputs);
    EXPECT_EQ(network.GetOutputCount(), size.outputs);
    EXPECT_EQ(network.GetNodeCount(), size.nodes);
    // Checked once on the bare nodes and again after GenerateSignals, so an error can be placed
    // before or after the signals were built.
    EXPECT_NO_THROW(network.Check());
    network.GenerateSignals();
    EXPECT_NO_THROW(network.Check());
    EXPECT_TRUE(network.GetMissingSignals().empty());
    for (const std::string& output : network.GetOutputNames()) {
      EXPECT_TRUE(network.FindSignal(output).second->IsOutput());
    }
  }
}

}  // namespace
}  // namespace mirewick
