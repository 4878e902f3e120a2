// The network's BLIF writer on a stream, as a whole file.
#pragma once

#include <iosfwd>

namespace mirewick {

class Network;

/// A complete BLIF file: the header lines, the node lines and ".end", as SaveBlif(file name)
/// writes it (SaveBlif(stream) writes the node lines only). Checks nothing of the stream.
/// @throws IOException, RuntimeException as SaveBlif(stream).
void WriteBlif(const Network& network, std::ostream& out);

}  // namespace mirewick
