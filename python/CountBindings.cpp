// count_shortest and shortest_chains: every shortest chain through m that ends in n.
#include <pybind11/stl.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "calc/LongChains.h"
#include "calc/ChainListText.h"
#include "calc/ShortestChainList.h"
#include "calc/ShortestChains.h"
#include "python/Arguments.h"
#include "python/Bindings.h"
#include "python/ChainTuples.h"
#include "python/Interruptible.h"

namespace py = pybind11;

namespace {

std::uint64_t countShortest(AnyInt m, AnyInt n)
{
    requireBetween("m", m, 1, static_cast<int64_t>(LongChainLimit));
    requireBelow(m.value, n.value);
    // Within the tables' range the table search counts fastest; beyond it the long search.
    if (n.value <= ExactNumberLimit)
        return runInterruptible([m, n](std::stop_token stop) {
            const auto from = static_cast<int32_t>(m.value);
            const auto to = static_cast<int32_t>(n.value);
            return countShortestChains(from, to, calcExactLL(from, to).length, stop);
        });
    const ChainNumber through[] = {chainNumber(m)};
    const std::string refusal = longChainRefusal(chainNumber(n), through);
    if (!refusal.empty())
        throw std::invalid_argument(refusal);
    const auto count = runInterruptible([m, n](std::stop_token stop) {
        return countShortestChainsThrough(chainNumber(m), chainNumber(n), stop);
    });
    if (!count)
        throw std::runtime_error("The search was stopped.");
    return *count;
}

py::iterator chainIterator(const std::vector<LongChain>& chains)
{
    py::list tuples;
    for (const LongChain& chain : chains)
        tuples.append(chainTuple(std::span<const ChainNumber>(chain.elements)));
    return py::iter(tuples);
}

// Beyond the tables' range the long search counts and lists at once, keeping ChainListLimit
// chains at most; a list cut short by that says so in a warning, in the command line's words.
py::iterator longShortestChains(ChainNumber m, ChainNumber n, std::optional<std::size_t> limit)
{
    const std::size_t cap = std::min(limit.value_or(ChainListLimit), ChainListLimit);
    const std::optional<ShortestChainList> list = runInterruptible(
        [m, n, cap](std::stop_token stop) { return listShortestChainsThrough(m, n, cap, stop); });
    if (!list)
        throw std::runtime_error("The search was stopped.");
    const bool cut = list->count > list->chains.size() && (!limit || *limit > list->chains.size());
    if (cut && PyErr_WarnEx(PyExc_UserWarning, chainListHeading(m, n, list->count, list->chains.size()).c_str(), 1) != 0)
        throw py::error_already_set();
    return chainIterator(list->chains);
}

py::iterator shortestChains(AnyInt m, AnyInt n, std::optional<AnyInt> limit)
{
    requireBetween("n", n, 2, static_cast<int64_t>(LongChainLimit));
    requireBetween("m", m, 1, static_cast<int64_t>(LongChainLimit));
    requireBelow(m.value, n.value);
    if (limit)
        requireBetween("limit", *limit, 0, std::numeric_limits<int64_t>::max());
    if (n.value > ExactNumberLimit)
        return longShortestChains(chainNumber(m), chainNumber(n),
                                  limit ? std::optional<std::size_t>(static_cast<std::size_t>(limit->value))
                                        : std::nullopt);
    const auto most = limit ? static_cast<std::size_t>(limit->value) : std::numeric_limits<std::size_t>::max();
    const std::vector<ExactChain> chains = runInterruptible([m, n, most](std::stop_token stop) {
        return listShortestChains(static_cast<int32_t>(m.value), static_cast<int32_t>(n.value), most, stop);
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
               "An iterator over the shortest addition chains through m that end in n, 1 <= m < n <= 2**32 - 1, as "
               "tuples in ascending lexicographic order (compared number by number); only the first `limit` when "
               "it is given. Above 248 the search that counts the chains lists them too, keeping the first "
               "100000 at most: when more exist than it returns and no smaller limit was asked for, a UserWarning "
               "says how many there are. The chains are found before the first is returned; Ctrl+C stops the "
               "search with KeyboardInterrupt.");
}
