// The ON-set cover of a PLA as a two-level VHDL design unit.
#include <fstream>
#include <string>
#include <vector>

#include "common/exceptions.h"
#include "common/file_names.h"
#include "pla/pla.h"
#include "common/detail/file_streams.h"

namespace mirewick {

namespace {

void WriteJoined(std::ostream& out, const std::vector<std::string>& items, const char* prefix,
                 const char* separator) {
  for (size_t k = 0; k < items.size(); ++k) out << (k == 0 ? "" : separator) << prefix << items[k];
}

// The AND of the row's literals; a row without literals is the constant '1'.
void WriteProduct(std::ostream& out, const Term& row, const std::vector<std::string>& inputs) {
  const std::string literals = row.getIM();
  bool first = true;
  for (size_t i = 0; i < literals.size(); ++i) {
    if (literals[i] == '-') continue;
    out << (first ? "" : " and ") << (literals[i] == '0' ? "n_" : "") << inputs[i];
    first = false;
  }
  if (first) out << "'1'";
}

// The checks come before anything changes or is created; then names and row numbers, which the
// text uses, are made.
void PrepareForVHDL(PLA& pla) {
  if (!pla.getType().f) throw RuntimeException("On-set is not specified. Cannot export to VHDL.");
  // A port list cannot be empty in VHDL.
  if (pla.getNumInputs() == 0 || pla.getNumOutputs() == 0) {
    throw RuntimeException("PLA::SaveVHDL: A VHDL entity needs at least one input and one output");
  }
  pla.GenerateNames();
  pla.BuildIndex();
}

}  // namespace

void PLA::SaveVHDL(const std::string& fileName) {
  PrepareForVHDL(*this);
  const std::vector<std::string> iNames = names.Inputs();
  const std::vector<std::string> oNames = names.Outputs();
  std::ofstream out = OpenForWriting(fileName, "Cannot create a file: ");
  WriteVHDL(out, GetFileName(fileName));
  FinishWriting(out, fileName);
}

void PLA::WriteVHDL(std::ostream& out, const std::string& entity) {
  PrepareForVHDL(*this);
  const std::vector<std::string> iNames = names.Inputs();
  const std::vector<std::string> oNames = names.Outputs();
  out << "library IEEE;\n"
      << "use IEEE.std_logic_1164.all;\n\n"
      << "entity " << entity << " is\n"
      << "   port( ";
  WriteJoined(out, iNames, "", ", ");
  out << ": in std_logic;\n         ";
  WriteJoined(out, oNames, "", ", ");
  out << ": out std_logic);\n"
      << "end " << entity << ";\n\n"
      << "architecture PLA of " << entity << " is\n";
  // A cover without rows has no row signals; an empty declaration would not be VHDL.
  if (!terms.empty()) {
    out << "   signal ";
    for (size_t k = 0; k < terms.size(); ++k) out << (k == 0 ? "t_" : ", t_") << k;
    out << ": std_logic;\n";
  }
  out << "   signal ";
  WriteJoined(out, iNames, "n_", ", ");
  out << ": std_logic;\n\nbegin\n";
  for (const std::string& input : iNames) out << "   n_" << input << " <= not " << input << ";\n";
  out << '\n';
  for (const Term& row : terms) {
    out << "   t_" << row.getTermIndex() << " <= ";
    WriteProduct(out, row, iNames);
    out << ";\n";
  }
  out << '\n';
  for (uint32_t j = 0; j < nOutputs; ++j) {
    out << "   " << oNames[j] << " <= ";
    bool first = true;
    for (const Term& row : terms) {
      if (row.getOMchar(j) != '1') continue;
      out << (first ? "t_" : " or t_") << row.getTermIndex();
      first = false;
    }
    if (first) out << "'0'";
    out << ";\n";
  }
  out << "end PLA;\n";
}

}  // namespace mirewick
