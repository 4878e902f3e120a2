// `mirewick faults FILE`: the stuck-at fault list of a circuit; `mirewick fsim FILE`: how many of
// its collapsed faults a pattern set detects, and which pattern detects each first.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "driver/cli/commands.h"
#include "driver/cli/design.h"
#include "driver/cli/failures.h"
#include "driver/cli/fault_report.h"
#include "driver/cli/gate_functions.h"
#include "driver/cli/json_text.h"
#include "driver/cli/output_file.h"
#include "driver/cli/progress.h"
#include "driver/cli/shard.h"
#include "engine/fault/fault_list.h"
#include "engine/fault/fault_simulator.h"
#include "engine/fault/site_fault.h"
#include "engine/sim/pattern_set.h"
#include "engine/sim/program.h"
#include "network/network.h"

namespace mirewick::driver {

namespace {

struct CircuitOptions {
  std::string input, format;
  bool all = false;
  bool json = false;
};

void AddCircuitOptions(CLI::App* command, CircuitOptions& options) {
  command->add_option("input", options.input, "Circuit file")->required();
  command->add_option("--format", options.format, "Format of the input, instead of its extension");
  command->add_flag("--all", options.all, "The full fault list instead of the collapsed one");
  command->add_flag("--json", options.json, "Machine-readable output");
}

// Fills the caller's `design` instead of a local one because the returned reference points into
// it, so the design must outlive every use of the network. The check for missing functions needs
// the loaded gates, so it comes last, and it throws before any fault is listed or simulated.
Network& LoadNetwork(const CircuitOptions& options, Session& session, Design& design, const std::string& action) {
  session.currentFile = options.input;
  Progress progress(session.quiet);
  design = LoadDesign(options.input, FormatOf(options.input, options.format), progress, session);
  progress.Clear();
  Network& network = AsNetwork(design);
  RequireFunctions(design, action);
  return network;
}

std::string Percent(double share) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f%%", 100.0 * share);
  return text;
}

}  // namespace

