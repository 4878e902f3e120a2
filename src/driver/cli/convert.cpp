// `mirewick convert IN OUT`: any reader to any writer that can express what was read.
#include <memory>
#include <string>

#include "driver/cli/commands.h"
#include "driver/cli/design.h"
#include "driver/cli/gate_functions.h"
#include "driver/cli/progress.h"

namespace mirewick::driver {

namespace {

// Expects one of the four words in lower case, which the option's transform has already ensured,
// so the last return stands for tables alone.
BenchStyle BenchStyleOf(const std::string& word) {
  if (word == "plain") return BenchStyle::Plain;
  if (word == "iscas") return BenchStyle::Iscas;
  if (word == "abc") return BenchStyle::Abc;
  return BenchStyle::Tables;
}

}  // namespace

void AddConvertCommand(CLI::App& app, Session& session) {
  struct Options {
    std::string input, output, inputFormat, outputFormat;
    std::string benchStyle = "tables";
    std::string cnfForm = "linear";
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand("convert", "Read a circuit and write it in another format");
  command->add_option("input", options->input, "File to read ('-' for standard input)")->required();
  command->add_option("output", options->output, "File to write ('-' for standard output)")
      ->required();
  command->add_option("--format", options->inputFormat, "Format of the input, instead of its extension");
  command->add_option("--to", options->outputFormat, "Format of the output, instead of its extension");
  // The transform both rejects unknown words and replaces a match with the spelling in the list,
  // so ISCAS reaches the callback as iscas and the comparisons can be exact.
  command
      ->add_option("--bench-style", options->benchStyle,
                   "Gate words of a BENCH output: tables (the default: the format's own words, "
                   "other covers as LUT_0X truth tables), plain (the format's own words only) or "
                   "iscas (NOT, BUFF, ..., DFF, vdd, gnd, as berkeley-abc reads them) or abc "
                   "(the iscas words, other covers as berkeley-abc's LUT 0x truth tables)")
      ->transform(CLI::IsMember({"tables", "plain", "iscas", "abc"}, CLI::ignore_case));
  command
      ->add_option("--cnf-form", options->cnfForm,
                   "Clauses of a CNF output: linear (the default: a variable per signal and per "
                   "row, as SAT tools expect) or relation (each node's relation from its cover and "
                   "its complement, which can be exponentially larger; refused past a limit)")
      ->transform(CLI::IsMember({"linear", "relation"}, CLI::ignore_case));
  command->callback([options, &session] {
    // Both formats are settled before anything is read, so an unknown output extension is reported
    // without waiting for the input to load.
    const Format from = FormatOf(options->input, options->inputFormat);
    const Format to = FormatOf(options->output, options->outputFormat);
    session.currentFile = options->input;
    Progress progress(session.quiet);
    Design design = LoadDesign(options->input, from, progress, session);
    // Takes the progress display down before the function check and the writer can print, possibly
    // to the same terminal.
    progress.Clear();
    // A drawing shows the structure alone; every other format writes the gates' functions, and
    // a gate without one would come out as a constant 0.
    if (to != Format::Dot) RequireFunctions(design, std::string("write ") + FormatName(to));
    // The input has been read by now, so a later failure is blamed on the output.
    session.currentFile = options->output;
    // Both style arguments are passed whatever the format: WriteNetwork uses the first for BENCH
    // and the second for CNF. A design loaded from a CNF file is written as clauses and ignores
    // both.
    SaveDesign(design, options->output, to, BenchStyleOf(options->benchStyle),
               options->cnfForm == "relation" ? CnfForm::Relation : CnfForm::Linear);
  });
}

}  // namespace mirewick::driver
