#include "driver/cli/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <vector>

#include "common/detail/file_streams.h"
#include "common/exceptions.h"

namespace mirewick::driver {

namespace {

bool IsStandardOutput(const std::string& path) { return path == "-"; }

// The folder part of a path, with its final "/"; empty for a name in the working folder.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The path with every symbolic link at its end followed, as opening it would; the last name
// need not exist. As many links as the system follows.
std::string FollowLinks(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::vector<char> text(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    ssize_t length;
    while ((length = ::readlink(current.c_str(), text.data(), text.size())) == static_cast<ssize_t>(text.size())) {
      text.resize(text.size() * 2);
    }
    if (length < 0) return current;
    const std::string link(text.data(), static_cast<std::size_t>(length));
    current = !link.empty() && link[0] == '/' ? link : FolderOf(current) + link;
  }
  throw IOException("Cannot create a file: " + path);
}

// What a file created by open() with mode 0666 would get.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

OutputFile::OutputFile(const std::string& path) : target(path) {
  if (IsStandardOutput(path)) return;
  destination = FollowLinks(path);
  const auto cannotCreate = [&path] { return IOException("Cannot create a file: " + path); };
  struct stat info {};
  const bool exists = ::stat(destination.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) throw cannotCreate();
  if (exists && !S_ISREG(info.st_mode)) {
    const int fd = ::open(destination.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw cannotCreate();
    buffer.Attach(fd);
    return;
  }
  // Beside the target, so that the final rename stays on one file system; a short name, so that
  // targets up to the system's name limit can be staged.
  std::string name = FolderOf(destination) + ".mirewick-XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) throw cannotCreate();
  staging = name;
  buffer.Attach(fd);
  if (exists) {
    // The owner stays only where the system lets us give the file away; the mode always.
    [[maybe_unused]] const int owned = ::fchown(fd, info.st_uid, info.st_gid);
    ::fchmod(fd, info.st_mode & 07777);
  } else {
    ::fchmod(fd, NewFileMode());
  }
}

OutputFile::~OutputFile() {
  if (!committed && !staging.empty()) {
    buffer.Close();
    ::unlink(staging.c_str());
  }
}

std::ostream& OutputFile::Stream() { return IsStandardOutput(target) ? std::cout : file; }

int OutputFile::Descriptor() {
  Stream().flush();
  return IsStandardOutput(target) ? STDOUT_FILENO : buffer.Descriptor();
}

void OutputFile::Check() {
  if (!Stream()) throw IOException("Cannot write file: " + std::string(IsStandardOutput(target) ? "<stdout>" : target));
}

void OutputFile::Commit() {
  if (IsStandardOutput(target)) {
    FinishWriting(std::cout, "<stdout>");
    committed = true;
    return;
  }
  file.flush();
  const bool written = static_cast<bool>(file) && buffer.Close();
  if (!written || (!staging.empty() && std::rename(staging.c_str(), destination.c_str()) != 0)) {
    throw IOException("Cannot write file: " + target);
  }
  committed = true;
}

}  // namespace mirewick::driver
