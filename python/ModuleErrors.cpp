#include "python/ModuleErrors.h"

#include "tables/TextFile.h"

namespace py = pybind11;

FileFailure::FileFailure(const std::string& path, int errorCode)
    : std::runtime_error(path + ": " + inOutErrorMessage(errorCode)), code(errorCode)
{
}

void bindErrors(py::module_& module)
{
    auto& tableFileError = py::register_exception<RefusedTables>(module, "TableFileError", PyExc_ValueError);
    tableFileError.doc() = "A table file that the reader refuses, or tables that Save refuses; the message says why.";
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
