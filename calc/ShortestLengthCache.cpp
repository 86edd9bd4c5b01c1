#include "calc/ShortestLengthCache.h"

#include <array>
#include <atomic>

namespace {

struct SmallLengths {
    std::array<std::atomic<std::uint8_t>, SmallShortestLimit> known{};
    ShortestBound bound{known.data(), SmallShortestLimit};

    // In increasing order, so that each search prunes with L of every smaller number.
    SmallLengths()
    {
        for (ChainNumber x = 1; x < SmallShortestLimit; ++x) {
            LongSearchGoal goal;
            goal.end = x;
            const auto chain = shortestByDeepening(goal, bound(x), binaryChain(x), bound, {});
            known[x] = static_cast<std::uint8_t>(chain->length() + 1);
        }
    }
};

} // namespace

const ShortestBound& smallShortestBound()
{
    static const SmallLengths lengths;
    return lengths.bound;
}
