#include "python/Arguments.h"

#include <stdexcept>
#include <string>

#include "calc/NumberText.h"

namespace py = pybind11;

void requireBetween(const char* name, int64_t value, int64_t lowest, int64_t highest)
{
    if (value < lowest || value > highest)
        throw std::invalid_argument(std::string(name) + " must be between " + std::to_string(lowest) + " and "
                                    + std::to_string(highest) + ".");
}

void requireBelow(int64_t m, int64_t n)
{
    // The main window's words.
    if (m >= n)
        throw std::invalid_argument("M must be smaller than N.");
}

std::vector<ChainNumber> throughNumbers(py::handle through)
{
    if (py::isinstance<py::str>(through)) {
        NumberListReading reading = readNumberList(through.cast<std::string>(), "Through");
        if (!reading.refusal.empty())
            throw std::invalid_argument(reading.refusal);
        return std::move(reading.numbers);
    }
    std::vector<ChainNumber> numbers;
    for (const py::handle item : py::iter(through)) {
        py::detail::make_caster<AnyInt> number;
        if (!number.load(item, true))
            throw py::type_error("through takes whole numbers, not " + py::repr(item).cast<std::string>());
        numbers.push_back(chainNumber(py::detail::cast_op<AnyInt>(number)));
    }
    return numbers;
}
