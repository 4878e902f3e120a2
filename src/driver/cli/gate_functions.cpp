#include "driver/cli/gate_functions.h"

#include <mutex>
#include <ostream>

#include "common/exceptions.h"
#include "driver/cli/commands.h"
#include "driver/cli/design.h"

namespace mirewick::driver {

namespace {

// A mapped circuit has thousands of gates of a few kinds; the first lines tell the story.
constexpr uint64_t kWarningsShown = 10;

std::string Problem(const GateUse& gate) {
  const PLA& cover = gate.node->GetPLA();
  // getName is not const (it names an unnamed cover); a cover without rows is cheap to copy.
  PLA named(cover);
  return "no function for gate '" + named.getName() + "' (node '" + cover.getOName(0) +
         "'); give its library with --genlib FILE";
}

}  // namespace

const GateLibrary* SessionLibrary(Session& session) {
  if (session.genlib.empty()) return nullptr;
  // Files may be loaded on several threads at once (stats); the library is read once.
  const std::lock_guard<std::mutex> lock(session.libraryMutex);
  if (!session.library) {
    auto library = std::make_unique<GateLibrary>();
    library->LoadGenlib(session.genlib);
    session.library = std::move(library);
  }
  return session.library.get();
}

void WarnAboutGatesWithoutFunction(const Design& design, std::ostream& out) {
  uint64_t shown = 0;
  uint64_t more = 0;
  for (const GateUse& gate : design.gates) {
    if (!LacksFunction(gate.node->GetPLA())) continue;
    if (shown == kWarningsShown) {
      ++more;
      continue;
    }
    ++shown;
    out << "mirewick: warning: " << design.source << ':' << gate.line << ": " << Problem(gate)
              << '\n';
  }
  if (more > 0) {
    out << "mirewick: warning: " << design.source << ": " << more
              << " more gates without a function\n";
  }
}

void RequireFunctions(const Design& design, const std::string& action) {
  for (const GateUse& gate : design.gates) {
    if (LacksFunction(gate.node->GetPLA())) {
      throw ParseException("cannot " + action + ": " + Problem(gate), design.source, gate.line, "");
    }
  }
}

uint64_t CountGatesWithoutFunction(const Network& network) {
  uint64_t count = 0;
  for (const Node& node : network.GetNodes()) count += LacksFunction(node.GetPLA()) ? 1 : 0;
  return count;
}

}  // namespace mirewick::driver
