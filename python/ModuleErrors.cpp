#include "python/ModuleErrors.h"

#include "tables/TextFile.h"

namespace py = pybind11;

namespace {
// Made once with the module and kept for the life of the interpreter.
py::handle lengthsInterrupted;
} // namespace

py::handle lengthsInterruptedType()
{
    return lengthsInterrupted;
}

FileFailure::FileFailure(const std::string& path, int errorCode)
    : std::runtime_error(path + ": " + inOutErrorMessage(errorCode)), code(errorCode)
{
}

void bindErrors(py::module_& module)
{
    auto& tableFileError = py::register_exception<RefusedTables>(module, "TableFileError", PyExc_ValueError);
    tableFileError.doc() = "A table file that the reader refuses, or tables that Save refuses; the message says why.";
    lengthsInterrupted = PyErr_NewExceptionWithDoc(
        "addition_chains.LengthsInterrupted",
        "Ctrl+C stopped lengths(N): a KeyboardInterrupt whose attribute `partial` holds L(n) at index n for "
        "every n finished, n = 0..len(partial) - 1 (index 0 holds 0), as lengths would have returned them.",
        PyExc_KeyboardInterrupt, nullptr);
    if (!lengthsInterrupted)
        throw py::error_already_set();
    module.add_object("LengthsInterrupted", lengthsInterrupted);
    py::register_exception_translator([](std::exception_ptr thrown) {
        try {
            if (thrown)
                std::rethrow_exception(thrown);
        } catch (const FileFailure& failure) {
            PyErr_SetString(failure.code == FileNotFoundCode ? PyExc_FileNotFoundError : PyExc_OSError,
                            failure.what());
        }
    });
}
