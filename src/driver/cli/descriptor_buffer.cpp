/*
 * Collects output bytes in memory and hands them to a descriptor it owns. A full buffer, a flush
 * and Close all go through Drain. Close must run before destruction if buffered bytes are to be
 * kept, because the destructor closes without draining. A failed write is remembered, so later
 * drains report failure too.
 */
#include "driver/cli/descriptor_buffer.h"

#include <unistd.h>

#include <cerrno>

namespace mirewick::driver {

DescriptorBuffer::~DescriptorBuffer() {
  if (fd >= 0) ::close(fd);
}

bool DescriptorBuffer::Drain() {
  const char* next = pbase();
  while (!failed && next < pptr()) {
    const ssize_t written = ::write(fd, next, static_cast<std::size_t>(pptr() - next));
    // An interrupted call is simply repeated. A short write continues at next: if 60 of 100 bytes
    // were taken, the following round offers the other 40.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      failed = true;
      break;
    }
    next += written;
  }
  setp(buffer.data(), buffer.data() + buffer.size());
  return !failed;
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
  if (fd < 0 || !Drain()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int DescriptorBuffer::sync() { return fd >= 0 && Drain() ? 0 : -1; }

bool DescriptorBuffer::Close() {
  if (fd < 0) return !failed;
  const bool drained = Drain();
  const bool closed = ::close(fd) == 0;
  fd = -1;
  return drained && closed;
}

}  // namespace mirewick::driver
