// Real covers: the MCNC two-level collection and a few ESOP covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cover_truth.h"
#include "pla_test_helpers.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

using test::MessageOf;
using test::OnSetTruth;
using test::Rows;
using test::TempPath;
using test::VectorsToCheck;

namespace fs = std::filesystem;
using test::kSanitized;

std::vector<fs::path> PlaFiles(const fs::path& dir) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == ".pla") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string Stem(const fs::path& file) { return file.stem().string(); }

bool HasDontCareOutput(const PLA& pla) {
  for (const Term& row : pla.getTerms()) {
    if (row.getOM().find('-') != std::string::npos) return true;
  }
  return false;
}

// These split a row's input or output part over several words or lines, glue a comment to the
// output part, or list fewer output names than outputs; the format does not admit them.
const std::vector<std::string> kRefusedByTheReader = {
    "amd", "cps", "dekoder", "ex4", "exep", "in4", "mish", "newxcpla1", "tms", "x2dn"};

// Covers of at most 16 inputs whose rows hold '-' output entries: their ON-sets are not fully
// specified, so the complement refuses them.
const std::vector<std::string> kIncompletelySpecified = {
    "alu2", "alu3", "apla", "b10", "b11", "b7", "check", "check2", "dk17", "dk27", "dk48",
    "ex1010", "exp", "exps", "inc", "mytest", "mytest2", "mytest3", "pdc", "spla", "t4", "wim"};

TEST(MCNCCovers, LoadAsTheFormatAdmitsThemAndSurviveASaveAndLoad) {
  MIREWICK_REQUIRE_BENCHMARKS(dir, "mcnc-pla");
  const std::string scratch = TempPath("mcnc_roundtrip.pla");
  std::vector<std::string> refused;
  for (const fs::path& file : PlaFiles(dir)) {
    SCOPED_TRACE(file.string());
    PLA pla;
    const std::string failure = MessageOf<IOException>([&] { pla.LoadPLA(file.string()); });
    if (failure != test::kNoException) {
      EXPECT_EQ(failure, "I/O Exception: Bad or damaged PLA file: " + file.string());
      refused.push_back(Stem(file));
      continue;
    }
    EXPECT_GT(pla.getNumTerms(), 0U);
    pla.SavePLA(scratch);
    PLA again;
    again.LoadPLA(scratch);
    EXPECT_EQ(again.getNumInputs(), pla.getNumInputs());
    EXPECT_EQ(again.getNumOutputs(), pla.getNumOutputs());
    EXPECT_EQ(again.getINames(), pla.getINames());
    EXPECT_EQ(again.getONames(), pla.getONames());
    EXPECT_TRUE(again.getType() == pla.getType());
    EXPECT_EQ(Rows(again), Rows(pla));
  }
  fs::remove(scratch);
  EXPECT_EQ(refused, kRefusedByTheReader);
}

TEST(MCNCCovers, ComplementIsExactOnEveryOutputOfTheCoversItAccepts) {
  MIREWICK_REQUIRE_BENCHMARKS(dir, "mcnc-pla");
  // The sanitizer build checks the smaller covers only; the normal build checks them all.
  const uintmax_t sizeLimit = kSanitized ? 20000 : UINTMAX_MAX;
  const uint32_t exhaustiveInputs = kSanitized ? 10 : 16;
  std::vector<std::string> refused;
  for (const fs::path& file : PlaFiles(dir)) {
    if (fs::file_size(file) > sizeLimit) continue;
    PLA pla;
    try {
      pla.LoadPLA(file.string());
    } catch (const IOException&) {
      continue;  // pinned by the test above
    }
    if (pla.getNumInputs() > 16) continue;
    SCOPED_TRACE(file.string());
    std::unique_ptr<PLA> complement;
    const std::string failure = MessageOf<RuntimeException>([&] { complement = pla.Complement(); });
    if (failure != test::kNoException) {
      EXPECT_EQ(failure, "Runtime Exception: PLA::ToSoPLA: incompletely specified function");
      EXPECT_TRUE(HasDontCareOutput(pla));
      refused.push_back(Stem(file));
      continue;
    }
    const OnSetTruth on(pla);
    const OnSetTruth off(*complement);
    for (uint32_t x : VectorsToCheck(pla.getNumInputs(), exhaustiveInputs, 2048)) {
      for (uint32_t o = 0; o < pla.getNumOutputs(); ++o) {
        ASSERT_NE(on.On(x, o), off.On(x, o)) << "output " << o << " input " << x;
      }
    }
  }
  if (!kSanitized) {
    EXPECT_EQ(refused, kIncompletelySpecified);
  } else {
    for (const std::string& name : refused) {
      EXPECT_NE(std::find(kIncompletelySpecified.begin(), kIncompletelySpecified.end(), name),
                kIncompletelySpecified.end())
          << name;
    }
  }
}

TEST(ESOPCovers, LoadWithTheEsopFlag) {
  MIREWICK_REQUIRE_BENCHMARKS(dir, "esop");
  const std::vector<fs::path> files = PlaFiles(dir);
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    PLA pla;
    pla.LoadPLA(file.string());
    const PLAType type = pla.getType();
    EXPECT_TRUE(type.esop && type.f && type.d && !type.r);
    EXPECT_GT(pla.getNumTerms(), 0U);
  }
}

}  // namespace
}  // namespace mirewick
