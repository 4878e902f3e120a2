// `mirewick merge REPORT...`: the fault reports of shards 0..N-1 of one fault list joined back into
// the list's order, with the shards' pattern files joined into one and the indices renumbered, or,
// given the circuit, covered again into a smaller set.
#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "driver/cli/commands.h"
#include "driver/cli/design.h"
#include "driver/cli/failures.h"
#include "driver/cli/fault_report.h"
#include "driver/cli/gate_functions.h"
#include "driver/cli/input_file.h"
#include "driver/cli/json_text.h"
#include "driver/cli/output_file.h"
#include "driver/cli/progress.h"
#include "driver/cli/report_cover.h"
#include "engine/sim/pattern_set.h"

namespace mirewick::driver {

namespace {

// Shard i of N holds the list's positions i, i + N, ...: the first (size % N) shards hold one row
// more than the others.
void CheckShardSizes(const std::vector<std::vector<ReportRow>>& shards) {
  // Adds up the rows of the reports and holds each report to the size its position allows. The
  // callback reads shards[k % count][k / count] without a bounds check, so this must pass before
  // the rows are interleaved.
  uint64_t total = 0;
  for (const auto& rows : shards) total += rows.size();
  const uint64_t count = shards.size();
  bool fits = true;
  std::string sizes;
  for (uint64_t i = 0; i < count; ++i) {
    // With 10 rows in 3 reports the quotient is 3 and the remainder 1, so the sizes must be 4, 3,
    // 3 in that order; 3, 4, 3 is refused even though the sum is right.
    fits = fits && shards[i].size() == total / count + (i < total % count ? 1 : 0);
    // Runs on after a mismatch as well, so the message lists the sizes of all reports.
    sizes += (i == 0 ? "" : ", ") + std::to_string(shards[i].size());
  }
  if (!fits) {
    throw IOException("Reports of " + sizes + " faults cannot be the " + std::to_string(count) +
                      " shards of one fault list in shard order (shard i holds faults i, i+" +
                      std::to_string(count) + ", ...)");
  }
}

// The width of the first vector in the file's text (blanks and comments aside), 0 when it has none.
uint32_t FirstVectorWidth(const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    uint32_t width = 0;
    for (const char c : line) {
      // The rest of the line is a comment: "01 1 # x" counts 3. A line that holds only a comment
      // or blanks leaves the width at 0, and the search goes on to the next line.
      if (c == '#') break;
      if (c != ' ' && c != '\t' && c != '\r') ++width;
    }
    if (width > 0) return width;
  }
  return 0;
}

// The pattern files, all of the width of the first vector found in any of them.
std::vector<engine::PatternSet> LoadPatternFiles(const std::vector<std::string>& paths, Session& session) {
  // Two passes, because the width may first turn up in a later file than the one to be parsed. The
  // texts are kept in memory so that a source such as standard input is read only once.
  std::vector<std::string> texts;
  uint32_t width = 0;
  for (const std::string& path : paths) {
    session.currentFile = path;
    Progress progress(session.quiet);
    InputFile in(path, progress);
    std::ostringstream text;
    text << in.Stream().rdbuf();
    texts.push_back(text.str());
    // The first file with a vector settles the width for all of them; files before it that held
    // none are still parsed with that width below.
    if (width == 0) width = FirstVectorWidth(texts.back());
  }
  std::vector<engine::PatternSet> sets;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    session.currentFile = paths[i];
    std::istringstream in(texts[i]);
    // A width of 0 means that no file holds a vector. Each file then stands as a set built with
    // width 1, and its text is not parsed.
    sets.push_back(width == 0 ? engine::PatternSet(1) : engine::PatternSet::Read(in, paths[i], width));
  }
  return sets;
}

// Appends the sets in file order, which is the order the callback's offsets count in; changing one
// without the other would make rows point at wrong patterns. Without pattern files the result is a
// set of width 1 that is never written, since --patterns-out requires --patterns.
engine::PatternSet Join(const std::vector<engine::PatternSet>& sets) {
  engine::PatternSet joined(sets.empty() ? 1 : sets[0].Width());
  for (const engine::PatternSet& set : sets) {
    for (uint64_t p = 0; p < set.Count(); ++p) joined.Append(set.Vector(p));
  }
  return joined;
}

// The map keeps the statuses sorted by name, so the order of the output does not depend on the
// order of the faults.
void PrintCounts(uint64_t faults, const std::map<std::string, uint64_t>& counts, bool json) {
  if (json) {
    std::cout << "{\"faults\": " << faults;
    for (const auto& [status, count] : counts) std::cout << ", " << JsonString(status) << ": " << count;
    std::cout << "}\n";
    return;
  }
  const auto line = [](const std::string& name, uint64_t count) {
    // Pads names to 12 columns: "detected" has 8 letters and gets 4 blanks. A name of 12 letters
    // or more still gets one blank, so that it never runs into its count.
    std::cout << name << std::string(name.size() < 12 ? 12 - name.size() : 1, ' ') << count << '\n';
  };
  line("faults", faults);
  for (const auto& [status, count] : counts) line(status, count);
}

}  // namespace

