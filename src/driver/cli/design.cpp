/*
 * Moves circuits between files and a Design, which can hold a network, a two-level cover or a
 * clause set. LoadDesign picks the reader by format, AsNetwork turns a cover into a network on
 * demand, and SaveDesign picks the writer by what the design holds. Parsing, help text and format
 * names share one table, kFormatWords. Loading a network also binds its library gates through the
 * session. A format that does not fit the content ends in a UsageError.
 */
#include "driver/cli/design.h"

#include <filesystem>
#include <utility>

#include "io/bench_io.h"
#include "io/blif_writer.h"
#include "io/vhdl_names.h"
#include "common/file_names.h"
#include "common/text.h"
#include "driver/cli/commands.h"
#include "driver/cli/failures.h"
#include "driver/cli/gate_functions.h"
#include "driver/cli/input_file.h"
#include "driver/cli/output_file.h"
#include "engine/io/aiger_writer.h"
#include "io/cnf_encoding.h"

namespace mirewick::driver {

namespace {

struct FormatWord {
  const char* word;
  Format format;
};

// Extensions and --format words; the first word of each format is its name.
constexpr FormatWord kFormatWords[] = {
    {"blif", Format::Blif},   {"mblif", Format::MBlif}, {"bench", Format::Bench},
    {"aag", Format::Aiger},   {"aig", Format::Aig},     {"pla", Format::Pla},
    {"esop", Format::Esop},
    {"cnf", Format::Cnf},
    {"dot", Format::Dot},     {"vhd", Format::Vhdl},    {"vhdl", Format::Vhdl},
    {"v", Format::Verilog},   {"verilog", Format::Verilog},
};

// The cast matters: tolower is defined for unsigned char values and EOF only, and a plain char may
// be negative for bytes above 127.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Reads the file, names the network, then binds library gates. The BLIF and BENCH readers alone
// get the gate list, so for the other formats it stays empty and the session's library is not
// asked for.
Design LoadNetwork(const std::string& path, Format format, Progress& progress, Session& session,
                   std::ostream& warnings) {
  InputFile input(path, progress);
  Design design;
  design.source = input.Name();
  design.network = std::make_unique<Network>();
  switch (format) {
    case Format::Blif:
      design.network->LoadBlif(input.Stream(), input.Name(), &design.gates);
      break;
    case Format::Bench:
      // A DFF line is the flip-flop it names, which the statistics count and writers keep.
      LoadBenchWithFlipFlops(*design.network, input.Stream(), input.Name(), ResourceLimits(), &design.gates);
      break;
    case Format::Aiger:
      design.network->LoadAAG(input.Stream(), input.Name());
      break;
    case Format::Aig:
      design.network->LoadAIG(input.Stream(), input.Name());
      break;
    case Format::Esop:
      design.network->LoadEsop(input.Stream(), input.Name());
      break;
    // MBLIF, DOT, VHDL and Verilog end here: they can be written but not read.
    default:
      throw UsageError(std::string("cannot read ") + FormatName(format) + " files");
  }
  // BENCH and AIGER files carry no model name; writers that need one (a VHDL entity, a BLIF
  // model) get the file's own name instead of a placeholder.
  if (design.network->GetName().empty() && path != "-") {
    // For dir/c17.bench the stem is c17.
    design.network->SetName(std::filesystem::path(path).stem().string());
  }
  if (!design.gates.empty()) {
    BindLibraryGates(*design.network, design.gates, SessionLibrary(session), design.source);
    WarnAboutGatesWithoutFunction(design, warnings);
  }
  return design;
}

Design LoadCover(const std::string& path, Progress& progress) {
  InputFile input(path, progress);
  Design design;
  design.cover = std::make_unique<PLA>();
  design.cover->ReadPLA(input.Stream(), input.Name());
  return design;
}

Design LoadClauses(const std::string& path, Progress& progress) {
  InputFile input(path, progress);
  Design design;
  design.clauses = std::make_unique<SoPLA>();
  design.clauses->ReadCNF(input.Stream(), input.Name());
  return design;
}

void WriteNetwork(Network& network, std::ostream& out, Format format, BenchStyle benchStyle, CnfForm cnfForm) {
  switch (format) {
    case Format::Blif:
      WriteBlif(network, out);
      break;
    case Format::MBlif:
      network.SaveMBlif(out);
      break;
    case Format::Bench:
      network.SaveBench(out, benchStyle);
      break;
    case Format::Dot:
      network.SaveDOT(out, false, false);
      break;
    case Format::Vhdl:
      WriteVhdlRenamed(network, out);
      break;
    case Format::Verilog:
      network.SaveVerilog(out);
      break;
    case Format::Aiger:
    case Format::Aig:
      SaveAiger(network, format == Format::Aig ? AigerForm::Binary : AigerForm::Ascii, out);
      break;
    case Format::Cnf: {
      if (cnfForm == CnfForm::Linear) {
        WriteCnfEncoding(network, out);
        break;
      }
      const std::unique_ptr<SoPLA> clauses = network.ToCNF();
      if (!clauses) throw UsageError("a network without nodes has no clauses to write");
      clauses->WriteCNF(out);
      break;
    }
    // PLA and ESOP end here, since no case above writes a network in them.
    default:
      throw UsageError(std::string("cannot write a network as ") + FormatName(format));
  }
}

void WriteCover(PLA& cover, std::ostream& out, Format format, BenchStyle benchStyle, CnfForm cnfForm) {
  if (format == Format::Pla) {
    cover.WritePLA(out);
    return;
  }
  // Every format but PLA is written from a network built on the spot; it is temporary and is not
  // stored in the design.
  Network network(cover);
  // BLIF and BENCH describe single-output gates; only MBLIF keeps a multi-output node whole.
  if (format != Format::MBlif) network.SplitMultiOutputNodes();
  WriteNetwork(network, out, format, benchStyle, cnfForm);
}

void WriteClauses(const SoPLA& clauses, std::ostream& out, Format format) {
  switch (format) {
    case Format::Cnf:
      clauses.WriteCNF(out);
      break;
    case Format::Pla:
      clauses.WritePLA(out);
      break;
    default:
      throw UsageError(std::string("cannot write clauses as ") + FormatName(format));
  }
}

}  // namespace

Format ParseFormat(const std::string& word) {
  const std::string lower = Lower(word);
  for (const FormatWord& entry : kFormatWords) {
    if (lower == entry.word) return entry.format;
  }
  throw UsageError("unknown format '" + word + "' (formats: " + FormatWords() + ")");
}

std::string FormatWords() {
  std::string words;
  for (const FormatWord& entry : kFormatWords) words += (words.empty() ? "" : ", ") + std::string(entry.word);
  return words;
}

// A --format word wins over the extension. Otherwise the text after the last dot counts, provided
// that dot lies in the file name: x.y/net is refused because its dot at 1 comes before the slash
// at 3, while x.y/net.blif gives blif.
Format FormatOf(const std::string& path, const std::string& forced) {
  if (!forced.empty()) return ParseFormat(forced);
  if (path == "-") throw UsageError("standard input and output need --format");
  const std::size_t dot = path.find_last_of('.');
  const std::size_t slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
    throw UsageError("cannot tell the format of '" + path + "' (use --format)");
  }
  return ParseFormat(path.substr(dot + 1));
}

