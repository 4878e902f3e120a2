// `mirewick simulate FILE`: three-valued simulation of input vectors, optionally under one
// stuck-at fault; one output row per vector.
#include <cstdint>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "analysis/fault.h"
#include "common/exceptions.h"
#include "cube/cube.h"
#include "driver/cli/commands.h"
#include "driver/cli/design.h"
#include "driver/cli/failures.h"
#include "driver/cli/gate_functions.h"
#include "driver/cli/output_file.h"
#include "driver/cli/progress.h"

namespace mirewick::driver {

namespace {

// "SIGNAL=V" or "SIGNAL@BRANCH=V" with V 0 or 1; the branch is the reading node's first output.
Fault ParseFault(const std::string& text) {
  const std::size_t equals = text.rfind('=');
  if (equals == std::string::npos || equals == 0 || equals + 2 != text.size() ||
      (text[equals + 1] != '0' && text[equals + 1] != '1')) {
    throw UsageError("a fault is SIGNAL=0|1 or SIGNAL@BRANCH=0|1, not '" + text + "'");
  }
  const std::string where = text.substr(0, equals);
  const std::size_t at = where.rfind('@');
  Fault fault;
  fault.signal = where.substr(0, at);
  if (at != std::string::npos) fault.branch = where.substr(at + 1);
  fault.stuckAt = text[equals + 1] == '1';
  return fault;
}

// Vectors from a file: one per line, the characters 0, 1 and - (or x/X) for each input in the
// order of the circuit's input list; blanks are ignored, '#' starts a comment.
std::vector<std::string> ReadVectors(const std::string& path, std::size_t width) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IOException("Cannot open file: " + path);
  std::vector<std::string> vectors;
  std::string line;
  for (uint64_t number = 1; std::getline(in, line); ++number) {
    std::string vector;
    for (const char c : line) {
      if (c == '#') break;
      if (c == ' ' || c == '\t' || c == '\r') continue;
      if (c != '0' && c != '1' && c != '-' && c != 'x' && c != 'X') {
        throw ParseException("Bad vector: '" + std::string(1, c) + "' is not 0, 1, - or x", path,
                             number, line);
      }
      vector += (c == 'x' || c == 'X') ? '-' : c;
    }
    if (vector.empty()) continue;
    if (vector.size() != width) {
      throw ParseException("Bad vector: " + std::to_string(vector.size()) + " values for " +
                               std::to_string(width) + " inputs",
                           path, number, line);
    }
    vectors.push_back(std::move(vector));
  }
  return vectors;
}

// Random vectors are made one at a time, so that a large count costs no memory.
const std::string& RandomVector(std::mt19937_64& random, std::size_t width, std::string& vector) {
  vector.resize(width);
  for (char& c : vector) c = (random() & 1) != 0 ? '1' : '0';
  return vector;
}

char ValueChar(int32_t value) {
  static constexpr char kChars[] = {'0', '1', 'X', '?'};
  return value >= 0 && value <= 3 ? kChars[value] : '?';
}

}  // namespace

void AddSimulateCommand(CLI::App& app, Session& session) {
  struct Options {
    std::string input, format, vectorFile, fault, output = "-";
    uint64_t random = 0;
    uint64_t seed = 1;
    bool allSignals = false;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand(
      "simulate", "Simulate input vectors in three-valued logic (0, 1, X), optionally with a fault");
  command->add_option("input", options->input, "Circuit file")->required();
  command->add_option("--format", options->format, "Format of the input, instead of its extension");
  CLI::Option* vectors =
      command->add_option("--vectors", options->vectorFile, "File of vectors, one per line (0 1 - x)");
  CLI::Option* randomCount = command->add_option("--random", options->random, "Simulate N random vectors");
  command->add_option("--seed", options->seed, "Seed of the random vectors (default 1)");
  command->add_option("--fault", options->fault, "Stuck-at fault SIGNAL[@BRANCH]=0|1");
  command->add_flag("--all", options->allSignals,
                    "Print every internal signal instead of the primary outputs");
  command->add_option("-o,--output", options->output, "Write the rows to this file");
  vectors->excludes(randomCount);
  command->callback([options, vectors, randomCount, &session] {
    if (vectors->count() == 0 && randomCount->count() == 0) {
      throw UsageError("simulate needs --vectors FILE or --random N");
    }
    std::unique_ptr<Fault> fault;
    if (!options->fault.empty()) fault = std::make_unique<Fault>(ParseFault(options->fault));
    session.currentFile = options->input;
    Progress progress(session.quiet);
    Design design =
        LoadDesign(options->input, FormatOf(options->input, options->format), progress, session);
    Network& network = AsNetwork(design);
    RequireFunctions(design, "simulate");
    const std::size_t width = network.GetInputCount();
    const bool fromFile = vectors->count() > 0;
    session.currentFile = options->vectorFile;
    const std::vector<std::string> listed =
        fromFile ? ReadVectors(options->vectorFile, width) : std::vector<std::string>();
    const uint64_t count = fromFile ? listed.size() : options->random;
    session.currentFile = options->input;
    OutputFile output(options->output);
    std::ostream& out = output.Stream();
    std::mt19937_64 random(options->seed);
    std::string vector;
    std::string row;
    for (uint64_t k = 0; k < count; ++k) {
      progress.Update("simulating", k, count);
      const std::string& inputs = fromFile ? listed[k] : RandomVector(random, width, vector);
      const std::vector<int32_t> values =
          network.Simulate(Cube(inputs), fault.get(), options->allSignals);
      row.assign(inputs).push_back(' ');
      for (const int32_t value : values) row.push_back(ValueChar(value));
      row.push_back('\n');
      out << row;
    }
    progress.Clear();
    session.currentFile = options->output;
    output.Commit();
  });
}

}  // namespace mirewick::driver
