// `mirewick compare A B`: structural comparison of two networks.
#include <iostream>
#include <memory>
#include <string>

#include "driver/cli/commands.h"
#include "driver/cli/design.h"
#include "driver/cli/failures.h"
#include "driver/cli/progress.h"

namespace mirewick::driver {

// Loads both files fully, takes each as a network and prints a single word. The exit code carries
// the same answer, so a script need not read the output.
void AddCompareCommand(CLI::App& app, Session& session) {
  struct Options {
    std::string first, second, format;
    bool connectivity = false;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand(
      "compare",
      "Compare two networks structurally, node by node from the primary inputs forward (equal covers "
      "over partner signals, whatever their names); prints equal or different and exits with 0 or 3. "
      "Networks of the same function but another structure are different here: use cec for "
      "functional equivalence");
  command->add_option("first", options->first, "First circuit file")->required();
  command->add_option("second", options->second, "Second circuit file")->required();
  command->add_option("--format", options->format, "Format of both inputs, instead of their extensions");
  command->add_flag("--connectivity", options->connectivity,
                    "Compare only which signals each node reads, not the node functions");
  command->callback([options, &session] {
    Progress progress(session.quiet);
    session.currentFile = options->first;
    Design first =
        LoadDesign(options->first, FormatOf(options->first, options->format), progress, session);
    // Moved on before the load so that a failure there names the second file.
    session.currentFile = options->second;
    Design second =
        LoadDesign(options->second, FormatOf(options->second, options->format), progress, session);
    progress.Clear();
    // A PLA cover is converted to a network at this point, so a cover can be compared with a
    // netlist; a CNF file ends in a usage error.
    Network& network = AsNetwork(first);
    const Network& other = AsNetwork(second);
    const bool same = options->connectivity ? network.MatchConnectivity(other) : network == other;
    std::cout << (same ? "equal" : "different") << '\n';
    // A difference is a valid answer, so it goes into the session's exit code and not through an
    // exception.
    if (!same) session.exitCode = kExitNotEqual;
  });
}

}  // namespace mirewick::driver
