// The AIGER formats, ASCII ("aag") and binary ("aig"), read into a network: the grammar walks the
// file and the network adapter builds from what it hands on. Variable v becomes the signal "n<v>".
#include <istream>
#include <string>

#include "io/detail/aiger_grammar.h"
#include "io/detail/aiger_network.h"
#include "common/detail/file_streams.h"
#include "common/exceptions.h"
#include "network/network.h"

namespace mirewick {

namespace {

void Read(Network& network, std::istream& in, const std::string& fileName, const char* reader,
          detail::AigerMemoryBuffer* memory, const ResourceLimits& limits) {
  detail::AigerNetwork builder(network, reader, fileName, memory != nullptr);
  detail::AigerGrammar<detail::AigerNetwork>(builder, in, fileName, reader, memory, limits).Read();
}

void ReadAscii(Network& network, std::istream& in, const std::string& fileName) {
  Read(network, in, fileName, "Network::LoadAAG", nullptr, ResourceLimits());
}

// The binary reader reads its file into memory first, so that the input count can be checked
// against the file's size before a name is made for each input.
void ReadBinary(Network& network, std::istream& in, const std::string& fileName,
                const ResourceLimits& limits) {
  std::string data;
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    data.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  detail::AigerMemoryBuffer buffer(data.data(), data.data() + data.size());
  std::istream memory(&buffer);
  Read(network, memory, fileName, "Network::LoadAIG", &buffer, limits);
}

}  // namespace

void Network::LoadAAG(const std::string& fileName) {
  ClearForLoad();
  std::ifstream in = OpenForReading(fileName, "Network::LoadAAG:Cannot open file: ");
  ReadAscii(*this, in, fileName);
}

void Network::LoadAAG(std::istream& in, const std::string& fileName) {
  ClearForLoad();
  ReadAscii(*this, in, fileName);
}

void Network::LoadAIG(const std::string& fileName, const ResourceLimits& limits) {
  ClearForLoad();
  std::ifstream in = OpenForReading(fileName, "Network::LoadAIG: Cannot open file: ");
  ReadBinary(*this, in, fileName, limits);
}

void Network::LoadAIG(std::istream& in, const std::string& fileName, const ResourceLimits& limits) {
  ClearForLoad();
  ReadBinary(*this, in, fileName, limits);
}

}  // namespace mirewick
