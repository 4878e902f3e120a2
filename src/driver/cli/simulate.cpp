// `mirewick simulate FILE`: three-valued simulation of input vectors, optionally under one
// stuck-at fault; one output row per vector.
#include <algorithm>
#include <cstdint>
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
#include "driver/cli/input_file.h"
#include "driver/cli/output_file.h"
#include "driver/cli/progress.h"
#include "engine/fault/fault_injection.h"
#include "engine/fault/site_fault.h"
#include "engine/sim/pattern_set.h"
#include "engine/sim/program.h"
#include "engine/sim/simulator.h"
#include "network/network.h"
#include "driver/cli/whole_number.h"

namespace mirewick::driver {

namespace {

// "SIGNAL=V" or "SIGNAL@BRANCH=V" with V 0 or 1; the branch is the reading node's first output.
Fault ParseFault(const std::string& text) {
  // Searching from the end lets a signal name contain '=' itself: "a=b=1" means signal "a=b" stuck
  // at 1. The size test requires exactly one character after the sign, and it runs before that
  // character is read.
  const std::size_t equals = text.rfind('=');
  if (equals == std::string::npos || equals == 0 || equals + 2 != text.size() ||
      (text[equals + 1] != '0' && text[equals + 1] != '1')) {
    throw UsageError("a fault is SIGNAL=0|1 or SIGNAL@BRANCH=0|1, not '" + text + "'");
  }
  const std::string where = text.substr(0, equals);
  const std::size_t at = where.rfind('@');
  Fault fault;
  // For "n1@g3=0" this gives signal "n1", branch "g3" and stuckAt false. Without '@' the position
  // is npos, so substr takes the whole text and the branch keeps its default.
  fault.signal = where.substr(0, at);
  if (at != std::string::npos) fault.branch = where.substr(at + 1);
  fault.stuckAt = text[equals + 1] == '1';
  return fault;
}

// Maps 0, 1, 2 and 3 to '0', '1', 'X' and '?'. The range is checked before indexing, so any other
// value prints as '?' too.
char ValueChar(int32_t value) {
  static constexpr char kChars[] = {'0', '1', 'X', '?'};
  return value >= 0 && value <= 3 ? kChars[value] : '?';
}

// "# INPUTS | OUTPUTS": the names of the positions of a row's two columns. No name holds a blank
// or a '|', which the readers take as separators.
void WriteHeader(Network& network, bool allSignals, std::ostream& out) {
  std::string line = "#";
  for (const std::string& name : network.GetInputNames()) line += ' ' + name;
  line += " |";
  const std::vector<std::string> shown = allSignals ? network.GetInternalSignalNames() : network.GetOutputNames();
  for (const std::string& name : shown) line += ' ' + name;
  out << line << '\n';
}

// Vectors from a file or, for "-", from standard input.
engine::PatternSet ReadVectors(const std::string& path, uint32_t width, Progress& progress) {
  InputFile input(path, progress);
  return engine::PatternSet::Read(input.Stream(), input.Name(), width);
}

constexpr uint64_t kVectorsPerPass = 64 * engine::kBlockWords;

// Writes the rows of vectors: on the compiled network when it can take the network and the fault,
// and otherwise (loops, flip-flops, covers or faults the engine does not take, as well as a cover
// whose sets meet on some vector) with the reference simulation, whose rows and messages are the
// same.
class RowWriter {
 public:
  RowWriter(Network& target, const Fault* stuck, bool allSignals, std::ostream& stream)
      : network(target), fault(stuck), all(allSignals), out(stream) {
    try {
      if (Prepare()) simulator = std::make_unique<engine::BlockSimulator>(program, true);
    } catch (const RuntimeException&) {
      // What the engine does not take, the reference simulates or refuses in its own words.
    }
  }

  // Vectors first .. first + n - 1 of the set, first a multiple of 64.
  void Write(const engine::PatternSet& set, uint64_t first, uint64_t n) {
    if (simulator != nullptr) {
      try {
        simulator->Run(set, first / 64);
      } catch (const RuntimeException&) {
        // The reference writes the rows up to the vector that fails, then fails the same way.
        WithReference(set, first, n);
        return;
      }
      for (uint64_t k = 0; k < n; ++k) {
        const uint64_t word = k / 64;
        const uint64_t bit = k % 64;
        row = set.Vector(first + k);
        row.push_back(' ');
        for (const uint32_t net : shown) {
          const bool unknown = (simulator->Unknowns(net)[word] >> bit & 1) != 0;
          row.push_back(unknown ? 'X' : (simulator->Values(net)[word] >> bit & 1) != 0 ? '1' : '0');
        }
        row.push_back('\n');
        out << row;
      }
      return;
    }
    WithReference(set, first, n);
  }

