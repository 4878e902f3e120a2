// Two-level covers: the multi-output PLA with its rows, file, sets and complement.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bindings.h"
#include "cube/cube.h"
#include "pla/pla.h"
#include "sopla/sopla.h"

namespace py = pybind11;

namespace mirewick::python {

namespace {

// An ESOP type gives just "esop", tested first, so the other flags are not looked at then.
// Otherwise the letters come in the fixed order f, d, r: a type with f and r set gives "fr", and
// one with no flag set gives an empty string.
std::string TypeLetters(const PLAType& type) {
  if (type.esop) return "esop";
  std::string letters;
  if (type.f) letters += 'f';
  if (type.d) letters += 'd';
  if (type.r) letters += 'r';
  return letters;
}

// Rows as (input part, output part) pairs: the text a PLA file shows, and a copy, so that no row
// of a cover can be changed behind its caches.
std::vector<std::pair<std::string, std::string>> Rows(const PLA& pla) {
  std::vector<std::pair<std::string, std::string>> rows;
  rows.reserve(pla.getNumTerms());
  for (const Term& term : pla) rows.emplace_back(term.getIM(), term.getOM());
  return rows;
}

// The low two bits of each value index the table: 0, 1, 2 and 3 become '0', '1', '-' and '~'.
// Values 1, 0, 2 therefore read "10-". The mask keeps the index inside the four entries, so table
// order and literal encoding must change together.
std::string LiteralText(const std::vector<Literal>& values) {
  static const char kChar[] = {'0', '1', '-', '~'};
  std::string text;
  text.reserve(values.size());
  for (Literal value : values) text += kChar[value & 3];
  return text;
}

}  // namespace

// LoadPLA, SavePLA and Complement run without the interpreter lock. pybind11 converts their
// arguments before the guard is taken and their results after it ends, so no Python object is
// touched meanwhile. Other Python threads do run during such a call and must not change the same
// cover.
void BindCovers(py::module_& module) {
  py::class_<PLA>(module, "PLA", "A multi-output two-level cover (the rows of a PLA file).")
      .def(py::init<>())
      .def(py::init<uint32_t, uint32_t>(), py::arg("inputs"), py::arg("outputs"))
      .def("LoadPLA", [](PLA& pla, const std::string& path) { pla.LoadPLA(path); }, py::arg("path"),
           py::call_guard<py::gil_scoped_release>())
      .def("SavePLA", &PLA::SavePLA, py::arg("path"), py::call_guard<py::gil_scoped_release>())
      .def("getNumInputs", &PLA::getNumInputs)
      .def("getNumOutputs", &PLA::getNumOutputs)
      .def("getNumTerms", &PLA::getNumTerms)
      .def("getType", [](const PLA& pla) { return TypeLetters(pla.getType()); },
           "The type letters: a combination of f, d and r, or esop.")
      .def("getName", &PLA::getName)
      .def("getINames", &PLA::getINames)
      .def("getONames", &PLA::getONames)
      .def("getRows", &Rows, "The rows as (input part, output part) texts, for example ('1-0', '10').")
      .def("AppendTerm",
           [](PLA& pla, const std::string& inputs, const std::string& outputs) {
             // The braces drop whatever AppendTerm returns, so Python gets None.
             pla.AppendTerm(inputs, outputs);
           },
           py::arg("inputs"), py::arg("outputs"))
      .def("Simulate",
           [](const PLA& pla, const std::string& vector) { return LiteralText(pla.Simulate(Cube(vector))); },
           py::arg("vector"), "The output part for one input vector of 0, 1 and - characters.")
      .def("Complement", &PLA::Complement, py::call_guard<py::gil_scoped_release>(),
           "A new cover of the complement of every output.")
      .def("__repr__", [](const PLA& pla) {
        // Just the counts are shown, for example "<mirewick.PLA 3 inputs, 2 outputs, 4 terms>", so
        // printing a large cover stays short.
        return "<mirewick.PLA " + std::to_string(pla.getNumInputs()) + " inputs, " +
               std::to_string(pla.getNumOutputs()) + " outputs, " + std::to_string(pla.getNumTerms()) +
               " terms>";
      });

  // No constructor is bound here: Python code receives a SoPLA from a call that returns one, and
  // the methods below only read it.
  py::class_<SoPLA>(module, "SoPLA", "A single-output cover; read from a CNF file, its cubes are clauses.")
      .def("getInputs", &SoPLA::getInputs)
      .def("getCubeCount", &SoPLA::getCubeCount)
      .def("getLiteralCount", &SoPLA::getLiteralCount)
      .def("isCNF", &SoPLA::isCNF)
      .def("getCubes",
           [](const SoPLA& cover) {
             // The texts are copied into a new list at each call, in the cover's cube order, so
             // the list stays valid after the cover is gone.
             std::vector<std::string> cubes;
             cubes.reserve(cover.getCubeCount());
             for (const Cube& cube : cover.getCubes()) cubes.push_back(cube.getIM());
             return cubes;
           },
           "The cubes (or clauses) as input-part texts.");
}

}  // namespace mirewick::python
