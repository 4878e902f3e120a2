#include "driver/cli/command_line.h"

#include <cstdio>
#include <iostream>

#include "common/exceptions.h"
#include "driver/cli/commands.h"
#include "driver/cli/design.h"
#include "driver/cli/failures.h"

namespace mirewick::driver {

namespace {

// The first word that is not an option names the subcommand; the parser's own message for a
// misspelt one would not say so.
void CheckSubcommand(CLI::App& app, int argc, char** argv) {
  for (int k = 1; k < argc; ++k) {
    const std::string word = argv[k];
    if (!word.empty() && word[0] == '-') continue;
    std::string names;
    for (const CLI::App* command : app.get_subcommands({})) {
      if (command->check_name(word)) return;
      names += (names.empty() ? "" : ", ") + command->get_name();
    }
    throw UsageError("unknown subcommand '" + word + "' (subcommands: " + names + ")");
  }
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
  CLI::App app{"mirewick: read, convert, simulate and analyse logic circuits", "mirewick"};
  app.set_version_flag("--version", std::string("mirewick ") + MIREWICK_VERSION);
  app.require_subcommand(1);
  // The global options are taken after the subcommand too ("mirewick stats FILE -q").
  app.fallthrough();
  Session session;
  app.add_flag("-q,--quiet", session.quiet, "Show no progress on the error stream");
  AddStatsCommand(app, session);
  AddConvertCommand(app, session);
  AddCoverCommands(app, session);
  AddCompareCommand(app, session);
  AddCecCommand(app, session);
  AddDrawCommand(app, session);
  AddSimulateCommand(app, session);
  AddFaultCommands(app, session);
  AddStructureCommands(app, session);
  AddMinimizeCommand(app, session);
  AddAtpgCommand(app, session);
  AddMergeCommand(app, session);
  // Every command that reads a circuit may need the functions of its library gates.
  for (CLI::App* command : app.get_subcommands({})) {
    command->add_option("--genlib", session.genlib,
                        "Gate library (genlib) giving the functions of the circuit's .gate cells");
  }
  for (CLI::App* command : app.get_subcommands({})) {
    for (CLI::Option* option : command->get_options()) {
      if (option->get_name() == "--format" || option->get_name() == "--to") {
        option->description(option->get_description() + " (" + FormatWords() + ")");
      }
    }
  }
  try {
    CheckSubcommand(app, argc, argv);
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // --help and --version arrive here as "errors" with exit code 0.
    const int code = app.exit(error);
    return code == 0 ? 0 : kExitBadUsage;
  } catch (const UsageError& error) {
    ReportUsageError(error.what());
    return kExitBadUsage;
  } catch (const CException& failure) {
    ReportFailure(session.currentFile, failure);
    return kExitBadInput;
  }
  // What the commands printed is their answer: one that did not reach its reader (a full device)
  // is a failure, never a success.
  std::cout.flush();
  if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
    ReportFailure("", IOException("Cannot write file: <stdout>"));
    return kExitBadInput;
  }
  return session.exitCode;
}

}  // namespace mirewick::driver
