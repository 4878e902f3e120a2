// `mirewick draw FILE OUT`: a picture of a network. Writes Graphviz DOT and, when Graphviz is
// installed and OUT asks for an image (.svg, .png, .pdf), renders it with `dot`.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "driver/cli/commands.h"
#include "driver/cli/design.h"
#include "driver/cli/failures.h"
#include "driver/cli/output_file.h"
#include "driver/cli/progress.h"

// POSIX leaves the declaration of environ to the program. Render passes it on so that dot runs
// with the environment of this process.
extern char** environ;

namespace mirewick::driver {

namespace {

// The extension of a path without its dot, or empty.
std::string ExtensionOf(const std::string& path) {
  // Only a dot after the last slash counts: "out.d/net" has no extension, although its folder name
  // holds a dot. Of several dots the last wins, so "a.b.svg" gives "svg". The comparison is
  // case-sensitive at the caller, since the text is returned as it stands.
  const std::size_t dot = path.find_last_of('.');
  const std::size_t slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return path.substr(dot + 1);
}

// Replaces the extension, or adds one where there is none. "out/net.svg" has 11 characters and the
// extension "svg" takes 3 plus its dot, so 7 are kept and the result is "out/net.dot".
std::string WithExtension(const std::string& path, const std::string& extension) {
  const std::string current = ExtensionOf(path);
  return path.substr(0, path.size() - (current.empty() ? 0 : current.size() + 1)) + "." + extension;
}

// Graphviz's `dot` on the search path, or empty.
std::string FindDot() {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return "";
  const std::string folders = path;
  // The test is <= so that an empty last entry still gets its turn: for "/bin:" the second pass
  // starts at 5, the size of the string. After the last entry, start becomes size + 1 and the loop
  // ends.
  for (std::size_t start = 0; start <= folders.size();) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    // An empty entry in PATH stands for the current folder, hence the ".".
    const std::string candidate = (end > start ? folders.substr(start, end - start) : ".") + "/dot";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

// Runs `dot` directly, without a shell, so no file name is ever read as shell syntax.
void Render(const std::string& dot, const std::string& type, const std::string& from,
            const std::string& to) {
  // These strings own the characters that argv points into, so the vector must not grow or go away
  // before the spawn. The first word is the program's own path, as argv[0] is by convention.
  std::vector<std::string> words = {dot, "-T" + type, "-o", to, from};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  // posix_spawn finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);
  pid_t child = 0;
  int status = 0;
  // The order matters: child is set only when the spawn returned 0, and status means something
  // only after waitpid returned that child. A dot that was ended by a signal counts as a failure,
  // just like a nonzero exit code.
  if (::posix_spawn(&child, dot.c_str(), nullptr, nullptr, argv.data(), environ) != 0 ||
      ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw IOException("Graphviz could not render " + to);
  }
}

}  // namespace

void AddDrawCommand(CLI::App& app, Session& session) {
  struct Options {
    std::string input, output, format;
    bool labels = false, functions = false;
  };
  // The callback runs during parsing, after this function has returned, so the options live on the
  // heap and the lambda shares their ownership. The session is held by reference and must outlive
  // the app's parsing.
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand(
      "draw", "Draw a network: Graphviz DOT, rendered to .svg, .png or .pdf when Graphviz is installed");
  command->add_option("input", options->input, "Circuit file")->required();
  command->add_option("output", options->output, "Picture to write (.dot, .svg, .png, .pdf)")->required();
  command->add_option("--format", options->format, "Format of the input, instead of its extension");
  command->add_flag("--labels", options->labels, "Label the edges with signal names");
  command->add_flag("--functions", options->functions, "Show each node's cover");
  command->callback([options, &session] {
    // Checked before anything is loaded, so a wrong name costs no reading time. "-" has no
    // extension and is refused, as is "SVG" in capitals.
    const std::string type = ExtensionOf(options->output);
    if (type != "dot" && type != "svg" && type != "png" && type != "pdf") {
      throw UsageError("draw writes .dot, .svg, .png or .pdf, not '" + options->output + "'");
    }
    session.currentFile = options->input;
    Progress progress(session.quiet);
    Design design = LoadDesign(options->input, FormatOf(options->input, options->format), progress);
    progress.Clear();
    Network& network = AsNetwork(design);
    // Until Commit the data sits under a temporary name, which the destructor of OutputFile
    // removes if SaveDOT throws. The session's current file moves to the path being written, so
    // that a failure is reported against it.
    const auto writeDot = [&](const std::string& path) {
      session.currentFile = path;
      OutputFile output(path);
      network.SaveDOT(output.Stream(), options->labels, options->functions);
      output.Commit();
    };
    if (type == "dot") return writeDot(options->output);
    const std::string dot = FindDot();
    // Without Graphviz the user still gets the DOT text beside the requested picture, "net.dot"
    // for "net.svg", with the command that finishes the job. The callback then returns normally,
    // with no exception.
    if (dot.empty()) {
      const std::string dotFile = WithExtension(options->output, "dot");
      writeDot(dotFile);
      std::cerr << "mirewick: Graphviz is not installed; wrote " << dotFile
                << ". Render it with: dot -T" << type << " -o " << options->output << ' '
                << dotFile << std::endl;
      return;
    }
    // For "net.svg" the two helpers are "net.svg.tmp.dot" and "net.svg.tmp.svg". Rendering to the
    // second keeps an older picture intact until the new one is complete.
    const std::string dotFile = options->output + ".tmp.dot";
    writeDot(dotFile);
    session.currentFile = options->output;
    const std::string staging = options->output + ".tmp." + type;
    try {
      Render(dot, type, dotFile, staging);
    } catch (...) {
      std::remove(staging.c_str());
      std::remove(dotFile.c_str());
      throw;
    }
    std::remove(dotFile.c_str());
    // Both names are in one folder, so the rename replaces an existing picture in one step.
    if (std::rename(staging.c_str(), options->output.c_str()) != 0) {
      std::remove(staging.c_str());
      throw IOException("Cannot write file: " + options->output);
    }
  });
}

}  // namespace mirewick::driver
