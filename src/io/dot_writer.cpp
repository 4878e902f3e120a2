// The structure of a network as a Graphviz digraph: a triangle per primary input and output, a
// node per network node, an edge per (signal, reader) pair and per primary output. Edges run from
// reader to source and are drawn reversed, so arrows follow the signal flow.
#include <cstdint>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/detail/file_streams.h"
#include "common/detail/text_sink.h"
#include "common/exceptions.h"
#include "io/detail/latch_inputs.h"
#include "network/network.h"
#include "pla/pla.h"

namespace mirewick {

namespace {

// A DOT string body: a quote or backslash in a name would end the string early or start an escape.
void WriteQuoted(TextSink& out, std::string_view text) {
  out << '"';
  for (std::size_t special = text.find_first_of("\"\\"); special != std::string_view::npos;
       special = text.find_first_of("\"\\")) {
    out << text.substr(0, special) << '\\' << text[special];
    text.remove_prefix(special + 1);
  }
  out << text << '"';
}

class DotWriter {
 public:
  DotWriter(Network& target, std::ostream& stream, bool labelEdges, bool showFunctions)
      : network(target), out(stream), edgeLabels(labelEdges), nodeFunctions(showFunctions) {}

  void Write() {
    network.BuildNodeIndex();
    const std::list<Signal>& signals = network.GetSignals();
    out << "digraph network {\n   edge[dir = back];\n";
    for (uint32_t k = 0; k < network.GetInputCount(); ++k) {
      inputIndex.emplace(network.getIName(k), k);
      WritePort("pi", k, network.getIName(k), "triangle");
    }
    for (uint32_t k = 0; k < network.GetOutputCount(); ++k) {
      WritePort("po", k, network.getOName(k), "invtriangle");
    }
    uint32_t nodeNumber = 0;
    for (const Node& node : network.GetNodes()) WriteNode(node, nodeNumber++);
    WriteUndrivenSignals(signals);
    out << '\n';
    for (const Signal& signal : signals) WriteSignalEdges(signal);
    for (uint32_t k = 0; k < network.GetOutputCount(); ++k) {
      const auto [found, signal] = network.FindSignal(network.getOName(k));
      if (!found) throw IOException("Network::SaveDOT: signal not found");
      out << "   po" << k << " -> " << SourceId(*signal) << ";\n";
    }
    out << "}\n";
  }

 private:
  void WritePort(const char* prefix, uint32_t k, const std::string& name, const char* shape) {
    out << "   " << prefix << k << " [label = ";
    WriteQuoted(out, name);
    out << ", shape = " << shape << ", color = coral, fillcolor = coral];\n";
  }

  void WriteNode(const Node& node, uint32_t k) {
    out << 'n' << k << " [label = ";
    if (nodeFunctions) {
      std::ostringstream text;
      node.GetPLA().WritePLA(text);
      WriteQuoted(out, text.str());
    } else {
      out << "\"n" << k << '"';
    }
    out << "]\n";
  }

  static bool IsUndriven(const Signal& signal) { return !signal.IsInput() && signal.HasNoDriver(); }

  // A signal that is neither a primary input nor driven by a node has no source to point at. Rather
  // than refuse the network (every constant node reads the unnamed undriven signal, and a network
  // being built may have loose ends, which is just what a picture should show), such a signal gets
  // a graph node of its own, u<k> in signal order, labelled with its name.
  void WriteUndrivenSignals(const std::list<Signal>& signals) {
    for (const Signal& signal : signals) {
      if (!IsUndriven(signal) || (signal.GetFanouts().empty() && !signal.IsOutput())) continue;
      const uint32_t k = static_cast<uint32_t>(undrivenIndex.size());
      undrivenIndex.emplace(&signal, k);
      out << 'u' << k << " [label = ";
      WriteQuoted(out, signal.GetName());
      out << ", shape = plaintext]\n";
    }
  }

  // "pi<k>" for 'p', else the letter and k.
  static std::string Id(char kind, uint32_t k) {
    std::string id(1, kind);
    if (kind == 'p') id += 'i';
    return id + std::to_string(k);
  }

  std::string SourceId(const Signal& signal) const {
    if (signal.IsInput()) return Id('p', inputIndex.at(signal.GetName()));
    if (signal.HasNoDriver()) return Id('u', undrivenIndex.at(&signal));
    return Id('n', signal.GetDriver().first->GetIndex());
  }

  void WriteSignalEdges(const Signal& signal) {
    if (signal.GetFanouts().empty()) return;
    const std::string source = SourceId(signal);
    for (const Signal::Fanout& reader : signal.GetFanouts()) {
      out << "   n" << reader.first->GetIndex() << " -> " << source;
      // A flip-flop that loads the inversion of its input shows an inversion bubble where the
      // edge enters it (the tail end, since edges are drawn reversed).
      const bool inverted = IsInvertingLatch(reader.first->GetPLA());
      if (edgeLabels || inverted) {
        out << " [";
        if (edgeLabels) {
          out << "label = ";
          WriteQuoted(out, signal.GetName());
        }
        if (inverted) out << (edgeLabels ? ", " : "") << "arrowtail = odot";
        out << ']';
      }
      out << ";\n";
    }
  }

  Network& network;
  TextSink out;
  const bool edgeLabels;
  const bool nodeFunctions;
  // First position of each input name, as the input list would be searched.
  std::unordered_map<std::string, uint32_t> inputIndex;
  std::unordered_map<const Signal*, uint32_t> undrivenIndex;
};

}  // namespace

void Network::SaveDOT(const std::string& fileName, bool edgeLabels, bool nodeFunctions) {
  std::ofstream out = OpenForWriting(fileName, "Network::SaveDOT: Cannot open file: ");
  SaveDOT(out, edgeLabels, nodeFunctions);
  FinishWriting(out, fileName);
}

void Network::SaveDOT(std::ostream& out, bool edgeLabels, bool nodeFunctions) {
  // The writer hands everything to the stream before it is checked.
  DotWriter(*this, out, edgeLabels, nodeFunctions).Write();
}

}  // namespace mirewick
