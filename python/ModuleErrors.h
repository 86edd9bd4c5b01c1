#pragma once
// The C++ exceptions of the module and how Python sees them.
#include <pybind11/pybind11.h>

#include <stdexcept>
#include <string>

// A table file that the reader refuses, or tables that Save refuses: the core's message.
// Python sees addition_chains.TableFileError, a ValueError.
struct RefusedTables : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A file that can't be opened, read or written: "path: " and the run time's message.
// Python sees FileNotFoundError for a missing file, OSError otherwise.
struct FileFailure : std::runtime_error {
    FileFailure(const std::string& path, int errorCode);
    int code;
};

// addition_chains.LengthsInterrupted, a KeyboardInterrupt that carries what was finished;
// set up by bindErrors.
pybind11::handle lengthsInterruptedType();
