// A stream buffer over a POSIX file descriptor that it owns: the output files write through the
// descriptor they created (exclusively) instead of opening a name again, which another process
// could have pointed elsewhere in between.
#pragma once

#include <streambuf>
#include <vector>

namespace mirewick::driver {

class DescriptorBuffer : public std::streambuf {
 public:
  DescriptorBuffer() : buffer(1 << 16) { setp(buffer.data(), buffer.data() + buffer.size()); }
  ~DescriptorBuffer() override;
  DescriptorBuffer(const DescriptorBuffer&) = delete;
  DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

  void Attach(int descriptor) { fd = descriptor; }
  int Descriptor() const { return fd; }
  // Writes what is buffered and closes; false when a write or the close failed.
  bool Close();

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool Drain();

  std::vector<char> buffer;
  int fd = -1;
  bool failed = false;
};

}  // namespace mirewick::driver
