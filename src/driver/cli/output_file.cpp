/*
 * Writes go to a staging file, or straight to standard output, until Commit checks them and
 * renames the file. An object destroyed without a successful Commit removes its staging file.
 */
#include "driver/cli/output_file.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "common/detail/file_streams.h"
#include "common/exceptions.h"

namespace mirewick::driver {

namespace {
bool IsStandardOutput(const std::string& path) { return path == "-"; }
}  // namespace

OutputFile::OutputFile(const std::string& path) : target(path) {
  // Staging stays empty here, which tells the destructor there is nothing to remove.
  if (IsStandardOutput(path)) return;
  // The staging file sits beside the target so that the final rename stays on one file system.
  staging = path + ".tmp" + std::to_string(::getpid());
  file.open(staging, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!file) throw IOException("Cannot create a file: " + path);
}

OutputFile::~OutputFile() {
  if (!committed && !staging.empty()) {
    file.close();
    std::remove(staging.c_str());
  }
}

std::ostream& OutputFile::Stream() { return IsStandardOutput(target) ? std::cout : file; }

void OutputFile::Commit() {
  if (IsStandardOutput(target)) {
    FinishWriting(std::cout, "<stdout>");
    committed = true;
    return;
  }
  FinishWriting(file, target);
  file.close();
  // Closing can still fail on the last buffered bytes, so the stream is tested again before the
  // rename.
  if (!file || std::rename(staging.c_str(), target.c_str()) != 0) {
    throw IOException("Cannot write file: " + target);
  }
  committed = true;
}

}  // namespace mirewick::driver