void AddFaultCommands(CLI::App& app, Session& session) {
  // Shared ownership keeps the options alive: the callback runs while the command line is parsed,
  // after this function has returned, and reads them through its own captured copy of the pointer.
  auto listing = std::make_shared<CircuitOptions>();
  CLI::App* list = app.add_subcommand("faults", "List the single stuck-at faults of a circuit (collapsed)");
  AddCircuitOptions(list, *listing);
  list->callback([listing, &session] {
    Design design;
    Network& network = LoadNetwork(*listing, session, design, "list faults");
    // Both lists are built whatever --all says, because the header line and the JSON object give
    // both counts; the flag only picks which list is printed.
    const std::vector<Fault> all = engine::ListFaults(network);
    const std::vector<Fault> collapsed = engine::CollapseFaults(network);
    const std::vector<Fault>& shown = listing->all ? all : collapsed;
    if (listing->json) {
      std::cout << "{\"faults\": " << all.size() << ", \"collapsed\": " << collapsed.size() << ", \"list\": [";
      for (std::size_t f = 0; f < shown.size(); ++f) {
        std::cout << (f == 0 ? "" : ", ") << JsonString(engine::FaultText(shown[f]));
      }
      std::cout << "]}\n";
      return;
    }
    std::cout << "# " << all.size() << " faults, " << collapsed.size() << " collapsed\n";
    for (const Fault& fault : shown) std::cout << engine::FaultText(fault) << '\n';
  });

  struct SimulationOptions {
    CircuitOptions circuit;
    std::string patterns, report, shard;
    uint64_t random = 0;
    uint64_t seed = 1;
    uint32_t threads = 1;
  };
  auto options = std::make_shared<SimulationOptions>();
  CLI::App* command = app.add_subcommand(
      "fsim", "Fault-simulate a pattern set against the collapsed stuck-at faults (full scan)");
  AddCircuitOptions(command, options->circuit);
  CLI::Option* patterns =
      command->add_option("--patterns", options->patterns, "File of patterns, one per line (0 1)");
  CLI::Option* random = command->add_option("--random", options->random, "Simulate N random patterns");
  command->add_option("--seed", options->seed, "Seed of the random patterns (default 1)");
  command->add_option("--report", options->report, "Write each fault's status to this TSV file");
  command->add_option("--threads", options->threads, "Worker threads (default 1)");
  AddShardOption(command, options->shard);
  // The parser itself refuses the two options together. Giving neither is caught in the callback,
  // since neither one can be marked as required alone.
  patterns->excludes(random);
  command->callback([options, patterns, random, &session] {
    if (patterns->count() == 0 && random->count() == 0) {
      throw UsageError("fsim needs --patterns FILE or --random N");
    }
    // The default of `random` is 0 as well, so only the option's count tells an explicit `--random
    // 0` from an absent option.
    if (random->count() > 0 && options->random == 0) throw UsageError("--random needs at least 1 pattern");
    // The thread count and the shard text are dealt with before the circuit is loaded, so a bad
    // value does not first cost the reading of a large file.
    CheckThreadCount(options->threads);
    const Shard shard = ParseShard(options->shard);
    Design design;
    Network& network = LoadNetwork(options->circuit, session, design, "fault-simulate");
    const engine::Program program = engine::Compile(network, {true});
    // The shard is taken from the list after any collapsing, so the counts, the coverage and the
    // report below speak of this shard's faults, not of the whole circuit's.
    const std::vector<Fault> faults =
        SelectShard(options->circuit.all ? engine::ListFaults(network) : engine::CollapseFaults(network), shard);
    // From here on a fault is known by its index: `firstPattern[f]` is read as the result for
    // `faults[f]`, so neither list may be reordered or filtered on its own before the report is
    // written.
    const std::vector<engine::SiteFault> sites = engine::FaultResolver(network, program).Resolve(faults);
    // The current file name follows the file being worked on, so that a failure can be tied to it.
    // Random patterns come from no file and leave the circuit's name in place.
    if (patterns->count() > 0) session.currentFile = options->patterns;
    // Both sources take the number of inputs from the compiled program, which is why the circuit
    // is compiled before any pattern is read or drawn.
    const engine::PatternSet set = patterns->count() > 0
                                       ? engine::PatternSet::Load(options->patterns, program.inputCount)
                                       : engine::PatternSet::Random(program.inputCount, options->random, options->seed);
    session.currentFile = options->circuit.input;
    const engine::FaultSimulationResult result = engine::SimulateFaults(program, sites, set, options->threads);
    if (!options->report.empty()) {
      session.currentFile = options->report;
      const auto status = [&result](std::size_t f) {
        return result.firstPattern[f] == engine::FaultSimulationResult::kUndetected ? "undetected" : "detected";
      };
      WriteFaultReport(options->report, faults, status, result.firstPattern, engine::FaultSimulationResult::kUndetected);
      session.currentFile = options->circuit.input;
    }
    // The detected faults are counted among these same faults, so the unsigned difference cannot
    // wrap: 200 faults with 186 detected leave 14.
    const uint64_t undetected = faults.size() - result.detected;
    if (options->circuit.json) {
      // JSON carries the coverage as a fraction and the text form as a percentage: 0.93 is written
      // as 0.930000 here and as 93.00% below.
      char coverage[32];
      std::snprintf(coverage, sizeof coverage, "%.6f", result.Coverage());
      std::cout << "{\"faults\": " << faults.size() << ", \"detected\": " << result.detected
                << ", \"undetected\": " << undetected << ", \"coverage\": " << coverage
                << ", \"patterns\": " << set.Count() << "}\n";
      return;
    }
    std::cout << "faults      " << faults.size() << "\ndetected    " << result.detected << "\nundetected  "
              << undetected << "\ncoverage    " << Percent(result.Coverage()) << "\npatterns    " << set.Count()
              << '\n';
  });
}

}  // namespace mirewick::driver
