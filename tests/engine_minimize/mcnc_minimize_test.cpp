// The MCNC two-level covers: every minimized cover is verified against its source.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "engine/minimize/minimize.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

namespace fs = std::filesystem;

TEST(MCNCMinimize, EveryCoverTheLibraryReadsMinimizesToAVerifiedCover) {
  MIREWICK_REQUIRE_BENCHMARKS(dir, "mcnc-pla");
  // The sanitizer build checks the covers up to 20 KB (about two thirds of them); the covers the
  // library reader refuses are minimized through the command line's lenient reading mode, in
  // the driver's tests.
  const uintmax_t sizeLimit = test::kSanitized ? 20000 : UINTMAX_MAX;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == ".pla" && fs::file_size(entry.path()) <= sizeLimit) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  uint32_t minimized = 0;
  for (const fs::path& file : files) {
    PLA cover;
    try {
      cover.LoadPLA(file.string());
    } catch (const IOException&) {
      continue;
    }
    SCOPED_TRACE(file.string());
    const std::unique_ptr<PLA> result = Minimize(cover);
    EXPECT_EQ(VerifyMinimized(cover, *result), "");
    EXPECT_LE(result->getNumTerms(), cover.getNumTerms());
    ++minimized;
  }
  EXPECT_GE(minimized, test::kSanitized ? 60U : 112U);
}

}  // namespace
}  // namespace mirewick
