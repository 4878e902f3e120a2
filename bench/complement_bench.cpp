// Complement() of every cover of the MCNC two-level collection, one benchmark per file, and the
// whole folder in one run. Covers the reader or the complement refuses are listed as skipped,
// with the reason.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "pla/pla.h"

namespace {

namespace fs = std::filesystem;
using mirewick::PLA;

// A variable that is set but empty counts as unset, so the path then falls back to the folder
// beside the source tree. Either way the root is the parent of mcnc-pla, not the cover folder
// itself.
fs::path CoverFolder() {
  const char* env = std::getenv("MIREWICK_BENCHMARKS");
  const fs::path root = (env != nullptr && *env != '\0')
                            ? fs::path(env)
                            : fs::path(MIREWICK_SOURCE_DIR) / ".." / "shared" / "benchmarks";
  return root / "mcnc-pla";
}

// The registered benchmarks hold pointers to these, so a Cover must stay at its address until the
// last run has ended.
struct Cover {
  std::string name;
  PLA pla;
  std::string refusal;  // empty when the cover can be complemented
};

// Loads every cover and tries its complement once, so refused covers are known up front.
std::vector<Cover> LoadCovers() {
  std::vector<fs::path> files;
  // Iterating a folder that does not exist would throw; this check turns that case into an empty
  // list, which main reports.
  if (fs::is_directory(CoverFolder())) {
    for (const auto& entry : fs::directory_iterator(CoverFolder())) {
      if (entry.path().extension() == ".pla") files.push_back(entry.path());
    }
  }
  // Directory order is unspecified; sorting keeps the registration order the same between runs.
  std::sort(files.begin(), files.end());
  std::vector<Cover> covers;
  for (const fs::path& file : files) {
    Cover cover{file.stem().string(), PLA(), ""};
    try {
      cover.pla.LoadPLA(file.string());
      // The result is dropped: only whether the call throws matters here.
      cover.pla.Complement();
    } catch (const mirewick::IOException&) {
      cover.refusal = "refused by the reader";
    } catch (const mirewick::RuntimeException& e) {
      cover.refusal = "refused: " + e.GetMessage();
    }
    // A refused cover is kept too, so that it still gets a benchmark entry that shows its reason.
    covers.push_back(std::move(cover));
  }
  return covers;
}

void BM_Complement(benchmark::State& state, const Cover* cover) {
  if (!cover->refusal.empty()) {
    state.SkipWithError(cover->refusal.c_str());
    return;
  }
  for (auto _ : state) {
    // The result is freed at the end of each iteration, so its destruction is part of the measured
    // time.
    std::unique_ptr<PLA> complement = cover->pla.Complement();
    benchmark::DoNotOptimize(complement.get());
  }
  state.counters["inputs"] = cover->pla.getNumInputs();
  state.counters["rows"] = cover->pla.getNumTerms();
}

void BM_ComplementFolder(benchmark::State& state, const std::vector<Cover>* covers) {
  size_t complemented = 0;
  for (auto _ : state) {
    // Restarting the count in each iteration makes the counter report one pass: three iterations
    // over 10 accepted covers give 10, not 30.
    complemented = 0;
    for (const Cover& cover : *covers) {
      if (!cover.refusal.empty()) continue;
      std::unique_ptr<PLA> complement = cover.pla.Complement();
      benchmark::DoNotOptimize(complement.get());
      ++complemented;
    }
  }
  state.counters["covers"] = static_cast<double>(complemented);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Filled once and const, so the element addresses registered below stay valid while the
  // benchmarks run.
  static const std::vector<Cover> covers = LoadCovers();
  if (covers.empty()) {
    std::fprintf(stderr, "no covers found in %s\n", CoverFolder().string().c_str());
    return 0;
  }
  for (const Cover& cover : covers) {
    benchmark::RegisterBenchmark(("Complement/" + cover.name).c_str(), BM_Complement, &cover)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("Complement/whole_folder", BM_ComplementFolder, &covers)
      ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
