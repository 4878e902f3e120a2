// The library's exceptions as Python exceptions: CException and its kinds keep their names, and a
// reader's ParseException becomes ParseError with the place it names.
#include <pybind11/pybind11.h>

#include "bindings.h"
#include "common/exceptions.h"
#include "driver/cli/failures.h"

namespace py = pybind11;

namespace mirewick::python {

void BindErrors(py::module_& module) {
  // Held for the life of the interpreter: the translator below raises them.
  static py::exception<CException> base(module, "CException");
  static py::exception<IOException> io(module, "IOException", base.ptr());
  static py::exception<RuntimeException> runtime(module, "RuntimeException", base.ptr());
  static py::exception<ParseException> parse(module, "ParseError", io.ptr());
  base.doc() = "A failure reported by the library; the message is the library's own.";
  io.doc() = "A file or its contents could not be read or written.";
  runtime.doc() = "A request the library cannot carry out (bad index, inconsistent data).";
  parse.doc() = "A damaged file: `filename`, `line` (1-based, 0 when no line shows it) and `text`.";

  py::register_exception_translator([](std::exception_ptr failure) {
    try {
      if (failure) std::rethrow_exception(failure);
    } catch (const ParseException& error) {
      py::object value = py::handle(parse.ptr())(error.GetMessage());
      value.attr("filename") = error.fileName();
      value.attr("line") = error.line();
      value.attr("text") = error.lineText();
      PyErr_SetObject(parse.ptr(), value.ptr());
    } catch (const IOException& error) {
      io(error.GetMessage().c_str());
    } catch (const RuntimeException& error) {
      runtime(error.GetMessage().c_str());
    } catch (const CException& error) {
      base(error.GetMessage().c_str());
    } catch (const driver::UsageError& error) {
      // A format the file name does not tell, or a conversion without a writer: a bad argument.
      PyErr_SetString(PyExc_ValueError, error.what());
    }
  });
}

}  // namespace mirewick::python
