// count_shortest and shortest_chains: every shortest chain through m that ends in n.
#include <pybind11/stl.h>

#include <limits>
#include <optional>
#include <vector>

#include "calc/LongChains.h"
#include "calc/ShortestChains.h"
#include "python/Arguments.h"
#include "python/Bindings.h"
#include "python/ChainTuples.h"
#include "python/Interruptible.h"

namespace py = pybind11;

namespace {

std::uint64_t countShortest(int64_t m, int64_t n)
{
    requireBetween("m", m, 1, static_cast<int64_t>(LongChainLimit));
    requireBelow(m, n);
    // Within the tables' range the table search counts fastest; beyond it the long search.
    if (n <= ExactNumberLimit)
        return runInterruptible([m, n](std::stop_token stop) {
            const auto from = static_cast<int32_t>(m);
            const auto to = static_cast<int32_t>(n);
            return countShortestChains(from, to, calcExactLL(from, to).length, stop);
        });
    const ChainNumber through[] = {static_cast<ChainNumber>(m)};
    const std::string refusal = longChainRefusal(static_cast<ChainNumber>(n), through);
    if (!refusal.empty())
        throw std::invalid_argument(refusal);
    const auto count = runInterruptible([m, n](std::stop_token stop) {
        return countShortestChainsThrough(static_cast<ChainNumber>(m), static_cast<ChainNumber>(n), stop);
    });
    if (!count)
        throw std::runtime_error("The search was stopped.");
    return *count;
}

py::iterator shortestChains(int64_t m, int64_t n, std::optional<int64_t> limit)
{
    requireBetween("n", n, 2, ExactNumberLimit);
    requireBetween("m", m, 1, ExactNumberLimit);
    requireBelow(m, n);
    if (limit)
        requireBetween("limit", *limit, 0, std::numeric_limits<int64_t>::max());
    const auto most = limit ? static_cast<std::size_t>(*limit) : std::numeric_limits<std::size_t>::max();
    const std::vector<ExactChain> chains = runInterruptible([m, n, most](std::stop_token stop) {
        return listShortestChains(static_cast<int32_t>(m), static_cast<int32_t>(n), most, stop);
    });
    py::list tuples;
    for (const ExactChain& chain : chains)
        tuples.append(chainTuple(std::span<const int32_t>(chain.elements.data(),
                                                          static_cast<std::size_t>(chain.length + 1))));
    return py::iter(tuples);
}

} // namespace

void bindChainCounts(py::module_& module)
{
    module.def("count_shortest", &countShortest, py::arg("m"), py::arg("n"),
               "K(m, n), the number of shortest addition chains through m that end in n, 1 <= m < n <= 2**32 - 1.\n\n"
               "Chains are told apart by their numbers alone; count_shortest(1, n) counts the shortest chains "
               "for n. Ctrl+C stops the search with KeyboardInterrupt.");
    module.def("shortest_chains", &shortestChains, py::arg("m"), py::arg("n"), py::arg("limit") = py::none(),
               "An iterator over the shortest addition chains through m that end in n, 1 <= m < n <= 248, as tuples "
               "in ascending lexicographic order; only the first `limit` when it is given. The chains are found "
               "before the first is returned; Ctrl+C stops the search with KeyboardInterrupt.");
}
