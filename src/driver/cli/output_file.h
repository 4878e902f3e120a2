// An output that appears under its name only when it was written completely. The data goes to a
// staging file created exclusively under an unpredictable name in the target's folder (so that no
// planted link can redirect it), which is renamed over the target after a checked flush: a failed
// write leaves nothing half-written under the target name. A target that is a symbolic link is
// written through to the file it points at, the link staying as it was; a target that is not a
// regular file (a device, a pipe) is written in place, as there is nothing to stage; a replaced
// file keeps its permissions. "-" writes to standard output.
#pragma once

#include <ostream>
#include <string>

#include "driver/cli/descriptor_buffer.h"

namespace mirewick::driver {

class OutputFile {
 public:
  // Throws IOException("Cannot create a file: " + path) when the folder cannot take the file.
  explicit OutputFile(const std::string& path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::ostream& Stream();
  // The descriptor the data goes to, for a child process to write into; what the stream holds is
  // written first.
  int Descriptor();
  // Throws the failure of Commit as soon as a write has failed, so that a long output stops at its
  // first failed write instead of computing the rest for nothing.
  void Check();
  // Flushes, checks and moves the data under the target name.
  void Commit();

 private:
  std::string target;       // as the user named it, for messages
  std::string destination;  // the target with its symbolic links followed
  std::string staging;      // empty when written in place
  DescriptorBuffer buffer;
  std::ostream file{&buffer};
  bool committed = false;
};

}  // namespace mirewick::driver