void AddMergeCommand(CLI::App& app, Session& session) {
  struct Options {
    std::vector<std::string> reports, patterns;
    std::string output, patternsOut, circuit, format;
    uint32_t threads = 1;
    bool json = false;
  };
  // Shared with the callback, which runs during parsing, after this function has returned. The
  // session is captured by reference and has to outlive that parse.
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand(
      "merge",
      "Join the fault reports of shards 0..N-1 (fsim or atpg --shard I/N), given in shard order, into "
      "the report of the whole fault list, and count the faults of each status");
  command->add_option("reports", options->reports, "The shards' reports, shard 0 first")->required();
  command->add_option("-o,--output", options->output, "Write the merged report here");
  command->add_option("--patterns", options->patterns,
                      "The shards' pattern files, in the same order: the merged report's pattern "
                      "indices count through them one after the other");
  command->add_option("--patterns-out", options->patternsOut,
                      "Write the shards' patterns here, one file after the other (covered again with --circuit)");
  command->add_option("--circuit", options->circuit,
                      "The shards' circuit: cover the joined patterns again against its collapsed faults, "
                      "so that a pattern of one shard that detects another shard's faults replaces theirs; "
                      "--patterns-out gets the smaller set and the report points into it");
  command->add_option("--format", options->format, "Format of the circuit, instead of its extension");
  command->add_option("--threads", options->threads, "Worker threads of the cover (default 1)");
  command->add_flag("--json", options->json, "Print the counts as one JSON object");
  command->callback([options, &session] {
    const std::size_t count = options->reports.size();
    if (!options->patternsOut.empty() && options->patterns.empty()) {
      throw UsageError("--patterns-out needs the shards' pattern files (--patterns)");
    }
    if (!options->circuit.empty() && options->patterns.empty()) {
      throw UsageError("--circuit needs the shards' pattern files (--patterns)");
    }
    CheckThreadCount(options->threads);
    if (!options->patterns.empty() && options->patterns.size() != count) {
      throw UsageError("--patterns takes one file per report: " + std::to_string(count) + " reports, " +
                       std::to_string(options->patterns.size()) + " pattern files");
    }
    std::vector<std::vector<ReportRow>> shards;
    for (const std::string& path : options->reports) {
      session.currentFile = path;
      Progress progress(session.quiet);
      InputFile in(path, progress);
      shards.push_back(ReadFaultReport(in.Stream(), in.Name()));
    }
    // The size check concerns the reports together, so no single file stays the current one.
    session.currentFile.clear();
    CheckShardSizes(shards);
    std::vector<engine::PatternSet> sets;
    std::vector<uint64_t> offset(count, 0);
    if (!options->patterns.empty()) {
      sets = LoadPatternFiles(options->patterns, session);
      for (std::size_t i = 0; i < count; ++i) {
        // Pattern files of 5, 3 and 4 patterns get the offsets 0, 5 and 8, so pattern 2 of the
        // last shard becomes pattern 10 of the joined set.
        if (i > 0) offset[i] = offset[i - 1] + sets[i - 1].Count();
        session.currentFile = options->reports[i];
        for (const ReportRow& row : shards[i]) {
          // Checked on the shard's own index, before the offset is added. Afterwards, index 6 into
          // a first file of 5 patterns would pass unnoticed as pattern 1 of the second file.
          if (row.pattern != kNoReportPattern && row.pattern >= sets[i].Count()) {
            throw IOException("Fault " + row.fault + " names pattern " + std::to_string(row.pattern) + ", but " +
                              options->patterns[i] + " has " + std::to_string(sets[i].Count()) + " patterns");
          }
        }
      }
    }
    uint64_t total = 0;
    for (const auto& rows : shards) total += rows.size();
    std::vector<ReportRow> merged;
    merged.reserve(total);
    for (uint64_t k = 0; k < total; ++k) {
      // Undoes the selection of the shards, which deal the list out in turn: with 3 shards,
      // position 7 is row 2 of shard 1, as 7 % 3 is 1 and 7 / 3 is 2.
      ReportRow row = shards[k % count][k / count];
      // The marker for a row without a pattern must stay as it is, or it would turn into an index.
      // Without --patterns the offsets are all 0 and the indices stay those of each shard.
      if (row.pattern != kNoReportPattern) row.pattern += offset[k % count];
      merged.push_back(std::move(row));
    }
    engine::PatternSet joined = Join(sets);
    if (!options->circuit.empty()) {
      session.currentFile = options->circuit;
      Progress progress(session.quiet);
      Design design = LoadDesign(options->circuit, FormatOf(options->circuit, options->format), progress, session);
      RequireFunctions(design, "cover the patterns of");
      // Rewrites the statuses and pattern indices of the merged rows in place and returns the set
      // they now point into. The rows and the joined set therefore have to be replaced together.
      joined = CoverReportPatterns(AsNetwork(design), joined, merged, options->threads);
    }
    std::map<std::string, uint64_t> counts;
    // Counted after the cover, which can turn a row's status into "detected".
    for (const ReportRow& row : merged) ++counts[row.status];
    // Both outputs are created and filled before either is committed. If the second cannot be
    // created, the first is destroyed uncommitted, which removes its staging file and leaves its
    // target as it was.
    std::unique_ptr<OutputFile> report, patterns;
    if (!options->output.empty()) {
      session.currentFile = options->output;
      report = std::make_unique<OutputFile>(options->output);
      WriteReportRows(report->Stream(), merged);
    }
    if (!options->patternsOut.empty()) {
      session.currentFile = options->patternsOut;
      patterns = std::make_unique<OutputFile>(options->patternsOut);
      joined.Write(patterns->Stream());
    }
    if (report) report->Commit();
    if (patterns) patterns->Commit();
    // Comes after the commits, so a run that fails to write its files prints no counts.
    PrintCounts(merged.size(), counts, options->json);
  });
}

}  // namespace mirewick::driver
