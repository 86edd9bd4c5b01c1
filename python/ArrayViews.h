#pragma once
// NumPy arrays that show a value's numbers without copying them: read-only, and kept alive
// by the Python object that owns the value.
#include <pybind11/numpy.h>

#include <cstdint>
#include <vector>

// data as an array of the given shape (C order), owned by `owner`.
inline pybind11::array_t<int32_t> readOnlyView(const std::vector<int32_t>& data, std::vector<pybind11::ssize_t> shape,
                                               pybind11::handle owner)
{
    pybind11::array_t<int32_t> view(std::move(shape), data.data(), owner);
    view.attr("flags").attr("writeable") = false;
    return view;
}
