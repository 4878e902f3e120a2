// `mirewick atpg FILE`: a test set for every collapsed single stuck-at fault, with each fault
// detected, proven redundant or (only past a limit the user set) aborted.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>

#include "driver/cli/commands.h"
#include "driver/cli/design.h"
#include "driver/cli/failures.h"
#include "driver/cli/fault_report.h"
#include "driver/cli/gate_functions.h"
#include "driver/cli/output_file.h"
#include "driver/cli/progress.h"
#include "driver/cli/shard.h"
#include "engine/atpg/test_generator.h"
#include "engine/fault/fault_list.h"
#include "engine/fault/site_fault.h"
#include "engine/sim/program.h"

namespace mirewick::driver {

namespace {

using engine::TestStatus;

// Turns a ratio into a percentage with two decimals, so 0.875 comes out as 87.50. The text carries
// no percent sign, which lets the JSON summary use it as a bare number.
std::string Percent(double ratio) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", 100.0 * ratio);
  return text;
}

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

// Prints the same totals in either of two layouts; the JSON one adds the time of each generation
// phase. The fault count comes from the caller, and after SelectShard it is the size of the shard,
// not of the whole collapsed list.
void PrintSummary(uint64_t faults, const engine::AtpgResult& result, double seconds, bool json) {
  const std::string time = Seconds(seconds);
  if (json) {
    std::cout << "{\"faults\": " << faults << ", \"detected\": " << result.detected
              << ", \"redundant\": " << result.redundant << ", \"aborted\": " << result.aborted
              << ", \"fault_coverage\": " << Percent(result.FaultCoverage())
              << ", \"fault_efficiency\": " << Percent(result.FaultEfficiency())
              << ", \"patterns\": " << result.patterns.Count() << ", \"seconds\": " << time
              << ", \"phases\": {\"random\": " << Seconds(result.phases.random)
              << ", \"deterministic\": " << Seconds(result.phases.deterministic)
              << ", \"compaction\": " << Seconds(result.phases.compaction)
              << ", \"confirmation\": " << Seconds(result.phases.confirmation) << "}}\n";
    return;
  }
  std::cout << "faults            " << faults << "\n"
            << "detected          " << result.detected << "\n"
            << "redundant         " << result.redundant << "\n"
            << "aborted           " << result.aborted << "\n"
            << "fault coverage    " << Percent(result.FaultCoverage()) << " %\n"
            << "fault efficiency  " << Percent(result.FaultEfficiency()) << " %\n"
            << "patterns          " << result.patterns.Count() << "\n"
            << "time              " << time << " s\n";
}

// Words are matched exactly, case included, so Full is refused. The UsageError leaves through the
// parser's callback, and RunCommandLine turns it into the bad-usage exit code.
engine::Compaction ParseCompaction(const std::string& word) {
  if (word == "none") return engine::Compaction::kNone;
  if (word == "static") return engine::Compaction::kStatic;
  if (word == "full") return engine::Compaction::kFull;
  throw UsageError("--compact takes none, static or full, not '" + word + "'");
}

engine::Fill ParseFill(const std::string& word) {
  if (word == "0") return engine::Fill::kZero;
  if (word == "1") return engine::Fill::kOne;
  if (word == "random") return engine::Fill::kRandom;
  throw UsageError("--fill takes 0, 1 or random, not '" + word + "'");
}

}  // namespace

