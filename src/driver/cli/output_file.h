// An output that appears under its name only when it was written completely: the data goes to a
// temporary file in the same folder, which is renamed over the target after a checked flush. A
// failed write leaves nothing half-written under the target name. "-" writes to standard output.
#pragma once

#include <fstream>
#include <ostream>
#include <string>

namespace mirewick::driver {

class OutputFile {
 public:
  // Throws IOException("Cannot create a file: " + path) when the folder cannot take the file.
  explicit OutputFile(const std::string& path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::ostream& Stream();
  // Flushes, checks and moves the data under the target name.
  void Commit();

 private:
  std::string target;
  std::string staging;
  std::ofstream file;
  bool committed = false;
};

}  // namespace mirewick::driver
