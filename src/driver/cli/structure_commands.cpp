// Timing and structure subcommands: `delay FILE`, `components FILE` and
// `cone FILE SIGNAL OUT` (fault cone, fan-out cone or transitive fan-in of one signal).
#include <cstdio>
#include <memory>
#include <string>

#include "driver/cli/commands.h"
#include "driver/cli/design.h"
#include "driver/cli/failures.h"
#include "driver/cli/progress.h"

namespace mirewick::driver {

namespace {

Design LoadNetworkFile(Session& session, const std::string& path, const std::string& forced) {
  session.currentFile = path;
  Progress progress(session.quiet);
  return LoadDesign(path, FormatOf(path, forced), progress, session);
}

void AddDelay(CLI::App& app, Session& session) {
  struct Options {
    std::string input, format;
    int32_t model = 0;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command =
      app.add_subcommand("delay", "Estimate the network delay under a built-in delay model");
  command->add_option("input", options->input, "Circuit file")->required();
  command->add_option("--format", options->format, "Format of the input, instead of its extension");
  CLI::Option* model = command->add_option(
      "--model", options->model,
      "Delay model 0-4; without it, model 2 with an inverter delay on positive literals");
  command->callback([options, model, &session] {
    Design design = LoadNetworkFile(session, options->input, options->format);
    Network& network = AsNetwork(design);
    const double delay = model->count() > 0 ? network.GetDelay(options->model) : network.GetDelay();
    std::printf("delay %g\naverage output delay %g\nminimum output delay %g\n", delay,
                network.GetAverageOutputDelay(), network.GetMinOutputDelay());
  });
}

void AddComponents(CLI::App& app, Session& session) {
  struct Options {
    std::string input, format;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command =
      app.add_subcommand("components", "Count the connected components of a network");
  command->add_option("input", options->input, "Circuit file")->required();
  command->add_option("--format", options->format, "Format of the input, instead of its extension");
  command->callback([options, &session] {
    Design design = LoadNetworkFile(session, options->input, options->format);
    std::printf("%u\n", AsNetwork(design).GetComponents());
  });
}

// The node whose first output carries `name`: the reading node that names a branch.
const Node* BranchNode(Network& network, const std::string& name) {
  for (const Node& node : network.GetNodes()) {
    if (node.GetPLA().getNumOutputs() > 0 && node.GetPLA().getOName(0) == name) return &node;
  }
  throw UsageError("no node has the output '" + name + "'");
}

void AddCone(CLI::App& app, Session& session) {
  struct Options {
    std::string input, signal, output, format, outputFormat, branch;
    bool fanout = false, tfi = false;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand(
      "cone", "Extract the logic a signal reaches (and its fan-in), its fan-out, or its fan-in");
  command->add_option("input", options->input, "Circuit file")->required();
  command->add_option("signal", options->signal, "Signal name")->required();
  command->add_option("output", options->output, "File to write ('-' for standard output)")
      ->required();
  command->add_option("--format", options->format, "Format of the input, instead of its extension");
  command->add_option("--to", options->outputFormat, "Format of the output, instead of its extension");
  CLI::Option* branch = command->add_option(
      "--branch", options->branch, "Follow the signal only into the node with this output name");
  CLI::Option* fanout =
      command->add_flag("--fanout", options->fanout, "Only the transitive fan-out of the signal");
  CLI::Option* tfi = command->add_flag("--tfi", options->tfi, "The transitive fan-in of the signal");
  fanout->excludes(tfi);
  tfi->excludes(branch);
  command->callback([options, &session] {
    const Format to = FormatOf(options->output, options->outputFormat);
    Design design = LoadNetworkFile(session, options->input, options->format);
    Network& network = AsNetwork(design);
    const auto [found, signal] = network.FindSignal(options->signal);
    if (!found) throw UsageError("no signal is named '" + options->signal + "'");
    const Node* through = options->branch.empty() ? nullptr : BranchNode(network, options->branch);
    Design cone;
    if (options->tfi) {
      cone.network = network.ExtractTFI(signal);
    } else if (options->fanout) {
      cone.network = network.ExtractFanoutCone(signal, through);
    } else {
      cone.network = network.ExtractCones(signal, through);
    }
    session.currentFile = options->output;
    SaveDesign(cone, options->output, to);
  });
}

}  // namespace

void AddStructureCommands(CLI::App& app, Session& session) {
  AddDelay(app, session);
  AddComponents(app, session);
  AddCone(app, session);
}

}  // namespace mirewick::driver
