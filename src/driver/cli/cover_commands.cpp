// Two-level cover subcommands: `complement IN.pla [OUT.pla]` and `sets IN.pla`.
#include <cstdio>
#include <memory>
#include <string>

#include "driver/cli/commands.h"
#include "driver/cli/design.h"
#include "driver/cli/failures.h"
#include "driver/cli/progress.h"

namespace mirewick::driver {

namespace {

// Hands the two cover commands a cover or a usage error. The format is checked before the file is
// opened, so a BLIF file is refused by its extension unless --format pla overrides it.
PLA LoadCover(Session& session, const std::string& path, const std::string& forced) {
  session.currentFile = path;
  if (FormatOf(path, forced) != Format::Pla) throw UsageError("'" + path + "' is not a PLA file");
  Progress progress(session.quiet);
  Design design = LoadDesign(path, Format::Pla, progress, session);
  // LoadDesign reloads a named file whose cover is of the ESOP type as a network and leaves cover
  // null, so this test must come before the dereference below.
  if (design.cover == nullptr) throw UsageError("'" + path + "' holds an ESOP cover, which is read as a network");
  // Moved out, since the design holding it ends with this function.
  return std::move(*design.cover);
}

void AddComplement(CLI::App& app, Session& session) {
  struct Options {
    std::string input, output = "-", format;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand("complement", "Complement every output of a PLA cover");
  command->add_option("input", options->input, "PLA file to read")->required();
  command->add_option("output", options->output, "PLA file to write (default: standard output)");
  command->add_option("--format", options->format, "Format of the input, instead of its extension");
  command->callback([options, &session] {
    const PLA cover = LoadCover(session, options->input, options->format);
    // Only the cover is set, which makes SaveDesign take its cover branch and write the PLA
    // directly without building a network.
    Design result;
    result.cover = cover.Complement();
    session.currentFile = options->output;
    SaveDesign(result, options->output, Format::Pla);
  });
}

void AddSets(CLI::App& app, Session& session) {
  struct Options {
    std::string input, format;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command =
      app.add_subcommand("sets", "Print the sizes (cubes) of each output's ON-, OFF- and DC-set");
  command->add_option("input", options->input, "PLA file to read")->required();
  command->add_option("--format", options->format, "Format of the input, instead of its extension");
  command->callback([options, &session] {
    // Not const, since the loop releases the cover's sets as it goes.
    PLA cover = LoadCover(session, options->input, options->format);
    std::printf("%-16s %10s %10s %10s\n", "output", "on", "off", "dc");
    for (uint32_t o = 0; o < cover.getNumOutputs(); ++o) {
      const uint32_t on = cover.getOnSet(o).getCubeCount();
      const uint32_t off = cover.getOffSet(o).getCubeCount();
      const uint32_t dc = cover.getDCSet(o).getCubeCount();
      // Covers without .ob names are listed by output number.
      const std::string name = cover.getOName(o).empty() ? std::to_string(o) : cover.getOName(o);
      // The widths repeat those of the header line. A name longer than 16 characters is printed
      // whole and shifts the numbers of its row to the right.
      std::printf("%-16s %10u %10u %10u\n", name.c_str(), on, off, dc);
      // The sets of many outputs together can be far larger than those of any one.
      cover.ReleaseSets();
    }
  });
}

}  // namespace

void AddCoverCommands(CLI::App& app, Session& session) {
  AddComplement(app, session);
  AddSets(app, session);
}

}  // namespace mirewick::driver
