// `mirewick draw FILE OUT`: a picture of a network. Writes Graphviz DOT and, when Graphviz is
// installed and OUT asks for an image (.svg, .png, .pdf), renders it with `dot`.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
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

// Writes all of the text to the descriptor; false when the reader went away.
bool WriteAll(int fd, const std::string& text) {
  // A reader that stops early must not end this process with SIGPIPE.
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous);
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    done += static_cast<std::size_t>(written);
  }
  ::sigaction(SIGPIPE, &previous, nullptr);
  return done == text.size();
}

// Runs `dot` directly, without a shell and without file names, so that no name is read as shell
// syntax or as one of its options: the DOT text goes in on a pipe and the picture comes out into
// the output's descriptor.
void Render(const std::string& dot, const std::string& type, const std::string& text, int output,
            const std::string& to) {
  const IOException failed("Graphviz could not render " + to);
  int pipe[2];
  if (::pipe(pipe) != 0) throw failed;
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, pipe[0], 0);
  ::posix_spawn_file_actions_adddup2(&actions, output, 1);
  ::posix_spawn_file_actions_addclose(&actions, pipe[1]);
  std::vector<std::string> words = {dot, "-T" + type};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const bool spawned = ::posix_spawn(&child, dot.c_str(), &actions, nullptr, argv.data(), environ) == 0;
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(pipe[0]);
  const bool fed = spawned && WriteAll(pipe[1], text);
  ::close(pipe[1]);
  int status = 0;
  if (!spawned || ::waitpid(child, &status, 0) != child || !fed || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    throw failed;
  }
}

}  // namespace

void AddDrawCommand(CLI::App& app, Session& session) {
  struct Options {
    std::string input, output, format;
    bool labels = false, functions = false;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand(
      "draw", "Draw a network: Graphviz DOT, rendered to .svg, .png or .pdf when Graphviz is installed");
  command->add_option("input", options->input, "Circuit file")->required();
  command->add_option("output", options->output, "Picture to write (.dot, .svg, .png, .pdf)")->required();
  command->add_option("--format", options->format, "Format of the input, instead of its extension");
  command->add_flag("--labels", options->labels, "Label the edges with signal names");
  command->add_flag("--functions", options->functions, "Show each node's cover");
  command->callback([options, &session] {
    const std::string type = ExtensionOf(options->output);
    if (type != "dot" && type != "svg" && type != "png" && type != "pdf") {
      throw UsageError("draw writes .dot, .svg, .png or .pdf, not '" + options->output + "'");
    }
    session.currentFile = options->input;
    Progress progress(session.quiet);
    Design design =
        LoadDesign(options->input, FormatOf(options->input, options->format), progress, session);
    progress.Clear();
    Network& network = AsNetwork(design);
    const auto writeDot = [&](const std::string& path) {
      session.currentFile = path;
      OutputFile output(path);
      network.SaveDOT(output.Stream(), options->labels, options->functions);
      output.Commit();
    };
    if (type == "dot") return writeDot(options->output);
    const std::string dot = FindDot();
    if (dot.empty()) {
      const std::string dotFile = WithExtension(options->output, "dot");
      writeDot(dotFile);
      std::cerr << "mirewick: Graphviz is not installed; wrote " << dotFile
                << ". Render it with: dot -T" << type << " -o " << options->output << ' '
                << dotFile << std::endl;
      return;
    }
    std::ostringstream text;
    network.SaveDOT(text, options->labels, options->functions);
    session.currentFile = options->output;
    OutputFile output(options->output);
    Render(dot, type, text.str(), output.Descriptor(), options->output);
    output.Commit();
  });
}

}  // namespace mirewick::driver
