/*
 * Puts a counting buffer between the real source and the reader's stream. Each time the reader
 * runs out of characters, underflow fetches a block, adds its size to the count and updates the
 * progress.
 */
#include "driver/cli/input_file.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "common/exceptions.h"

namespace mirewick::driver {

namespace {
constexpr std::size_t kBlockSize = 1 << 16;
}

InputFile::CountingBuffer::CountingBuffer(std::streambuf& from, uint64_t size, std::string label,
                                          Progress& shown)
    : source(from), total(size), what(std::move(label)), progress(shown), block(kBlockSize) {}

InputFile::CountingBuffer::int_type InputFile::CountingBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  const std::streamsize got = source.sgetn(block.data(), static_cast<std::streamsize>(block.size()));
  if (got <= 0) return traits_type::eof();
  done += static_cast<uint64_t>(got);
  // The total stays 0 for standard input or an unreadable size, and then no percentage is shown.
  if (total > 0) progress.Update(what, done, total);
  setg(block.data(), block.data(), block.data() + got);
  return traits_type::to_int_type(*gptr());
}

InputFile::InputFile(const std::string& path, Progress& progress)
    : name(path == "-" ? "<stdin>" : path), stream(nullptr) {
  std::streambuf* source = std::cin.rdbuf();
  uint64_t size = 0;
  if (path != "-") {
    file.open(path, std::ios::in | std::ios::binary);
    std::error_code error;
    // On some systems a folder can be opened like a file, so it is ruled out explicitly.
    if (!file || std::filesystem::is_directory(path, error)) {
      throw IOException("Cannot open file: " + path);
    }
    const auto fileSize = std::filesystem::file_size(path, error);
    if (!error) size = fileSize;
    source = file.rdbuf();
  }
  buffer = std::make_unique<CountingBuffer>(*source, size, "loading " + name, progress);
  // The stream began without a buffer and thus in a bad state; setting one also clears that state.
  stream.rdbuf(buffer.get());
}

}  // namespace mirewick::driver
