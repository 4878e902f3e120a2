// `minimize IN.pla [-o OUT.pla] [--exact] [--stats] [--verify]`: two-level minimization of a PLA
// cover read in the classic format's whole breadth.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "common/exceptions.h"
#include "driver/cli/commands.h"
#include "driver/cli/design.h"
#include "driver/cli/input_file.h"
#include "io/lenient_pla.h"
#include "driver/cli/progress.h"
#include "engine/minimize/minimize.h"

namespace mirewick::driver {

void AddMinimizeCommand(CLI::App& app, Session& session) {
  struct Options {
    std::string input, output = "-";
    bool exact = false, stats = false, verify = false;
  };
  // Kept alive by the callback, which runs during parsing, when this function has already
  // returned.
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand(
      "minimize", "Minimize a PLA cover (types f, fd, fr, fdr) into a cover of type f with few cubes and literals");
  command->add_option("input", options->input, "PLA file to read (the classic format, leniently)")->required();
  command->add_option("-o,--output", options->output, "PLA file to write (default: standard output)");
  command->add_flag("--exact", options->exact, "Prove the least number of cubes (small covers only)");
  command->add_flag("--stats", options->stats, "Print cubes and literals before and after, and the time");
  command->add_flag("--verify", options->verify,
                    "Check the result against the input through the library's complement; a failure exits with 1");
  command->callback([options, &session] {
    session.currentFile = options->input;
    PLA cover;
    {
      // The enclosing block closes the input once the cover is in memory, so the file is not held
      // open while the minimizer runs or while the output, which may be the same path, is written.
      Progress progress(session.quiet);
      InputFile input(options->input, progress);
      ReadLenientPla(input.Stream(), input.Name(), cover);
    }
    MinimizeOptions settings;
    settings.exact = options->exact;
    // A steady clock, so that a change of the system time cannot distort the figure. It spans the
    // minimization alone, without reading, verifying or writing.
    const auto start = std::chrono::steady_clock::now();
    Design result;
    // The result goes into a design of its own, because the input cover is still needed for the
    // verification and for the figures before minimization.
    result.cover = Minimize(cover, settings);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (options->verify) {
      // An empty text means that the result holds. A failure throws before SaveDesign is reached,
      // so a cover that does not verify is not written.
      const std::string failure = VerifyMinimized(cover, *result.cover);
      if (!failure.empty()) throw RuntimeException("minimize: the result does not verify: " + failure);
    }
    session.currentFile = options->output;
    SaveDesign(result, options->output, Format::Pla);
    // Printed after saving, so the figures appear only for a result that was written.
    if (options->stats) {
      // Beside a cover on standard output the figures go to the error stream.
      std::FILE* out = options->output == "-" ? stderr : stdout;
      std::fprintf(out, "cubes %u -> %u, literals %u -> %u, %.3f s\n", cover.getNumTerms(),
                   result.cover->getNumTerms(), cover.getLiteralCount(), result.cover->getLiteralCount(), seconds);
    }
  });
}

}  // namespace mirewick::driver
