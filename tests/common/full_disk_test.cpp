// A write that fails (here: the full device) is an IOException naming the file, for every writer.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

#include "mirewick.h"
#include "support/messages.h"

namespace mirewick {
namespace {

// This Linux device can be opened, but writing to it fails as if no space were left, so the error
// arises after a successful open.
constexpr const char* kFull = "/dev/full";

TEST(FullDisk, EveryWriterReportsTheFailedWrite) {
  if (!std::filesystem::exists(kFull)) GTEST_SKIP() << "no " << kFull << " on this system";
  Network network;
  std::istringstream text(".model m\n.inputs a b\n.outputs y\n.names a b y\n11 1\n.end\n");
  network.LoadBlif(text, "m.blif");
  // One small network supplies the objects for all the writers: the netlist, a cover, its clauses
  // and a single-output form.
  const std::unique_ptr<Blif> netlist = network.ToBlif();
  PLA pla = network.GetNodes().front().GetPLA();
  const std::unique_ptr<SoPLA> clauses = pla.ToCNF();
  const SoPLA cover = *pla.ToSoPLA(0);

  // The lambdas capture by reference, so the objects above must outlive this table.
  const std::pair<const char*, std::function<void()>> writers[] = {
      {"PLA::SavePLA", [&] { pla.SavePLA(kFull); }},
      {"PLA::SaveVHDL", [&] { pla.SaveVHDL(kFull); }},
      {"PLA::SaveTermPhases", [&] { pla.SaveTermPhases(kFull); }},
      {"SoPLA::SavePLA", [&] { cover.SavePLA(kFull); }},
      {"SoPLA::SaveCNF", [&] { clauses->SaveCNF(kFull); }},
      {"SoPLA::SaveCNF_text", [&] { clauses->SaveCNF_text(kFull); }},
      {"SoPLA::SavePBO", [&] { clauses->SavePBO(kFull, "x1"); }},
      {"Network::SaveBench", [&] { network.SaveBench(kFull); }},
      {"Network::SaveBlif", [&] { network.SaveBlif(kFull); }},
      {"Network::SaveMBlif", [&] { network.SaveMBlif(kFull); }},
      {"Blif::SaveBlif", [&] { netlist->SaveBlif(kFull); }},
      {"Blif::SaveBench", [&] { netlist->SaveBench(kFull); }},
  };
  for (const auto& [name, write] : writers) {
    // Output this short may stay buffered until a flush or close, so a writer has to check the
    // stream after that to report the failure. Comparing the whole message also checks the path.
    EXPECT_EQ(test::MessageOf<IOException>(write), "I/O Exception: Cannot write file: /dev/full") << name;
  }
}

}  // namespace
}  // namespace mirewick
