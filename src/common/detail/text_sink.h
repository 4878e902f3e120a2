// Fast text output for the writers of large networks: text is gathered in a block and handed to
// the stream in large pieces, numbers are formatted without the stream's locale machinery.
#pragma once

#include <charconv>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace mirewick {

class TextSink {
 public:
  explicit TextSink(std::ostream& stream) : out(stream) { buffer.reserve(kBlock + kBlock / 4); }
  // What was gathered reaches the stream also when a writer stops with an exception, so a failed
  // write leaves the file as far as it was written.
  ~TextSink() { Flush(); }
  TextSink(const TextSink&) = delete;
  TextSink& operator=(const TextSink&) = delete;

  TextSink& operator<<(std::string_view text) {
    buffer.append(text);
    return Check();
  }
  TextSink& operator<<(char c) {
    buffer.push_back(c);
    return Check();
  }
  TextSink& operator<<(uint64_t number) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    buffer.append(digits, result.ptr);
    return Check();
  }
  TextSink& operator<<(uint32_t number) { return *this << static_cast<uint64_t>(number); }

  void Flush() {
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    buffer.clear();
  }

 private:
  static constexpr std::size_t kBlock = 1 << 16;

  TextSink& Check() {
    if (buffer.size() >= kBlock) Flush();
    return *this;
  }

  std::ostream& out;
  std::string buffer;
};

}  // namespace mirewick
