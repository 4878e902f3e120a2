// The parts of the Python module, each binding one area of the library.
#pragma once

#include <pybind11/pybind11.h>

namespace mirewick::python {

void BindErrors(pybind11::module_& module);
void BindCovers(pybind11::module_& module);
void BindNetwork(pybind11::module_& module);
void BindFiles(pybind11::module_& module);
void BindEngines(pybind11::module_& module);

}  // namespace mirewick::python
