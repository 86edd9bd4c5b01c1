#pragma once
// The numbers a caller passes, and their checks with the messages that ValueError carries.
// A Python int of any size arrives as AnyInt, clamped into int64_t, so that a huge or a
// negative number is refused here in the core's words instead of by pybind11's TypeError,
// and never mistaken for a large unsigned one.
#include <pybind11/pybind11.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "calc/LongChains.h"

// A whole number as Python has it: an int of any size, or anything with __index__ (NumPy's
// integers); floats and strings are refused with TypeError. Beyond int64_t it is clamped to
// the nearest end, which every range check here refuses.
struct AnyInt {
    int64_t value = 0;
};

// Throws std::invalid_argument "name must be between lowest and highest." outside that range.
void requireBetween(const char* name, int64_t value, int64_t lowest, int64_t highest);
inline void requireBetween(const char* name, AnyInt value, int64_t lowest, int64_t highest)
{
    requireBetween(name, value.value, lowest, highest);
}

// Throws std::invalid_argument "M must be smaller than N." unless m < n.
void requireBelow(int64_t m, int64_t n);

// The number for the long searches: a negative one becomes 0, which their own range check
// refuses with its message.
inline ChainNumber chainNumber(AnyInt number)
{
    return number.value < 0 ? 0 : static_cast<ChainNumber>(number.value);
}

// The numbers a chain must pass through: any iterable of whole numbers, or a text such as
// "3, 5, 11" read as every front end reads it. Throws std::invalid_argument with the list
// reader's refusal, pybind11::type_error for an item that is no whole number.
std::vector<ChainNumber> throughNumbers(pybind11::handle through);

namespace pybind11::detail {
template <>
struct type_caster<AnyInt> {
    PYBIND11_TYPE_CASTER(AnyInt, const_name("int"));

    bool load(handle source, bool)
    {
        if (!source || PyFloat_Check(source.ptr()) || !PyIndex_Check(source.ptr()))
            return false;
        const auto index = reinterpret_steal<object>(PyNumber_Index(source.ptr()));
        if (!index) {
            PyErr_Clear();
            return false;
        }
        int overflow = 0;
        long long number = PyLong_AsLongLongAndOverflow(index.ptr(), &overflow);
        if (overflow > 0)
            number = std::numeric_limits<long long>::max();
        else if (overflow < 0)
            number = std::numeric_limits<long long>::min();
        else if (number == -1 && PyErr_Occurred()) {
            PyErr_Clear();
            return false;
        }
        value.value = static_cast<int64_t>(number);
        return true;
    }

    static handle cast(AnyInt number, return_value_policy, handle)
    {
        return PyLong_FromLongLong(static_cast<long long>(number.value));
    }
};
} // namespace pybind11::detail
