#pragma once
// Chains as Python sees them: tuples of ints, 1 first and the end last.
#include <pybind11/pybind11.h>

#include <cstdint>
#include <span>

template <class Number>
pybind11::tuple chainTuple(std::span<const Number> elements)
{
    pybind11::tuple chain(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i)
        chain[i] = pybind11::int_(elements[i]);
    return chain;
}
