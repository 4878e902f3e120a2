// Timing and structure subcommands: `delay FILE`, `components FILE` and
// `cone FILE SIGNAL OUT` (fault cone, fan-out cone or transitive fan-in of one signal).
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "driver/cli/commands.h"
#include "driver/cli/design.h"
#include "driver/cli/failures.h"
#include "driver/cli/progress.h"
#include "driver/cli/whole_number.h"

namespace mirewick::driver {

namespace {

// Sets `currentFile` before FormatOf and LoadDesign run, so an exception from either leaves the
// session naming the file being read. `forced` stays empty when --format was not given.
Design LoadNetworkFile(Session& session, const std::string& path, const std::string& forced) {
  session.currentFile = path;
  Progress progress(session.quiet);
  return LoadDesign(path, FormatOf(path, forced), progress, session);
}

// Only registers `delay`; the lambda runs later, once CLI11 has parsed the arguments. CLI11 writes
// into the fields of `options` by reference and the callback holds a copy of the shared pointer,
// so the fields outlive this function. `session` is captured by reference and must still exist
// when the callback runs. The other two subcommands are built the same way.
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
      "Delay model, a node's delay by its number of inputs: 0 none (every delay 0); 1 0.6, 38/15, "
      "52/15, 4.4, 16/3, 94/15 for 1 to 6 inputs; 2 0 for one input, 5.8 for two inputs and one term, "
      "8.6 for two terms; 3 0, 8.2, 15.1, 21.3 for 1 to 4 inputs; 4 0, 8.2, 12.3, 19.4 for 1 to 4 "
      "inputs. Nodes beyond a model's table are refused. Without --model: model 2 plus 3.8 for an "
      "inverter on every positive literal of a single-term node. The output delays are n/a when no "
      "output has a delay above 0")
      ->check(WholeNumber(0, INT32_MAX));
  command->callback([options, model, &session] {
    Design design = LoadNetworkFile(session, options->input, options->format);
    Network& network = AsNetwork(design);
    // The default of `options->model` is 0, which is also a valid model number, so the option's
    // count, not its value, tells whether --model was given: `--model 0` calls GetDelay(0), while
    // leaving the option out calls GetDelay without a model.
    const double delay = model->count() > 0 ? network.GetDelay(options->model) : network.GetDelay();
    std::printf("delay %g\n", delay);
    // The summaries count only outputs whose arrival is above 0: with none, the library gives
    // 0/0 and its starting value of the minimum, which are no delays.
    const double average = network.GetAverageOutputDelay();
    // A NaN average means that no output was counted, so it withholds the minimum as well. Both
    // lines are printed either way, which keeps the output at three lines.
    if (std::isnan(average)) {
      std::printf("average output delay n/a\nminimum output delay n/a\n");
    } else {
      std::printf("average output delay %g\nminimum output delay %g\n", average, network.GetMinOutputDelay());
    }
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
    // The bare number is the whole output, without a label as in `delay`.
    std::printf("%u\n", AsNetwork(design).GetComponents());
  });
}

// The node whose first output carries `name`: the reading node that names a branch.
const Node* BranchNode(Network& network, const std::string& name) {
  // The first match wins. The output count is tested first because getOName(0) needs an output to
  // name. The returned pointer refers to a node of the network, so the design must stay alive
  // while it is used.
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
  // The two flags choose different extractions. ExtractTFI takes no branch node, so --tfi refuses
  // --branch as well, while --fanout with --branch stays allowed.
  fanout->excludes(tfi);
  tfi->excludes(branch);
  command->callback([options, &session] {
    // Settled before the input is loaded, so an output name whose format cannot be told fails
    // before a large circuit is read.
    const Format to = FormatOf(options->output, options->outputFormat);
    Design design = LoadNetworkFile(session, options->input, options->format);
    Network& network = AsNetwork(design);
    const auto [found, signal] = network.FindSignal(options->signal);
    if (!found) throw UsageError("no signal is named '" + options->signal + "'");
    // Null when no branch was named. BranchNode throws rather than returning null, so a misspelt
    // branch cannot silently widen the cone to the whole fan-out.
    const Node* through = options->branch.empty() ? nullptr : BranchNode(network, options->branch);
    Design cone;
    if (options->tfi) {
      cone.network = network.ExtractTFI(signal);
    } else if (options->fanout) {
      cone.network = network.ExtractFanoutCone(signal, through);
    } else {
      cone.network = network.ExtractCones(signal, through);
    }
    // From here on a failure concerns the file being written, so the session stops naming the
    // input.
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
