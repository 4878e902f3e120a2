// `mirewick cec A B`: combinational equivalence checking of two circuit files.
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "driver/cli/commands.h"
#include "driver/cli/design.h"
#include "driver/cli/failures.h"
#include "driver/cli/gate_functions.h"
#include "driver/cli/json_text.h"
#include "driver/cli/progress.h"
#include "engine/cec/equivalence.h"

namespace mirewick::driver {

namespace {

// Differs from the code for unequal circuits, so a script can tell an unanswered check from a
// counterexample.
constexpr int kExitUndecided = 4;

void PrintText(const CecResult& result) {
  switch (result.verdict) {
    case CecVerdict::kEquivalent:
      std::cout << "equivalent\n";
      return;
    case CecVerdict::kUndecided:
      std::cout << "undecided (" << result.reason << ")\n";
      return;
    case CecVerdict::kNotEquivalent:
      std::cout << "not equivalent: output " << result.output << " differs for\n";
      for (const auto& [name, value] : result.counterexample) std::cout << "  " << name << " = " << value << '\n';
      return;
  }
}

// Writes one object whose keys depend on the verdict: undecided adds the reason, not equivalent
// adds the output and the counterexample, equivalent adds nothing. Reason and names pass through
// JsonString because they are free text.
void PrintJson(const CecResult& result) {
  // Indexed by the verdict's numeric value, so the words must stand in the order in which
  // CecVerdict declares its values; a new verdict needs its word here.
  static const char* const kWords[] = {"equivalent", "not_equivalent", "undecided"};
  std::cout << "{\"result\": \"" << kWords[static_cast<int>(result.verdict)] << "\"";
  if (result.verdict == CecVerdict::kUndecided) std::cout << ", \"reason\": " << JsonString(result.reason);
  if (result.verdict == CecVerdict::kNotEquivalent) {
    std::cout << ", \"output\": " << JsonString(result.output) << ", \"counterexample\": {";
    // Empty before the first pair and a comma after it, so a = 1 and b = 0 give {"a": 1, "b": 0}
    // and an empty counterexample gives {}.
    const char* separator = "";
    for (const auto& [name, value] : result.counterexample) {
      std::cout << separator << JsonString(name) << ": " << (value ? 1 : 0);
      separator = ", ";
    }
    std::cout << "}";
  }
  std::cout << "}\n";
}

}  // namespace

void AddCecCommand(CLI::App& app, Session& session) {
  struct Options {
    std::string first, second, format;
    bool byPosition = false;
    bool json = false;
    // Being optional, it tells a limit that was not given from any number the user could type.
    std::optional<double> timeout;
    uint32_t threads = 1;
    int64_t conflicts = -1;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand(
      "cec",
      "Prove two circuits equivalent, or find an input on which an output differs. Inputs and "
      "outputs are matched by name (or by position with --by-position). Flip-flops are cut: "
      "their outputs become inputs and their inputs outputs of the check, matched by the names of "
      "their outputs, so two sequential circuits with the same state encoding are checked "
      "combinationally. Exit code 0 equivalent, 3 not equivalent, 4 undecided");
  command->add_option("first", options->first, "First circuit file")->required();
  command->add_option("second", options->second, "Second circuit file")->required();
  command->add_option("--format", options->format, "Format of both inputs, instead of their extensions");
  command->add_flag("--by-position", options->byPosition, "Match inputs and outputs by their position");
  command->add_option("--timeout", options->timeout, "Give up after S seconds (undecided)");
  command->add_option("--threads", options->threads, "Threads for independent outputs (default 1)");
  command->add_option("--conflicts", options->conflicts,
                      "Largest conflict limit of one SAT query; past it the answer is undecided");
  command->add_flag("--json", options->json, "Machine-readable output");
  command->callback([options, &session] {
    // Written as a negated test so that NaN fails it too: NaN > 0 is false, whereas a test for
    // timeout <= 0 would let NaN through. Infinity is stopped by isfinite.
    if (options->timeout && !(*options->timeout > 0 && std::isfinite(*options->timeout))) {
      throw UsageError("--timeout must be a positive number of seconds");
    }
    if (options->threads == 0) throw UsageError("--threads must be at least 1");
    if (options->conflicts == 0) throw UsageError("--conflicts must be at least 1");
    Progress progress(session.quiet);
    session.currentFile = options->first;
    Design first = LoadDesign(options->first, FormatOf(options->first, options->format), progress, session);
    // Each circuit is checked right after its load, while currentFile still names it, so a refusal
    // of the first comes before the second is read.
    RequireFunctions(first, "cec");
    session.currentFile = options->second;
    Design second = LoadDesign(options->second, FormatOf(options->second, options->format), progress, session);
    RequireFunctions(second, "cec");
    progress.Clear();
    // From here on a failure belongs to the comparison and to neither file.
    session.currentFile.clear();
    CecOptions check;
    check.byPosition = options->byPosition;
    check.timeoutSeconds = options->timeout;
    check.threads = options->threads;
    check.conflictLimit = options->conflicts;
    // AsNetwork builds a network from a PLA cover and refuses clauses, so covers and netlists can
    // be checked against each other.
    const CecResult result = CheckEquivalence(AsNetwork(first), AsNetwork(second), check);
    if (options->json) PrintJson(result); else PrintText(result);
    // An equivalent pair leaves the session's exit code as it was. The other two verdicts are
    // answers, not failures, so they set a code instead of throwing.
    if (result.verdict == CecVerdict::kNotEquivalent) session.exitCode = kExitNotEqual;
    if (result.verdict == CecVerdict::kUndecided) session.exitCode = kExitUndecided;
  });
}

}  // namespace mirewick::driver