// Returns the first word listed for the format, so Vhdl gives vhd and Verilog gives v; reordering
// the table changes the messages that use it.
const char* FormatName(Format format) {
  for (const FormatWord& entry : kFormatWords) {
    if (entry.format == format) return entry.word;
  }
  return "?";
}

// Asks for the network first, as SaveDesign does, so a cover that AsNetwork has converted counts
// as a network from then on.
const char* Design::KindName() const {
  if (network) return "network";
  if (cover) return "cover";
  return "clauses";
}

Design LoadDesign(const std::string& path, Format format, Progress& progress, Session& session,
                  std::ostream& warnings) {
  switch (format) {
    case Format::Pla: {
      // The cover type is known only after the file has been parsed, so a named ESOP file is read
      // here as a PLA and then opened a second time by LoadNetwork.
      Design design = LoadCover(path, progress);
      // Standard input cannot be read twice: an ESOP cover from there needs --format esop.
      if (design.cover->getType().esop && path != "-") return LoadNetwork(path, Format::Esop, progress, session, warnings);
      return design;
    }
    case Format::Cnf:
      return LoadClauses(path, progress);
    default:
      return LoadNetwork(path, format, progress, session, warnings);
  }
}

// Builds the network on the first call and keeps it in the design, so later calls return the same
// object. The reference is valid only as long as the design holds that network.
Network& AsNetwork(Design& design) {
  if (design.network) return *design.network;
  if (design.cover) {
    design.network = std::make_unique<Network>(*design.cover);
    return *design.network;
  }
  throw UsageError("a CNF file holds clauses, not a circuit");
}

// Network, cover and clauses are tried in that order, so the last branch relies on clauses being
// set when the other two are null.
void SaveDesign(Design& design, const std::string& path, Format format, BenchStyle benchStyle, CnfForm cnfForm) {
  OutputFile output(path);
  if (design.network) {
    WriteNetwork(*design.network, output.Stream(), format, benchStyle, cnfForm);
  } else if (design.cover) {
    WriteCover(*design.cover, output.Stream(), format, benchStyle, cnfForm);
  } else {
    WriteClauses(*design.clauses, output.Stream(), format);
  }
  // Reached only when the writer returned normally; an exception, such as one for a format the
  // content cannot take, leaves before the commit.
  output.Commit();
}

}  // namespace mirewick::driver
