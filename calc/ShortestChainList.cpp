#include "calc/ShortestChainList.h"

#include <algorithm>
#include <queue>

#include "calc/LongChainSearch.h"
#include "calc/ShortestLengthCache.h"

std::optional<ShortestChainList> listShortestChainsThrough(ChainNumber m, ChainNumber n, std::size_t cap,
                                                           std::stop_token stop, SearchProgress* progress)
{
    if (m < 1 || m >= n)
        return std::nullopt;
    const std::optional<LongSearchGoal> goal = shortestChainsGoal(m, n, stop, progress);
    if (!goal)
        return std::nullopt;
    // The `cap` smallest chains met so far, the largest of them on top: whatever order the
    // search meets them in, the list comes out the same.
    std::priority_queue<std::vector<ChainNumber>> smallest;
    const LongChainVisit keep = [&smallest, cap](std::span<const ChainNumber> chain) {
        if (smallest.size() < cap)
            smallest.emplace(chain.begin(), chain.end());
        else if (cap > 0 && std::lexicographical_compare(chain.begin(), chain.end(), smallest.top().begin(),
                                                         smallest.top().end())) {
            smallest.pop();
            smallest.emplace(chain.begin(), chain.end());
        }
    };
    const LongSearchResult result = countLongChains(*goal, smallShortestBound(), stop, keep);
    if (result.stopped)
        return std::nullopt;
    ShortestChainList list;
    list.length = goal->length;
    list.count = result.count;
    list.chains.resize(smallest.size());
    for (auto chain = list.chains.rbegin(); chain != list.chains.rend(); ++chain) {
        chain->elements = smallest.top();
        smallest.pop();
    }
    return list;
}
