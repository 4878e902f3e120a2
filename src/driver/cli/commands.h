// The subcommands of the command line; each file registers one (or one small family).
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include <CLI/CLI.hpp>

#include "network/gate_library.h"

namespace mirewick::driver {

// Options every subcommand shares, and the exit code of a run that reports failures as it goes.
struct Session {
  bool quiet = false;
  int exitCode = 0;
  // The file being worked on, named in the report when a library call fails.
  std::string currentFile;
  // --genlib: the gate library that gives mapped circuits their functions, read on first use.
  std::string genlib;
  std::unique_ptr<GateLibrary> library;
  std::mutex libraryMutex;
};

void AddStatsCommand(CLI::App& app, Session& session);
void AddConvertCommand(CLI::App& app, Session& session);
void AddCoverCommands(CLI::App& app, Session& session);
void AddCompareCommand(CLI::App& app, Session& session);
void AddCecCommand(CLI::App& app, Session& session);
void AddDrawCommand(CLI::App& app, Session& session);
void AddSimulateCommand(CLI::App& app, Session& session);
void AddFaultCommands(CLI::App& app, Session& session);
void AddStructureCommands(CLI::App& app, Session& session);
void AddMinimizeCommand(CLI::App& app, Session& session);
void AddAtpgCommand(CLI::App& app, Session& session);
void AddMergeCommand(CLI::App& app, Session& session);

}  // namespace mirewick::driver
