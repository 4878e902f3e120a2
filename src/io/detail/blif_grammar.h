// The grammar of a BLIF model, which knows nothing of what is built from it: it walks the lines,
// splits them into words and hands each line that means something to a visitor, one per model
// (the network's reader, the gate-level netlist's). The visitor builds, checks and throws its
// own messages; it is called while the line it is given is the cursor's current line, so that its
// errors name that line. A visitor has these members:
//
//   Model(name)            ".model" and its first word (empty when it has none)
//   Input(name)            each word of ".inputs"; Output(name) likewise for ".outputs"
//   BadHeader()            any other directive before the body, except the timing directives
//   Names(words)           ".names" and its words (possibly none)
//   Row(first, second)     each row of the cover just named, with its first two words (empty
//                          when missing); `first` may be rewritten in place
//   NamesEnd(directive)    the rows have ended, at a directive (true) or at the end of the input
//   Gate(type, pins)       ".gate", its first word and the words after it; `pins` may be rewritten
//   Latch(words)           ".latch" and its words
//   Other(keyword, words)  any other directive of the body and its words
//
// Lines that are not directives are skipped, except the rows of a cover; empty lines and comments
// among the rows are skipped too. A model ends at ".end", ".exdc" or the end of the input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/detail/line_cursor.h"
#include "common/line_reader.h"

namespace mirewick::detail {

// Timing directives carry numbers that neither model keeps; the header skips them.
inline bool IsBlifTimingDirective(std::string_view keyword) {
  return keyword == ".default_input_arrival" || keyword == ".default_output_required" ||
         keyword == ".default_input_drive" || keyword == ".default_output_load" ||
         keyword == ".default_max_input_load" || keyword == ".wire_load_slope";
}

// The keywords that end the header: the first gate (an instance or a connection of a hierarchical
// file included), or the end of the model.
inline bool EndsBlifHeader(std::string_view keyword) {
  return keyword == ".names" || keyword == ".gate" || keyword == ".latch" || keyword == ".end" ||
         keyword == ".exdc" || keyword == ".subckt" || keyword == ".conn";
}

template <class Visitor>
class BlifGrammar {
 public:
  BlifGrammar(LineCursor& lines, Visitor& model) : cursor(lines), visitor(model) {}

  // Reads one model from the current line: its header, then its body up to the line that ends it,
  // which stays current.
  void ReadModel() {
    ReadHeader();
    ReadBody();
  }

  // Moves past the current line to the ".model" line of the next model; false at the end.
  bool NextModel() {
    for (cursor.Next(); !cursor.Exhausted(); cursor.Next()) {
      const std::string& line = cursor.line();
      std::size_t position = 0;
      if (line[0] == '.' && NextTokenView(line, position) == ".model") return true;
    }
    return false;
  }

 private:
  // The words of the current line from `position` on, replacing the contents of `words`. The
  // strings of the earlier lines are written over, so that a line costs no string of its own.
  void CollectWords(std::size_t position) {
    const std::string& line = cursor.line();
    std::size_t count = 0;
    for (std::string_view word = NextTokenView(line, position); !word.empty();
         word = NextTokenView(line, position)) {
      if (count == words.size()) {
        words.emplace_back(word);
      } else {
        words[count].assign(word.data(), word.size());
      }
      ++count;
    }
    words.resize(count);
  }

  // Stops on the keyword that starts the body, which stays the current line, or at the end.
  void ReadHeader() {
    for (; !cursor.Exhausted(); cursor.Next()) {
      const std::string& line = cursor.line();
      if (line[0] != '.') continue;
      std::size_t position = 0;
      const std::string_view keyword = NextTokenView(line, position);
      if (keyword == ".model") {
        visitor.Model(NextToken(line, position));
      } else if (keyword == ".inputs" || keyword == ".outputs") {
        CollectWords(position);
        for (const std::string& word : words) {
          keyword == ".inputs" ? visitor.Input(word) : visitor.Output(word);
        }
      } else if (EndsBlifHeader(keyword)) {
        return;
      } else if (!IsBlifTimingDirective(keyword)) {
        visitor.BadHeader();
      }
    }
  }

  void ReadBody() {
    while (!cursor.Exhausted()) {
      const std::string& line = cursor.line();
      if (line[0] != '.') {
        cursor.Next();
        continue;
      }
      std::size_t position = 0;
      const std::string_view keyword = NextTokenView(line, position);
      // The node lines first: they are nearly all of a file.
      if (keyword == ".names") {
        ReadNames(position);
        continue;
      }
      if (keyword == ".end" || keyword == ".exdc") return;
      if (keyword == ".gate") {
        const std::string type = NextToken(line, position);
        CollectWords(position);
        visitor.Gate(type, words);
      } else {
        CollectWords(position);
        keyword == ".latch" ? visitor.Latch(words) : visitor.Other(std::string(keyword), words);
      }
      cursor.Next();
    }
  }

  // The ".names" line and its rows, up to the directive or the end of the input that ends them.
  void ReadNames(std::size_t position) {
    CollectWords(position);
    visitor.Names(static_cast<const std::vector<std::string>&>(words));
    for (cursor.Next(); !cursor.Exhausted(); cursor.Next()) {
      const std::string& line = cursor.line();
      if (line[0] == '\0' || line[0] == '#') continue;
      if (line[0] == '.') break;
      std::size_t rowPosition = 0;
      const std::string_view inputs = NextTokenView(line, rowPosition);
      first.assign(inputs.data(), inputs.size());
      const std::string_view value = NextTokenView(line, rowPosition);
      second.assign(value.data(), value.size());
      visitor.Row(first, static_cast<const std::string&>(second));
    }
    visitor.NamesEnd(!cursor.Exhausted());
  }

  LineCursor& cursor;
  Visitor& visitor;
  // Reused for every line, so that reading a line allocates no lists of its own.
  std::vector<std::string> words;
  std::string first;
  std::string second;
};

}  // namespace mirewick::detail
