// The structure of a BLIF model, read alike by the network's and the gate-level netlist's readers:
// the header, and the directives of the body that each reader turns into its own nodes or gates.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "common/detail/line_cursor.h"
#include "common/line_reader.h"

namespace mirewick {

// Timing directives carry numbers that neither model keeps; the header skips them.
inline bool IsBlifTimingDirective(const std::string& keyword) {
  return keyword == ".default_input_arrival" || keyword == ".default_output_required" ||
         keyword == ".default_input_drive" || keyword == ".default_output_load" ||
         keyword == ".default_max_input_load" || keyword == ".wire_load_slope";
}

// The keywords that end the header: the first gate (an instance or a connection of a hierarchical
// file included), or the end of the model.
inline bool EndsBlifHeader(const std::string& keyword) {
  return keyword == ".names" || keyword == ".gate" || keyword == ".latch" || keyword == ".end" ||
         keyword == ".exdc" || keyword == ".subckt" || keyword == ".conn";
}

// The words of `line` from `position` on, replacing the contents of `words`.
inline void CollectWords(const std::string& line, std::size_t position, std::vector<std::string>& words) {
  words.clear();
  for (std::string word = NextToken(line, position); !word.empty(); word = NextToken(line, position)) {
    words.push_back(std::move(word));
  }
}

// Reads ".model", ".inputs" and ".outputs" into `model` (a Network or a Blif) and skips the timing
// directives and every line that is not a directive. Stops on the keyword that starts the body,
// which stays the current line, or at the end of the input. Any other directive calls `damaged`,
// which throws the reader's own message.
template <class Model, class Damaged>
void ReadBlifHeader(LineCursor& cursor, Model& model, Damaged&& damaged) {
  std::vector<std::string> words;
  for (; !cursor.Exhausted(); cursor.Next()) {
    const std::string& line = cursor.line();
    if (line[0] != '.') continue;
    std::size_t position = 0;
    const std::string keyword = NextToken(line, position);
    if (keyword == ".model") {
      model.SetName(NextToken(line, position));
    } else if (keyword == ".inputs" || keyword == ".outputs") {
      CollectWords(line, position, words);
      for (const std::string& word : words) {
        keyword == ".inputs" ? model.AddInput(word) : model.AddOutput(word);
      }
    } else if (EndsBlifHeader(keyword)) {
      return;
    } else if (!IsBlifTimingDirective(keyword)) {
      damaged();
    }
  }
}

// Walks the body of a model from the current line until ".end", ".exdc" or the end of the input,
// skipping lines that are not directives. Each handler gets the position after its keyword:
// `names` reads its cover rows and leaves the line that ended them current; `gate` and `latch`
// read their one line. `unknown` is called on any other directive with its keyword and the position
// after it; it reads that line or throws.
template <class Names, class Gate, class Latch, class Unknown>
void ReadBlifBody(LineCursor& cursor, Names&& names, Gate&& gate, Latch&& latch, Unknown&& unknown) {
  while (!cursor.Exhausted()) {
    const std::string& line = cursor.line();
    if (line[0] != '.') {
      cursor.Next();
      continue;
    }
    std::size_t position = 0;
    const std::string keyword = NextToken(line, position);
    if (keyword == ".end" || keyword == ".exdc") return;
    if (keyword == ".names") {
      names(position);
      continue;
    }
    if (keyword == ".gate") {
      gate(position);
    } else if (keyword == ".latch") {
      latch(position);
    } else {
      unknown(keyword, position);
    }
    cursor.Next();
  }
}

}  // namespace mirewick
