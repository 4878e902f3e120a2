// `mirewick stats FILE...`: one row of measures per file, as a table or as JSON.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "driver/cli/commands.h"
#include "driver/cli/design.h"
#include "driver/cli/failures.h"
#include "driver/cli/fault_report.h"
#include "driver/cli/gate_functions.h"
#include "driver/cli/json_text.h"
#include "driver/cli/progress.h"
#include "driver/cli/structure_warnings.h"
#include "engine/common/worker_pool.h"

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

// What one file gives: its row, or the failure in its place, and the warnings said on the way,
// kept so that files measured on several threads still report in the order they were named.
struct FileResult {
  std::optional<Row> row;
  std::string diagnostics;
  bool failed = false;
  // A usage error (an unknown extension) ends the command when its file's turn comes.
  std::exception_ptr usageError;
};

FileResult MeasureFile(const std::string& file, const std::string& forcedFormat, bool quiet,
                       Session& session) {
  FileResult result;
  std::ostringstream diagnostics;
  try {
    Progress progress(quiet);
    const Format format = FormatOf(file, forcedFormat);
    const auto start = std::chrono::steady_clock::now();
    Design design = LoadDesign(file, format, progress, session, diagnostics);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    progress.Clear();
    result.row = MeasureRow(file, design, took.count());
    if (design.network) {
      std::error_code error;
      const bool empty = file != "-" && std::filesystem::file_size(file, error) == 0 && !error;
      WarnAboutStructure(file, *design.network, empty, diagnostics);
    }
  } catch (const CException& failure) {
    // One bad file does not hide the measures of the others.
    ReportFailure(file, failure, diagnostics);
    result.failed = true;
  } catch (...) {
    result.usageError = std::current_exception();
  }
  result.diagnostics = diagnostics.str();
  return result;
}

// The largest files first, so that no large file starts last and keeps the others waiting.
std::vector<std::size_t> LargestFirst(const std::vector<std::string>& files) {
  std::vector<std::uintmax_t> sizes(files.size(), 0);
  for (std::size_t k = 0; k < files.size(); ++k) {
    std::error_code error;
    if (files[k] != "-") sizes[k] = std::filesystem::file_size(files[k], error);
    if (error) sizes[k] = 0;
  }
  std::vector<std::size_t> order(files.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return sizes[a] > sizes[b]; });
  return order;
}

// Files are taken in turn by `threads` workers; each file's design is freed once measured, so
// memory stays that of the largest few files.
std::vector<FileResult> MeasureFiles(const std::vector<std::string>& files, const std::string& forcedFormat,
                                     uint32_t threads, Session& session) {
  std::vector<FileResult> results(files.size());
  const std::vector<std::size_t> order = LargestFirst(files);
  std::atomic<std::size_t> next{0};
  // A progress line per thread would overwrite the others': shown only for one thread.
  const bool quiet = session.quiet || threads > 1;
  engine::WorkerPool pool(static_cast<uint32_t>(std::min<std::size_t>(threads, files.size())));
  pool.Run([&](uint32_t) {
    for (std::size_t taken = next++; taken < files.size(); taken = next++) {
      const std::size_t k = order[taken];
      results[k] = MeasureFile(files[k], forcedFormat, quiet, session);
    }
  });
  return results;
}

// An empty measure becomes "-" in the table and an unquoted null in JSON, which keeps it apart
// from a measured 0.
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
    uint32_t threads = 1;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand("stats", "Print the size measures of circuit files");
  command->add_option("files", options->files, "Circuit files")->required();
  command->add_option("--format", options->format, "Read every file in this format");
  command->add_flag("--json", options->json, "Machine-readable output");
  command->add_option("--threads", options->threads, "Files read at once (default 1); the rows keep the files' order");
  command->callback([options, &session] {
    CheckThreadCount(options->threads);
    std::vector<Row> rows;
    const std::vector<FileResult> results = MeasureFiles(options->files, options->format, options->threads, session);
    for (std::size_t k = 0; k < results.size(); ++k) {
      const FileResult& result = results[k];
      std::cerr << result.diagnostics;
      if (result.usageError) {
        session.currentFile = options->files[k];
        std::rethrow_exception(result.usageError);
      }
      if (result.failed) session.exitCode = kExitBadInput;
      if (result.row) rows.push_back(*result.row);
    }
    if (options->json) {
      PrintJson(rows);
    } else {
      PrintTable(rows);
    }
  });
}

}  // namespace mirewick::driver
