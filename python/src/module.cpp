#include "bindings.h"

PYBIND11_MODULE(_core, module) {
  module.doc() = "Mirewick: logic circuits and two-level covers, their files and their analyses";
  // Errors first: every later binding may raise them.
  mirewick::python::BindErrors(module);
  mirewick::python::BindCovers(module);
  mirewick::python::BindNetwork(module);
  mirewick::python::BindFiles(module);
  mirewick::python::BindEngines(module);
}
