// The engines: bit-parallel pattern simulation over numpy words, fault lists and fault
// simulation, test generation and equivalence checking. Long calls release the interpreter.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bindings.h"
#include "engine/atpg/set_cover.h"
#include "engine/atpg/test_generator.h"
#include "engine/cec/equivalence.h"
#include "engine/fault/fault_list.h"
#include "engine/fault/fault_simulator.h"
#include "engine/fault/site_fault.h"
#include "engine/sim/input_words.h"
#include "engine/sim/pattern_set.h"
#include "engine/sim/program.h"
#include "engine/sim/simulator.h"
#include "network/network.h"

namespace py = pybind11;

namespace mirewick::python {

namespace {

using engine::PatternSet;
using Bits = py::array_t<bool, py::array::c_style | py::array::forcecast>;

// With fullScan set, flip-flop outputs count as inputs after the primary ones and flip-flop inputs
// as outputs after the primary ones; WidthOf counts inputs the same way. The program is built anew
// for each call, so changes made to the network between two calls are seen.
engine::Program CompileFullScan(Network& network) {
  engine::CompileOptions options;
  options.fullScan = true;
  return engine::Compile(network, options);
}

// The caller's words of shape (width, W) as the engine reads them, with `memory` holding what the
// view reads: the array itself whenever its strides are whole words of native uint64 or int64 (the
// same 64 bits), else a contiguous copy of it.
struct WordsView {
  // A raw pointer with strides into `memory`; it is valid only while `memory` is held.
  engine::InputWords words;
  py::array memory;
};

// Checks type, shape and pattern count in turn, then decides between reading in place and copying.
// It works on Python objects throughout, so the caller must hold the interpreter lock.
WordsView ViewInputWords(const py::array& array, uint32_t width, std::optional<uint64_t> count) {
  const py::dtype type = array.dtype();
  // Other types are refused instead of converted: a float or a narrower integer does not carry 64
  // patterns in its bits.
  if ((type.kind() != 'u' && type.kind() != 'i') || type.itemsize() != 8) {
    throw py::type_error("words: expected an array of uint64, not " + py::str(static_cast<const py::handle&>(type)).cast<std::string>());
  }
  // The dimension count is tested first, because the shape and stride calls below ask for axes 0
  // and 1.
  if (array.ndim() != 2 || static_cast<uint64_t>(array.shape(0)) != width) {
    throw py::value_error("words: expected shape (" + std::to_string(width) + ", W), one row per input");
  }
  const uint64_t wordCount = static_cast<uint64_t>(array.shape(1));
  // Without a count, each word is taken as full. A given count must need exactly the words
  // supplied: with W = 2, counts 65 to 128 pass, 64 is refused because one word would hold it, and
  // 129 because it does not fit. Zero patterns go with W = 0 only.
  const uint64_t patterns = count.value_or(wordCount * 64);
  if (patterns > wordCount * 64 || (wordCount > 0 && patterns <= (wordCount - 1) * 64 && patterns != 0) ||
      (patterns == 0 && wordCount != 0)) {
    throw py::value_error("patterns: " + std::to_string(patterns) + " does not fit " + std::to_string(wordCount) +
                          " words");
  }
  // This takes a reference to the caller's array, not a copy of its data.
  WordsView view{{}, array};
  // Each word must be in native byte order and start at a multiple of 8 bytes, since the engine
  // reads it through a uint64_t pointer. Transposed arrays and stepped slices of ordinary uint64
  // arrays qualify; a field in packed 12-byte records does not, as its stride leaves 4 over.
  const bool inPlace = py::cast<bool>(type.attr("isnative")) && array.strides(0) % 8 == 0 &&
                       array.strides(1) % 8 == 0 && reinterpret_cast<std::uintptr_t>(array.data()) % 8 == 0;
  // The copy converts values, not raw bytes, so words of the other byte order arrive in native
  // order.
  if (!inPlace) view.memory = py::array_t<uint64_t, py::array::c_style | py::array::forcecast>::ensure(array);
  // Pointer and strides are taken from `memory` after the choice above, so that they describe the
  // copy when one was made.
  view.words.data = static_cast<const uint64_t*>(view.memory.data());
  view.words.width = width;
  view.words.count = patterns;
  // NumPy counts strides in bytes, the engine in words: a contiguous array of shape (3, 2) has
  // strides 16 and 8, which become 2 and 1.
  view.words.inputStride = view.memory.strides(0) / 8;
  view.words.wordStride = view.memory.strides(1) / 8;
  return view;
}

// Words of shape (inputs, words) as a pattern set of their own.
PatternSet FromInputWords(const py::array& array, uint32_t width, std::optional<uint64_t> count) {
  const WordsView view = ViewInputWords(array, width, count);
  const engine::InputWords& words = view.words;
  // The array has one row per input, whereas the pattern set wants the words of all inputs
  // together for each block of 64 patterns. Word w of input i goes to w * width + i: with width 3,
  // word 2 of input 1 lands at index 7.
  std::vector<uint64_t> values(words.WordCount() * width);
  for (uint64_t w = 0; w < words.WordCount(); ++w) {
    for (uint32_t i = 0; i < width; ++i) values[w * width + i] = words.At(i, w);
  }
  return PatternSet::FromWords(width, words.count, std::move(values));
}

// The Bits type makes pybind11 hand over a contiguous row-major bool array, converting other
// inputs first. The flat index p * width + i below relies on that.
PatternSet FromBooleans(const Bits& bits, uint32_t width) {
  if (bits.ndim() != 2 || static_cast<uint64_t>(bits.shape(1)) != width) {
    throw py::value_error("patterns: expected shape (P, " + std::to_string(width) + "), one row per pattern");
  }
  const uint64_t count = static_cast<uint64_t>(bits.shape(0));
  // Rounded up to whole words, so 65 patterns take two words per input. The zero fill matters,
  // because the loop only ORs bits in and leaves those past the last pattern untouched.
  std::vector<uint64_t> values(((count + 63) / 64) * width, 0);
  const bool* in = bits.data();
  for (uint64_t p = 0; p < count; ++p) {
    // Pattern p goes to bit p % 64 of block p / 64. With width 3, input 2 of pattern 70 is bit 6
    // of the word at index 1 * 3 + 2 = 5.
    for (uint32_t i = 0; i < width; ++i) values[p / 64 * width + i] |= uint64_t{in[p * width + i]} << (p % 64);
  }
  return PatternSet::FromWords(width, count, std::move(values));
}

// The result's words as an array of shape (outputs, words) over the result's own memory.
py::array_t<uint64_t> OutputWords(engine::SimulationResult&& result) {
  // The result moves to the heap so that its words outlive this call. The capsule owns it and is
  // given to the array as its base, which makes NumPy use the memory without copying; the result
  // is deleted when the last array or view on it goes. The capsule is made before the array, so a
  // failure while building the array still frees the result.
  auto* owned = new engine::SimulationResult(std::move(result));
  py::capsule release(owned, [](void* data) { delete static_cast<engine::SimulationResult*>(data); });
  return py::array_t<uint64_t>({static_cast<py::ssize_t>(owned->outputCount), static_cast<py::ssize_t>(owned->wordCount)},
                               owned->values.data(), release);
}

// Takes either a PatternSet or the InputWords of a view. The network is compiled with the
// interpreter lock held, and only the simulation itself runs without it. Words read in place are
// still the caller's memory, so no other thread may write to that array until the call returns.
template <typename Patterns>
engine::SimulationResult Simulate(Network& network, const Patterns& patterns) {
  const engine::Program program = CompileFullScan(network);
  py::gil_scoped_release release;
  return engine::SimulateTwoValued(program, patterns);
}

// The number of rows or columns the input arrays must have: primary inputs first, then one for
// each latch.
uint32_t WidthOf(Network& network) { return network.GetInputCount() + network.GetLatchCount(); }

// What fault_simulate returns. Entry k of `firstPattern` belongs to entry k of `faults`, so the
// two must keep the same order.
struct FaultSimulation {
  std::vector<Fault> faults;
  std::vector<uint64_t> firstPattern;  // per fault, -1 when undetected
  uint64_t detected = 0;
  double coverage = 1.0;
};

// A given list wins even when it is empty, and `all` then has no effect. Without one, `all`
// chooses between the full list and the collapsed one.
std::vector<Fault> FaultsOf(Network& network, const std::optional<std::vector<Fault>>& faults, bool all) {
  if (faults) return *faults;
  return all ? engine::ListFaults(network) : engine::CollapseFaults(network);
}

FaultSimulation SimulateFaults(Network& network, const PatternSet& patterns,
                               const std::optional<std::vector<Fault>>& faults, bool all, uint32_t threads) {
  // Refused before the fault list and the program are built, so a bad argument costs no work.
  if (threads == 0) throw py::value_error("threads: at least 1");
  FaultSimulation run;
  run.faults = FaultsOf(network, faults, all);
  const engine::Program program = CompileFullScan(network);
  // The sites are resolved against this very program and passed on together with it; they must not
  // be kept for a program compiled later.
  const std::vector<engine::SiteFault> sites = engine::FaultResolver(network, program).Resolve(run.faults);
  // Declared outside the block so that it outlives the part that runs without the interpreter
  // lock.
  engine::FaultSimulationResult result;
  {
    py::gil_scoped_release release;
    result = engine::SimulateFaults(program, sites, patterns, threads);
  }
  run.firstPattern = std::move(result.firstPattern);
  run.detected = result.detected;
  run.coverage = result.Coverage();
  return run;
}

// What generate_tests returns: the fault list, the outcomes for it, and the generated patterns
// with their totals.
struct TestSet {
  std::vector<Fault> faults;
  std::vector<std::string> status;
  std::vector<uint64_t> pattern;
  PatternSet patterns;
  uint64_t detected = 0, redundant = 0, aborted = 0;
  double coverage = 1.0, efficiency = 1.0;
};

// Turns the Python arguments into engine options, then follows the same path as SimulateFaults:
// fault list, program, sites, and the engine call without the lock. There is no way to ask for the
// full list here; a caller who wants it passes the result of ListFaults as `faults`.
TestSet GenerateTests(Network& network, const std::optional<std::vector<Fault>>& faults, uint32_t threads,
                      uint64_t seed, const std::string& compaction, const std::string& fill, int64_t conflicts) {
  engine::AtpgOptions options;
  if (threads == 0) throw py::value_error("threads: at least 1");
  options.threads = threads;
  options.seed = seed;
  options.conflictLimit = conflicts;
  // Matched exactly, so "Full" or an empty text raises ValueError. Both this and the fill choice
  // are settled before anything is compiled.
  if (compaction == "none") options.compaction = engine::Compaction::kNone;
  else if (compaction == "static") options.compaction = engine::Compaction::kStatic;
  else if (compaction == "full") options.compaction = engine::Compaction::kFull;
  else throw py::value_error("compaction: none, static or full, not '" + compaction + "'");
  if (fill == "0") options.fill = engine::Fill::kZero;
  else if (fill == "1") options.fill = engine::Fill::kOne;
  else if (fill == "random") options.fill = engine::Fill::kRandom;
  else throw py::value_error("fill: '0', '1' or 'random', not '" + fill + "'");
  TestSet set;
  set.faults = FaultsOf(network, faults, false);
  const engine::Program program = CompileFullScan(network);
  const std::vector<engine::SiteFault> sites = engine::FaultResolver(network, program).Resolve(set.faults);
  engine::AtpgResult result;
  {
    py::gil_scoped_release release;
    result = engine::GenerateTests(program, sites, options);
  }
  // Python sees the names StatusName gives, not the enum, which is not bound here.
  for (const engine::TestStatus status : result.status) set.status.push_back(engine::StatusName(status));
  set.pattern = std::move(result.pattern);
  set.detected = result.detected;
  set.redundant = result.redundant;
  set.aborted = result.aborted;
  set.coverage = result.FaultCoverage();
  set.efficiency = result.FaultEfficiency();
  set.patterns = std::move(result.patterns);
  return set;
}

// The networks are read while the interpreter lock is released, so other Python threads must leave
// both alone until the call returns.
py::dict Equivalence(const Network& first, const Network& second, bool byPosition, std::optional<double> timeout,
                     uint32_t threads, int64_t conflicts) {
  CecOptions options;
  options.byPosition = byPosition;
  options.timeoutSeconds = timeout;
  options.threads = threads;
  options.conflictLimit = conflicts;
  CecResult result;
  {
    py::gil_scoped_release release;
    result = CheckEquivalence(first, second, options);
  }
  // Built after the block above has ended, because creating Python objects needs the interpreter
  // lock back.
  py::dict answer;
  answer["result"] = result.verdict == CecVerdict::kEquivalent      ? "equivalent"
                     : result.verdict == CecVerdict::kNotEquivalent ? "not_equivalent"
                                                                    : "undecided";
  // The keys "counterexample" and "output" exist for this verdict only, and "reason" only for
  // "undecided", so callers should look at "result" first. Input values are given as integers, for
  // example {'a': 1, 'b': 0}.
  if (result.verdict == CecVerdict::kNotEquivalent) {
    py::dict values;
    for (const auto& [name, value] : result.counterexample) values[py::str(name)] = value ? 1 : 0;
    answer["counterexample"] = values;
    answer["output"] = result.output;
  }
  if (result.verdict == CecVerdict::kUndecided) answer["reason"] = result.reason;
  return answer;
}

}  // namespace

// PatternSet is registered before the functions that take it, so that pybind11 can name the Python
// type in the signatures it generates for them.
void BindEngines(py::module_& module) {
  py::class_<PatternSet>(module, "PatternSet", "Input patterns, 0, 1 or X per input, kept as 64-pattern words.")
      .def(py::init<uint32_t>(), py::arg("width"))
      .def("Width", &PatternSet::Width)
      .def("Count", &PatternSet::Count)
      .def("Append", [](PatternSet& set, const std::string& vector) { set.Append(vector); }, py::arg("vector"))
      .def("Vector", &PatternSet::Vector, py::arg("pattern"))
      .def_static("Random", py::overload_cast<uint32_t, uint64_t, uint64_t>(&PatternSet::Random), py::arg("width"),
                  py::arg("count"), py::arg("seed") = 1)
      .def_static("Load", &PatternSet::Load, py::arg("path"), py::arg("width"))
      .def_static("FromWords",
                  [](const py::array& words, std::optional<uint64_t> count) {
                    // The width is the array's own row count. An array that is not two-dimensional
                    // is passed on with width 0, so that ViewInputWords refuses it with its shape
                    // message instead of shape(0) failing on a scalar.
                    return FromInputWords(words, static_cast<uint32_t>(words.ndim() == 2 ? words.shape(0) : 0), count);
                  },
                  py::arg("words"), py::arg("count") = py::none(),
                  "Patterns from words of shape (inputs, W): bit p of word w of row i is input i of pattern 64w+p.")
      .def("__len__", &PatternSet::Count);

  module.def("simulate_words",
             [](Network& network, const py::array& words, std::optional<uint64_t> count) {
               // The view is a named variable so that the memory behind its words lives until the
               // simulation has finished. The returned array refers to the result alone, not to
               // the input.
               const WordsView view = ViewInputWords(words, WidthOf(network), count);
               return OutputWords(Simulate(network, view.words));
             },
             py::arg("network"), py::arg("words"), py::arg("count") = py::none(),
             "Two-valued simulation of 64 patterns a word. `words` has one row per input (full scan: the "
             "flip-flop outputs after the primary inputs) of uint64, read where it lies whatever its strides "
             "(int64 is taken as the same bits; other byte orders are copied); the result has one row per output "
             "(then flip-flop inputs), sharing the engine's memory; bits past the last pattern are unspecified.");
  module.def("simulate_patterns",
             [](Network& network, const PatternSet& patterns) { return OutputWords(Simulate(network, patterns)); },
             py::arg("network"), py::arg("patterns"));
  module.def("simulate",
             [](Network& network, const Bits& bits) {
               // Width and shape are checked here, before the network is compiled.
               const PatternSet patterns = FromBooleans(bits, WidthOf(network));
               const engine::SimulationResult result = Simulate(network, patterns);
               // A new row-major array, so output o of pattern p is at p * outputCount + o. Unlike
               // the word functions, this one copies each value out, one byte per boolean.
               py::array_t<bool> out({static_cast<py::ssize_t>(result.patternCount), static_cast<py::ssize_t>(result.outputCount)});
               bool* data = out.mutable_data();
               for (uint64_t p = 0; p < result.patternCount; ++p) {
                 for (uint32_t o = 0; o < result.outputCount; ++o) data[p * result.outputCount + o] = result.Get(p, o) == 1;
               }
               return out;
             },
             py::arg("network"), py::arg("patterns"),
             "Two-valued simulation of booleans of shape (patterns, inputs); booleans of shape (patterns, outputs).");

  // Both functions return lists that can be filtered in Python and passed as `faults` to
  // fault_simulate, generate_tests or cover_patterns.
  module.def("ListFaults", &engine::ListFaults, py::arg("network"));
  module.def("CollapseFaults", &engine::CollapseFaults, py::arg("network"));
  module.def("FaultText", &engine::FaultText, py::arg("fault"));

  py::class_<FaultSimulation>(module, "FaultSimulation")
      .def_readonly("faults", &FaultSimulation::faults)
      .def_property_readonly("first_pattern",
                             [](const FaultSimulation& run) {
                               // A new list is built at every access, and `faults` is likewise
                               // converted each time, so a Python loop should keep them in
                               // variables.
                               std::vector<int64_t> first;
                               for (const uint64_t p : run.firstPattern) {
                                 // The marker is compared by name instead of being cast, so -1
                                 // does not depend on which value the engine uses for it.
                                 first.push_back(p == engine::FaultSimulationResult::kUndetected ? -1 : static_cast<int64_t>(p));
                               }
                               return first;
                             },
                             "Per fault, the first detecting pattern, or -1.")
      .def_readonly("detected", &FaultSimulation::detected)
      .def_readonly("coverage", &FaultSimulation::coverage);
  // Without further arguments, this grades the collapsed faults on one thread.
  module.def("fault_simulate", &SimulateFaults, py::arg("network"), py::arg("patterns"), py::arg("faults") = py::none(),
             py::arg("all") = false, py::arg("threads") = 1,
             "Grades the collapsed faults (all: the full list; or the given faults) against the patterns.");

  // The list attributes are converted to new Python lists at each access. `patterns` is not
  // copied: it refers to the member inside this object and keeps the object alive.
  py::class_<TestSet>(module, "TestSet")
      .def_readonly("faults", &TestSet::faults)
      .def_readonly("status", &TestSet::status)
      .def_property_readonly("pattern",
                             [](const TestSet& set) {
                               std::vector<int64_t> index;
                               for (const uint64_t p : set.pattern) {
                                 // The engine's marker for a fault with no pattern becomes -1, as
                                 // in first_pattern.
                                 index.push_back(p == engine::AtpgResult::kNoPattern ? -1 : static_cast<int64_t>(p));
                               }
                               return index;
                             })
      .def_readonly("patterns", &TestSet::patterns)
      .def_readonly("detected", &TestSet::detected)
      .def_readonly("redundant", &TestSet::redundant)
      .def_readonly("aborted", &TestSet::aborted)
      .def_readonly("fault_coverage", &TestSet::coverage)
      .def_readonly("fault_efficiency", &TestSet::efficiency);
  module.def("generate_tests", &GenerateTests, py::arg("network"), py::arg("faults") = py::none(),
             py::arg("threads") = 1, py::arg("seed") = 1, py::arg("compaction") = "full", py::arg("fill") = "random",
             py::arg("conflicts") = -1, "Test generation for the collapsed (or the given) stuck-at faults.");
  module.def("cover_patterns",
             [](Network& network, const PatternSet& patterns, const std::optional<std::vector<Fault>>& faults,
                uint32_t threads) {
               // The same check as in the other threaded calls, made before any fault is listed.
               if (threads == 0) throw py::value_error("threads: at least 1");
               const std::vector<Fault> list = FaultsOf(network, faults, false);
               const engine::Program program = CompileFullScan(network);
               const std::vector<engine::SiteFault> sites = engine::FaultResolver(network, program).Resolve(list);
               std::vector<uint64_t> kept;
               {
                 py::gil_scoped_release release;
                 kept = engine::CoverFaults(program, sites, patterns, threads);
               }
               // Starts with the width of the given patterns, so that an empty selection still
               // yields a set of the right width.
               PatternSet cover(patterns.Width());
               // The kept patterns are copied in the order the engine returned them, and are
               // numbered anew: if it keeps 4 and 9, they become patterns 0 and 1 of the result.
               for (const uint64_t p : kept) cover.Append(patterns.Vector(p));
               return cover;
             },
             py::arg("network"), py::arg("patterns"), py::arg("faults") = py::none(), py::arg("threads") = 1,
             "A subset of the patterns that detects every collapsed (or given) fault the whole set detects.");
  // A timeout of None reaches the options as an empty optional, distinct from a timeout of 0.
  module.def("check_equivalence", &Equivalence, py::arg("first"), py::arg("second"), py::arg("by_position") = false,
             py::arg("timeout") = py::none(), py::arg("threads") = 1, py::arg("conflicts") = -1,
             "{'result': 'equivalent' | 'not_equivalent' | 'undecided', 'counterexample': {input: 0|1}, ...}");
}

}  // namespace mirewick::python