// Declares the options and a callback; nothing runs until the parser has accepted the command
// line. The callback then checks the options, loads and compiles the circuit, picks the faults,
// generates the tests, writes the files asked for and prints the summary.
void AddAtpgCommand(CLI::App& app, Session& session) {
  struct Options {
    std::string input, format, patterns, report, compact = "full", fill = "random", shard;
    uint32_t threads = 1;
    uint64_t seed = 1;
    // Stays at -1 unless the option is given, and the check on the option accepts positive numbers
    // alone, so the value that means no limit can come only from this default.
    int64_t conflicts = -1;
    bool json = false;
  };
  // Shared ownership keeps the options alive after this function returns: the parser stores values
  // into them and the callback reads them later, during the parse. The session is held by
  // reference and must outlive the parse, as it does in RunCommandLine.
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand(
      "atpg",
      "Generate tests for every collapsed single stuck-at fault: each fault is detected by a "
      "pattern, proven redundant, or aborted (only past a --conflicts limit). Sequential circuits "
      "are tested in their full-scan view: flip-flop outputs are inputs, flip-flop inputs outputs");
  command->add_option("input", options->input, "Circuit file")->required();
  command->add_option("--format", options->format, "Format of the input, instead of its extension");
  command->add_option("-o,--output", options->patterns,
                      "Write the patterns here, one per line (the vector file that fsim --patterns reads)");
  command->add_option("--report", options->report,
                      "Write a TSV of every fault: fault, status (detected, redundant, aborted), pattern");
  command->add_option("--threads", options->threads, "Worker threads (default 1)");
  command->add_option("--seed", options->seed, "Seed of the random patterns and of the random fill (default 1)");
  command->add_option("--compact", options->compact,
                      "none: every pattern as generated; static: the finished set is compacted (a set cover, "
                      "patterns cut to the inputs their faults need and merged); "
                      "full (default): also several faults per pattern while generating");
  command->add_option("--fill", options->fill,
                      "Value of the positions no test needs: 0, 1 or random (default)");
  command->add_option("--conflicts", options->conflicts,
                      "Abort a fault after this many solver conflicts (default: never)")
      ->check(CLI::PositiveNumber);
  AddShardOption(command, options->shard);
  command->add_flag("--json", options->json, "Print the summary as one JSON object");
  command->callback([options, &session] {
    engine::AtpgOptions how;
    // The option words, the thread count and the shard are checked before the file is opened, so a
    // mistyped word costs no long read.
    how.compaction = ParseCompaction(options->compact);
    how.fill = ParseFill(options->fill);
    how.seed = options->seed;
    how.threads = options->threads;
    how.conflictLimit = options->conflicts;
    CheckThreadCount(how.threads);
    const Shard shard = ParseShard(options->shard);
    // Names the file to blame should a library call throw from here on; it moves on to each output
    // file in turn.
    session.currentFile = options->input;
    Progress progress(session.quiet);
    Design design = LoadDesign(options->input, FormatOf(options->input, options->format), progress, session);
    Network& network = AsNetwork(design);
    RequireFunctions(design, "generate tests for");
    // The clock starts after loading and is read before the output files are written, so the
    // reported time covers compiling, fault collapsing and test generation but no circuit reading
    // or result writing.
    const auto start = std::chrono::steady_clock::now();
    engine::CompileOptions compile;
    compile.fullScan = true;
    const engine::Program program = engine::Compile(network, compile);
    const std::vector<Fault> faults = SelectShard(engine::CollapseFaults(network), shard);
    // Sites are resolved from this list against the same program the generator runs. The report
    // later pairs faults[f] with result.status[f], so neither the list nor its order may change
    // between here and there.
    const std::vector<engine::SiteFault> sites = engine::FaultResolver(network, program).Resolve(faults);
    const engine::AtpgResult result = engine::GenerateTests(program, sites, how);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Both files are optional and are written before the summary, so an exception from either
    // leaves the summary unprinted.
    if (!options->patterns.empty()) {
      session.currentFile = options->patterns;
      OutputFile output(options->patterns);
      result.patterns.Write(output.Stream());
      output.Commit();
    }
    if (!options->report.empty()) {
      session.currentFile = options->report;
      const auto status = [&result](std::size_t f) { return engine::StatusName(result.status[f]); };
      WriteFaultReport(options->report, faults, status, result.pattern, engine::AtpgResult::kNoPattern);
    }
    PrintSummary(faults.size(), result, seconds, options->json);
  });
}

}  // namespace mirewick::driver