 private:
  void WithReference(const engine::PatternSet& set, uint64_t first, uint64_t n) {
    for (uint64_t k = first; k < first + n; ++k) {
      row = set.Vector(k);
      const std::vector<int32_t> values = network.Simulate(Cube(row), fault, all);
      row.push_back(' ');
      for (const int32_t value : values) row.push_back(ValueChar(value));
      row.push_back('\n');
      out << row;
    }
  }

  // Compiles the network with the fault built in and finds the nets of the printed values; false
  // where the reference must answer.
  bool Prepare() {
    program = engine::Compile(network);
    if (fault != nullptr) {
      const engine::SiteFault site = engine::FaultResolver(network, program).Resolve(*fault);
      // With --all the reference refuses a branch that does not read the signal.
      if (all && site.reader == engine::SiteFault::kNoReader) return false;
      program = engine::InjectFault(program, site);
    }
    if (!all) {
      shown = program.outputs;
      for (uint32_t o = 0; fault != nullptr && o < network.GetOutputCount(); ++o) {
        if (network.getOName(o) == fault->signal) shown[o] = fault->stuckAt ? program.Stuck1() : program.Stuck0();
      }
      return true;
    }
    // Every signal but the inputs and constants, in the reference's order; it names one without
    // a driver in its refusal.
    for (const Signal& signal : network.GetSignals()) {
      if (signal.IsInput() || signal.IsConstant()) continue;
      if (signal.HasNoDriver()) return false;
      const auto& [driver, k] = signal.GetDriver();
      shown.push_back(program.netOfNode[driver->GetIndex()] + k);
    }
    return true;
  }

  Network& network;
  const Fault* fault;
  const bool all;
  std::ostream& out;
  engine::Program program;
  std::vector<uint32_t> shown;
  std::unique_ptr<engine::BlockSimulator> simulator;
  std::string row;
};

}  // namespace

void AddSimulateCommand(CLI::App& app, Session& session) {
  struct Options {
    std::string input, format, vectorFile, fault, output = "-";
    uint64_t random = 0;
    uint64_t seed = 1;
    bool allSignals = false;
    bool noHeader = false;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand(
      "simulate",
      "Simulate input vectors in three-valued logic, optionally with a fault. The first line, '# "
      "INPUTS | OUTPUTS', names the positions of the columns; then one row per vector: the vector and "
      "a value per output (per signal with --all): 0, 1, X (unknown: a - or x of the vector reaches "
      "it) or ? (not computed: behind a flip-flop or on a combinational loop)");
  command->add_option("input", options->input, "Circuit file")->required();
  command->add_option("--format", options->format, "Format of the input, instead of its extension");
  CLI::Option* vectors =
      command->add_option("--vectors", options->vectorFile,
                          "File of vectors, one per line (0 1 - x), '-' for standard input");
  CLI::Option* randomCount = command->add_option("--random", options->random, "Simulate N random vectors")
                                 ->check(WholeNumber(0, UINT64_MAX));
  command->add_option("--seed", options->seed, "Seed of the random vectors (default 1)")
      ->check(WholeNumber(0, UINT64_MAX));
  command->add_option("--fault", options->fault, "Stuck-at fault SIGNAL[@BRANCH]=0|1");
  command->add_flag("--all", options->allSignals,
                    "Print every internal signal instead of the primary outputs");
  command->add_option("-o,--output", options->output, "Write the rows to this file");
  command->add_flag("--no-header", options->noHeader, "Leave out the first line, the names of the columns");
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
    const uint32_t width = network.GetInputCount();
    const bool fromFile = vectors->count() > 0;
    session.currentFile = options->vectorFile;
    if (fromFile && options->vectorFile == "-" && options->input == "-") {
      throw UsageError("the circuit and the vectors cannot both come from standard input");
    }
    const engine::PatternSet listed =
        fromFile ? ReadVectors(options->vectorFile, width, progress) : engine::PatternSet(width);
    const uint64_t count = fromFile ? listed.Count() : options->random;
    session.currentFile = options->input;
    OutputFile output(options->output);
    if (!options->noHeader) WriteHeader(network, options->allSignals, output.Stream());
    RowWriter writer(network, fault.get(), options->allSignals, output.Stream());
    // Vectors go through in sets of one engine pass; random ones are drawn a set at a time, so that
    // a large count costs no memory.
    std::mt19937_64 random(options->seed);
    engine::PatternSet drawn;
    for (uint64_t k = 0; k < count; k += kVectorsPerPass) {
      progress.Update("simulating", k, count);
      const uint64_t n = std::min<uint64_t>(kVectorsPerPass, count - k);
      if (!fromFile) drawn = engine::PatternSet::Random(width, n, random);
      writer.Write(fromFile ? listed : drawn, fromFile ? k : 0, n);
      output.Check();
    }
    progress.Clear();
    session.currentFile = options->output;
    output.Commit();
  });
}

}  // namespace mirewick::driver
