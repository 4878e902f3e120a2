// `mirewick stats FILE...`: one row of measures per file, as a table or as JSON.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "driver/cli/commands.h"
#include "driver/cli/design.h"
#include "driver/cli/failures.h"
#include "driver/cli/gate_functions.h"
#include "driver/cli/json_text.h"
#include "driver/cli/progress.h"
#include "driver/cli/structure_warnings.h"

namespace mirewick::driver {

namespace {

// A measure that does not apply to what the file holds (levels of a cover) stays empty.
using Measure = std::optional<uint64_t>;

struct Row {
  std::string file;
  std::string kind;
  Measure inputs, outputs, nodes, latches, levels, terms, literals, libraryGates;
  double loadSeconds = 0.0;
};

Row MeasureRow(const std::string& file, Design& design, double seconds) {
  Row row;
  row.file = file;
  row.kind = design.KindName();
  row.loadSeconds = seconds;
  if (design.network) {
    Network& network = *design.network;
    row.inputs = network.GetInputCount();
    row.outputs = network.GetOutputCount();
    row.nodes = network.GetNodeCount();
    row.latches = network.GetLatchCount();
    row.levels = network.GetMaxLevel();
    row.terms = network.GetTermCount();
    row.literals = network.GetLiteralCount();
    row.libraryGates = CountGatesWithoutFunction(network);
  } else if (design.cover) {
    row.inputs = design.cover->getNumInputs();
    row.outputs = design.cover->getNumOutputs();
    row.terms = design.cover->getNumTerms();
    row.literals = design.cover->getLiteralCount();
  } else {
    row.inputs = design.clauses->getInputs();
    row.terms = design.clauses->getCubeCount();
    row.literals = design.clauses->getLiteralCount();
  }
  return row;
}

std::string Text(const Measure& value) { return value ? std::to_string(*value) : "-"; }
std::string Json(const Measure& value) { return value ? std::to_string(*value) : "null"; }

void PrintTable(const std::vector<Row>& rows) {
  if (rows.empty()) return;
  int width = 4;
  for (const Row& row : rows) width = std::max(width, static_cast<int>(row.file.size()));
  std::printf("%-*s %-8s %8s %8s %8s %8s %8s %9s %10s %13s %9s\n", width, "file", "kind", "inputs",
              "outputs", "nodes", "latches", "levels", "terms", "literals", "library_gates", "load_ms");
  for (const Row& row : rows) {
    std::printf("%-*s %-8s %8s %8s %8s %8s %8s %9s %10s %13s %9.1f\n", width, row.file.c_str(),
                row.kind.c_str(), Text(row.inputs).c_str(), Text(row.outputs).c_str(),
                Text(row.nodes).c_str(), Text(row.latches).c_str(), Text(row.levels).c_str(),
                Text(row.terms).c_str(), Text(row.literals).c_str(), Text(row.libraryGates).c_str(),
                row.loadSeconds * 1000.0);
  }
}

void PrintJson(const std::vector<Row>& rows) {
  std::cout << "[";
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const Row& row = rows[k];
    std::cout << (k == 0 ? "\n" : ",\n") << "  {\"file\": " << JsonString(row.file)
              << ", \"kind\": " << JsonString(row.kind) << ", \"inputs\": " << Json(row.inputs)
              << ", \"outputs\": " << Json(row.outputs) << ", \"nodes\": " << Json(row.nodes)
              << ", \"latches\": " << Json(row.latches) << ", \"levels\": " << Json(row.levels)
              << ", \"terms\": " << Json(row.terms) << ", \"literals\": " << Json(row.literals)
              << ", \"library_gates\": " << Json(row.libraryGates)
              << ", \"load_seconds\": " << row.loadSeconds << "}";
  }
  std::cout << (rows.empty() ? "]\n" : "\n]\n");
}

}  // namespace

void AddStatsCommand(CLI::App& app, Session& session) {
  struct Options {
    std::vector<std::string> files;
    std::string format;
    bool json = false;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand("stats", "Print the size measures of circuit files");
  command->add_option("files", options->files, "Circuit files")->required();
  command->add_option("--format", options->format, "Read every file in this format");
  command->add_flag("--json", options->json, "Machine-readable output");
  command->callback([options, &session] {
    std::vector<Row> rows;
    for (const std::string& file : options->files) {
      session.currentFile = file;
      try {
        Progress progress(session.quiet);
        const Format format = FormatOf(file, options->format);
        const auto start = std::chrono::steady_clock::now();
        Design design = LoadDesign(file, format, progress, session);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        progress.Clear();
        rows.push_back(MeasureRow(file, design, took.count()));
        if (design.network) {
          std::error_code error;
          const bool empty = file != "-" && std::filesystem::file_size(file, error) == 0 && !error;
          WarnAboutStructure(file, *design.network, empty);
        }
      } catch (const CException& failure) {
        // One bad file does not hide the measures of the others.
        ReportFailure(file, failure);
        session.exitCode = kExitBadInput;
      }
    }
    if (options->json) {
      PrintJson(rows);
    } else {
      PrintTable(rows);
    }
  });
}

}  // namespace mirewick::driver
