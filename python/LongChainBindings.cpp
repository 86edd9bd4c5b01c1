// length, star_length, shortest_chain and lengths: the exact search for any n up to 2^32 - 1.
#include <pybind11/numpy.h>

#include <stdexcept>
#include <vector>

#include "calc/LongChains.h"
#include "python/Bindings.h"
#include "python/ChainTuples.h"
#include "python/Arguments.h"
#include "python/Interruptible.h"

namespace py = pybind11;

namespace {

// A negative number becomes 0, which the search's own check refuses with its message.
ChainNumber chainNumber(int64_t value)
{
    return value < 0 ? 0 : static_cast<ChainNumber>(value);
}

void requireSearchable(ChainNumber n, std::span<const ChainNumber> through = {})
{
    const std::string refusal = longChainRefusal(n, through);
    if (!refusal.empty())
        throw std::invalid_argument(refusal);
}

// Only a stop gives no chain, and the caller raises KeyboardInterrupt before it gets here.
LongChain found(std::optional<LongChain> chain)
{
    if (!chain)
        throw std::runtime_error("The search was stopped.");
    return std::move(*chain);
}

int length(int64_t n)
{
    requireSearchable(chainNumber(n));
    return runInterruptible([n](std::stop_token stop) { return found(shortestChain(chainNumber(n), stop)).length(); });
}

int starLength(int64_t n)
{
    requireSearchable(chainNumber(n));
    return runInterruptible(
        [n](std::stop_token stop) { return found(shortestStarChain(chainNumber(n), stop)).length(); });
}

py::tuple shortestChainOf(int64_t n, const py::iterable& through)
{
    std::vector<ChainNumber> numbers;
    for (const py::handle number : through)
        numbers.push_back(chainNumber(number.cast<int64_t>()));
    requireSearchable(chainNumber(n), numbers);
    bool proven = true;
    const LongChain chain = runInterruptible([n, &numbers, &proven](std::stop_token stop) {
        return found(numbers.empty() ? shortestChain(chainNumber(n), stop)
                                     : shortestChainThrough(chainNumber(n), numbers, stop, nullptr, &proven));
    });
    if (!proven && PyErr_WarnEx(PyExc_UserWarning,
                                "The chain is the best found, not proven shortest: the search goes to 64 steps at most.",
                                1) != 0)
        throw py::error_already_set();
    return chainTuple(std::span<const ChainNumber>(chain.elements));
}

py::array_t<int32_t> lengths(int64_t bound)
{
    requireBetween("N", bound, 1, static_cast<int64_t>(AllChainsLimit));
    py::array_t<int32_t> result(static_cast<py::ssize_t>(bound));
    int32_t* const row = result.mutable_data();
    const ChainNumber delivered = runInterruptible([bound, row](std::stop_token stop) {
        return allShortestChains(
            static_cast<ChainNumber>(bound),
            [row](ChainNumber n, const LongChain& chain) { row[n - 1] = static_cast<int32_t>(chain.length()); }, stop);
    });
    if (delivered != static_cast<ChainNumber>(bound))
        throw std::runtime_error("The search was stopped.");
    return result;
}

} // namespace

void bindLongChains(py::module_& module)
{
    module.def("length", &length, py::arg("n"),
               "L(n), the length of a shortest addition chain for n, 1 <= n <= 2**32 - 1.\n\n"
               "Exhaustive search; Ctrl+C stops it with KeyboardInterrupt. Raises ValueError outside the range.");
    module.def("star_length", &starLength, py::arg("n"),
               "l*(n), the length of a shortest star chain for n (each step adds the element before it), "
               "1 <= n <= 2**32 - 1.\n\nCtrl+C stops the search with KeyboardInterrupt.");
    module.def("shortest_chain", &shortestChainOf, py::arg("n"), py::arg("through") = py::tuple(),
               "A shortest addition chain that ends in n and contains every number of `through`, as a tuple "
               "(1, ..., n).\n\nWith `through` empty its length is L(n); with one number m it is LL(m, n). "
               "The numbers of `through` may be 1 or n, none may exceed n; n <= 2**32 - 1. "
               "Ctrl+C stops the search with KeyboardInterrupt.");
    module.def("lengths", &lengths, py::arg("N"),
               "L(1), ..., L(N) as a NumPy array of int32 (L(n) at index n - 1), 1 <= N <= 2**22.\n\n"
               "Spread over every core; Ctrl+C stops it with KeyboardInterrupt.");
}
