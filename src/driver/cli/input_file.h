// An input stream over a file (or standard input for "-") that reports how far reading has got,
// so that loading a large circuit can show its progress whichever reader runs.
#pragma once

#include <cstdint>
#include <fstream>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

#include "driver/cli/progress.h"

namespace mirewick::driver {

class InputFile {
 public:
  // Throws IOException("Cannot open file: " + path) when the file cannot be read.
  InputFile(const std::string& path, Progress& progress);

  std::istream& Stream() { return stream; }
  // The name readers put in their messages: the path, or "<stdin>".
  const std::string& Name() const { return name; }

 private:
  // Reads the source in large blocks and updates the progress after each.
  class CountingBuffer : public std::streambuf {
   public:
    CountingBuffer(std::streambuf& source, uint64_t total, std::string what, Progress& progress);

   protected:
    int_type underflow() override;

   private:
    std::streambuf& source;
    uint64_t total;
    uint64_t done = 0;
    std::string what;
    Progress& progress;
    std::vector<char> block;
  };

  std::string name;
  std::ifstream file;
  std::unique_ptr<CountingBuffer> buffer;
  std::istream stream;
};

}  // namespace mirewick::driver
