// Replays tests/fixtures/hostile: minimized inputs found by the fuzz targets under fuzz/ and the
// hostile classes of docs/resource-policy.md, each as support/hostile_replays.h says; every file
// must end exactly as recorded here (most in the reader's exception).
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/hostile_replays.h"
#include "support/messages.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

using test::FixturePath;
using test::MessageOf;

// How each file ends: the full message of the exception, given the path the reader was handed.
struct Outcome {
  const char* file;
  std::function<std::string(const std::string& path)> message;
};

std::string Io(const std::string& text) { return "I/O Exception: " + text; }
std::string Runtime(const std::string& text) { return "Runtime Exception: " + text; }

const std::vector<Outcome>& Outcomes() {
  static const std::vector<Outcome> outcomes = {
      // A property's symbol read after the word that names the property, whose text the read
      // had already reused.
      {"aiger-property-symbol-after-its-word.aag",
       [](const std::string&) { return Io("Network::LoadAAG: wrong file format."); }},
      // A name comment on the last of millions of declared variables would size a name list of
      // hundreds of megabytes.
      {"cnf-declared-variables.cnf",
       [](const std::string& path) {
         return Io("SoPLA::LoadCNF: More variables than the file can use: " + path);
       }},
      // Gate words that expand into covers far larger than their line.
      {"bench-wide-xor.bench",
       [](const std::string&) { return Runtime("SoPLA::RecognizeFunction: too many inputs for XOR"); }},
      {"bench-wide-lut.bench",
       [](const std::string&) { return Runtime("SoPLA::RecognizeFunction: too many inputs for LUT_0X"); }},
      // Widths that only a header vouches for.
      {"pla-wide-header.pla",
       [](const std::string& path) { return Io("Bad or damaged PLA file: " + path); }},
      // One node of six products of twelve literals: 12^6 cubes in the complement that the
      // clause form and the rewriting of OFF-set covers take of every node.
      {"clauses-six-wide-products.blif",
       [](const std::string&) {
         return Runtime("SingleOutputComplement: Too many cubes for the complement (limit 65536)");
       }},
      {"decomplement-six-wide-products.blif",
       [](const std::string&) {
         return Runtime("SingleOutputComplement: Too many cubes for the complement (limit 65536)");
       }},
      {"pla-set-of-wide-empty-cover.pla",
       [](const std::string&) {
         return Runtime("PLA::GenerateOnSet: Too many inputs for the complement: 5000 (limit 1024)");
       }},
  };
  return outcomes;
}

TEST(HostileCorpus, EveryInputEndsAsRecorded) {
  for (const Outcome& outcome : Outcomes()) {
    const std::string file = outcome.file;
    const std::string path = FixturePath("hostile/" + file);
    const auto* replay = test::ReplayOf(file);
    ASSERT_NE(replay, nullptr) << file << ": no target for its prefix";
    EXPECT_EQ(MessageOf([&] { (*replay)(path); }), outcome.message(path)) << file;
  }
}

TEST(HostileCorpus, EveryFileHasARecordedOutcome) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(FixturePath("hostile"))) {
    files.push_back(entry.path().filename().string());
  }
  std::vector<std::string> recorded;
  for (const Outcome& outcome : Outcomes()) recorded.push_back(outcome.file);
  std::sort(files.begin(), files.end());
  std::sort(recorded.begin(), recorded.end());
  EXPECT_EQ(files, recorded);
}

}  // namespace
}  // namespace mirewick
