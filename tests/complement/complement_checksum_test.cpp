// The complement's exact text, cube for cube and in order, pinned by checksums recorded from an
// earlier, slower implementation of the same recursion (complement_checksums.txt). A faster
// complement must leave every entry unchanged.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "complement/complementer.h"
#include "pla/pla.h"
#include "sopla/sopla.h"
#include "support/test_support.h"

namespace mirewick {
namespace {

namespace fs = std::filesystem;
using test::kSanitized;

// 64-bit FNV-1a over the texts fed to it.
class Checksum {
 public:
  void Add(const std::string& text) {
    for (unsigned char c : text) {
      hash ^= c;
      hash *= 0x100000001b3ULL;
    }
    Add('\n');
  }
  void Add(const SoPLA& cover) {
    Add("cover " + std::to_string(cover.getInputs()));
    for (const Cube& cube : cover) Add(cube.getIM());
  }
  void Add(const PLA& pla) {
    Add("pla " + std::to_string(pla.getNumInputs()) + " " + std::to_string(pla.getNumOutputs()));
    for (const Term& term : pla.getTerms()) Add(term.getIM() + " " + term.getOM());
  }
  std::string Hex() const {
    std::ostringstream out;
    out << std::hex << hash;
    return out.str();
  }

 private:
  void Add(char c) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  uint64_t hash = 0xcbf29ce484222325ULL;
};

// Adds what `make` produces, or the message it fails with: a refusal is part of the behaviour.
template <class Make>
void AddOutcome(Checksum& sum, Make&& make) {
  try {
    make();
  } catch (const RuntimeException& e) {
    sum.Add("refused: " + e.GetMessage());
  }
}

using Table = std::map<std::string, std::string>;

Table RecordedTable() {
  std::ifstream in(std::string(MIREWICK_SOURCE_DIR) + "/tests/complement/complement_checksums.txt");
  Table table;
  std::string key;
  std::string value;
  while (in >> key >> value) table[key] = value;
  return table;
}

// Compares the computed entries with the recorded ones; a missing or changed entry is reported
// with the line the table would need.
void ExpectRecorded(const Table& computed) {
  const Table recorded = RecordedTable();
  for (const auto& [key, value] : computed) {
    const auto entry = recorded.find(key);
    if (entry == recorded.end()) {
      ADD_FAILURE() << "not recorded: " << key << " " << value;
    } else {
      EXPECT_EQ(entry->second, value) << key;
    }
  }
}

// Pseudo-random covers built from the raw generator output only, so the covers are the same
// with every standard library.
class CoverSource {
 public:
  explicit CoverSource(uint32_t seed) : rng(seed) {}

  uint32_t Below(uint32_t bound) { return static_cast<uint32_t>(rng() % bound); }
  bool Chance(uint32_t percent) { return Below(100) < percent; }

  std::string CubeText(uint32_t inputs, uint32_t literalPercent) {
    std::string text(inputs, '-');
    for (char& c : text) {
      if (Chance(literalPercent)) c = static_cast<char>('0' + Below(2));
    }
    return text;
  }

  // Cubes of one of several shapes: plain random ones; ones sharing literals (a common cube to
  // factor out); unate ones; and ones drawn from a few seeds with repeats, so that cofactors
  // complement to equal cubes and the merges pair them.
  SoPLA Cover(uint32_t inputs, uint32_t maxCubes, uint32_t literalPercent) {
    const uint32_t cubes = Below(maxCubes + 1);
    const uint32_t shape = Below(4);
    const std::string shared = shape == 1 ? CubeText(inputs, 15) : std::string(inputs, '-');
    const std::string polarity = CubeText(inputs, 100);
    std::vector<std::string> seeds;
    for (int k = 0; k < 3; ++k) seeds.push_back(CubeText(inputs, literalPercent));
    SoPLA cover(inputs);
    for (uint32_t k = 0; k < cubes; ++k) {
      std::string text = CubeText(inputs, literalPercent);
      if (shape == 3 && Chance(60)) {
        text = seeds[Below(3)];
        if (inputs > 0 && Chance(50)) text[Below(inputs)] = "01-"[Below(3)];
      }
      for (uint32_t i = 0; i < inputs; ++i) {
        if (shared[i] != '-') text[i] = shared[i];
        if (shape == 2 && text[i] != '-') text[i] = polarity[i];
      }
      cover.AppendTerm(text);
    }
    if (Chance(25)) cover.makeSparse();
    return cover;
  }

