// A single-output cover written as a one-output PLA file.
#include <ostream>

#include "common/detail/file_streams.h"
#include "sopla/sopla.h"

namespace mirewick {

void SoPLA::SavePLA(const std::string& fileName) const {
  std::ofstream out = OpenForWriting(fileName, "SoPLA::SavePLA: Cannot create a file: ");
  WritePLA(out);
  FinishWriting(out, fileName);
}

void SoPLA::WritePLA(std::ostream& out) const {
  out << ".i " << nInputs << "\n.o 1\n.p " << cubes.size() << '\n';
  // The rows of an OFF-phase cover are where the output is 0.
  if (!phase) out << ".type r\n";
  if (hasInputNames()) {
    out << ".ilb";
    for (const std::string& name : inputNames) out << ' ' << name;
    out << '\n';
  }
  if (!outName.empty()) out << ".ob " << outName << '\n';
  out << '\n';
  const char value = phase ? '1' : '0';
  for (const Cube& cube : cubes) out << cube.getIM() << ' ' << value << '\n';
  out << ".e\n";
}

}  // namespace mirewick
