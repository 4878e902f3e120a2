// Any file the command line reads or writes, chosen by its extension or a format word, through
// the same loading and saving code, so that Python and the command line never disagree on a file.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <optional>
#include <string>

#include "bindings.h"
#include "driver/cli/commands.h"
#include "driver/cli/design.h"
#include "driver/cli/progress.h"

namespace py = pybind11;

namespace mirewick::python {

namespace {

using driver::Design;

driver::Format FormatFor(const std::string& path, const std::optional<std::string>& format) {
  return driver::FormatOf(path, format.value_or(""));
}

py::object Load(const std::string& path, const std::optional<std::string>& format,
               const std::optional<std::string>& genlib) {
  const driver::Format chosen = FormatFor(path, format);
  Design design;
  {
    py::gil_scoped_release release;
    driver::Session session;
    session.quiet = true;
    session.genlib = genlib.value_or("");
    driver::Progress quiet(true);
    design = driver::LoadDesign(path, chosen, quiet, session);
  }
  if (design.network) return py::cast(std::move(*design.network));
  if (design.cover) return py::cast(std::move(*design.cover));
  return py::cast(std::move(*design.clauses));
}

// The writers take the object they write; a copy keeps the caller's object as it was (some
// writers name the functions they write).
template <typename T>
void Save(const T& object, const std::string& path, const std::optional<std::string>& format) {
  const driver::Format chosen = FormatFor(path, format);
  Design design;
  if constexpr (std::is_same_v<T, Network>) design.network = std::make_unique<Network>(object);
  if constexpr (std::is_same_v<T, PLA>) design.cover = std::make_unique<PLA>(object);
  if constexpr (std::is_same_v<T, SoPLA>) design.clauses = std::make_unique<SoPLA>(object);
  py::gil_scoped_release release;
  driver::SaveDesign(design, path, chosen);
}

}  // namespace

void BindFiles(py::module_& module) {
  module.def("_load", &Load, py::arg("path"), py::arg("format") = py::none(), py::arg("genlib") = py::none());
  module.def("_save", &Save<Network>, py::arg("obj"), py::arg("path"), py::arg("format") = py::none());
  module.def("_save", &Save<PLA>, py::arg("obj"), py::arg("path"), py::arg("format") = py::none());
  module.def("_save", &Save<SoPLA>, py::arg("obj"), py::arg("path"), py::arg("format") = py::none());
}

}  // namespace mirewick::python