 private:
  std::mt19937 rng;
};

// One group of random covers: few inputs with dense or sparse literals, or many inputs (past
// one and two machine words of two bits per input) with sparse literals.
struct Group {
  const char* name;
  uint32_t minInputs;
  uint32_t maxInputs;
  uint32_t minPercent;
  uint32_t maxPercent;
  uint32_t maxCubes;  // kept small where the complements grow fast
};

constexpr Group kGroups[] = {
    {"few-dense", 0, 10, 50, 95, 28},
    {"few-sparse", 1, 12, 10, 40, 28},
    {"mid-dense", 10, 40, 60, 95, 24},
    {"mid-sparse", 14, 40, 4, 20, 10},
    {"wide-sparse", 60, 140, 1, 3, 7},
};
constexpr uint32_t kBatches = 12;
constexpr uint32_t kCoversPerBatch = 50;

TEST(ComplementChecksums, RandomCoversKeepTheirRecordedComplements) {
  Complementer byEquality;
  Complementer byContainment;
  byContainment.useContainment = true;
  Table computed;
  for (const Group& group : kGroups) {
    for (uint32_t batch = 0; batch < kBatches; ++batch) {
      // The sanitizer build checks one batch in four.
      if (kSanitized && batch % 4 != 0) continue;
      CoverSource source(1000 * batch + group.minInputs * 7 + group.minPercent);
      Checksum equality;
      Checksum containment;
      for (uint32_t k = 0; k < kCoversPerBatch; ++k) {
        const uint32_t inputs = group.minInputs + source.Below(group.maxInputs - group.minInputs + 1);
        const uint32_t percent = group.minPercent + source.Below(group.maxPercent - group.minPercent + 1);
        const SoPLA f = source.Cover(inputs, group.maxCubes, percent);
        equality.Add(*byEquality.PLAComplement(&f));
        containment.Add(*byContainment.PLAComplement(&f));
      }
      const std::string key = std::string("random/") + group.name + "/" + std::to_string(batch);
      computed[key + "/equality"] = equality.Hex();
      computed[key + "/containment"] = containment.Hex();
    }
  }
  ExpectRecorded(computed);
}

TEST(ComplementChecksums, MCNCCoversKeepTheirRecordedComplementsAndOffSets) {
  MIREWICK_REQUIRE_BENCHMARKS(dir, "mcnc-pla");
  Complementer unmerged;
  unmerged.mergeTerms = false;
  Table computed;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const fs::path& file = entry.path();
    if (file.extension() != ".pla") continue;
    if (kSanitized && fs::file_size(file) > 20000) continue;
    PLA pla;
    try {
      pla.LoadPLA(file.string());
    } catch (const IOException&) {
      continue;  // refused by the reader; its own tests pin that
    }
    const std::string key = "mcnc/" + file.stem().string();
    Checksum rows;
    Checksum merged;
    Checksum offSets;
    AddOutcome(rows, [&] { rows.Add(*unmerged.PLAComplement(&pla)); });
    AddOutcome(merged, [&] { merged.Add(*pla.Complement()); });
    for (uint32_t o = 0; o < pla.getNumOutputs(); ++o) {
      AddOutcome(offSets, [&] { offSets.Add(pla.getOffSet(o)); });
    }
    computed[key + "/rows"] = rows.Hex();
    computed[key + "/merged"] = merged.Hex();
    computed[key + "/offsets"] = offSets.Hex();
  }
  ExpectRecorded(computed);
}

}  // namespace
}  // namespace mirewick
