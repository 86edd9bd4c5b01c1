// The shortest chains through m to n listed by the search that counts them: against its own
// count, against the table search's list, and against a plain enumeration.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stop_token>
#include <vector>

#include "PlainChainEnumeration.h"
#include "calc/ExactChains.h"
#include "calc/ShortestChainList.h"
#include "calc/ShortestChains.h"

namespace {

std::vector<std::vector<ChainNumber>> elementsOf(const std::vector<LongChain>& chains)
{
    std::vector<std::vector<ChainNumber>> all;
    for (const LongChain& chain : chains)
        all.push_back(chain.elements);
    return all;
}

// Every chain of the shortest length through m that ends in n, by the plainest search.
std::vector<std::vector<ChainNumber>> plainShortestThrough(int32_t m, int32_t n)
{
    const int32_t length = calcExactLL(m, n).length;
    std::vector<std::vector<ChainNumber>> chains;
    forEachChain(n, length, [&](const std::vector<int32_t>& chain) {
        if (std::find(chain.begin(), chain.end(), m) != chain.end())
            chains.emplace_back(chain.begin(), chain.end());
    });
    return chains;
}

TEST(ShortestChainList, ListsEveryChainThePlainEnumerationFindsInAscendingOrder)
{
    for (int32_t n = 2; n <= 40; ++n)
        for (int32_t m = 1; m < n; ++m) {
            SCOPED_TRACE(testing::Message() << "m = " << m << ", n = " << n);
            const auto list = listShortestChainsThrough(static_cast<ChainNumber>(m), static_cast<ChainNumber>(n),
                                                        std::numeric_limits<std::size_t>::max());
            ASSERT_TRUE(list);
            const auto plain = plainShortestThrough(m, n);
            EXPECT_EQ(list->length, calcExactLL(m, n).length);
            EXPECT_EQ(list->count, plain.size());
            EXPECT_EQ(elementsOf(list->chains), plain);
        }
}

TEST(ShortestChainList, AgreesWithTheTableSearchWhereBothReach)
{
    for (const auto& [m, n] : {std::pair{1, 127}, std::pair{3, 17}, std::pair{17, 31}, std::pair{5, 191},
                               std::pair{100, 248}, std::pair{1, 248}}) {
        SCOPED_TRACE(testing::Message() << "m = " << m << ", n = " << n);
        const auto list = listShortestChainsThrough(static_cast<ChainNumber>(m), static_cast<ChainNumber>(n), 200);
        ASSERT_TRUE(list);
        EXPECT_EQ(list->count, countShortestChains(m, n));
        const std::vector<ExactChain> first = listShortestChains(m, n, 200);
        ASSERT_EQ(list->chains.size(), first.size());
        for (std::size_t i = 0; i < first.size(); ++i)
            EXPECT_EQ(list->chains[i].elements,
                      std::vector<ChainNumber>(first[i].elements.begin(),
                                               first[i].elements.begin() + first[i].length + 1));
    }
}

TEST(ShortestChainList, TheShortestChainsOf12509)
{
    // 12509 is the first number with no shortest star chain; it has 28 shortest chains.
    const auto every = listShortestChainsThrough(1, 12509, 1000);
    ASSERT_TRUE(every);
    EXPECT_EQ(every->length, 17);
    EXPECT_EQ(every->count, 28u);
    ASSERT_EQ(every->chains.size(), 28u);
    EXPECT_TRUE(std::is_sorted(every->chains.begin(), every->chains.end(),
                               [](const LongChain& a, const LongChain& b) { return a.elements < b.elements; }));
    EXPECT_EQ(std::adjacent_find(every->chains.begin(), every->chains.end(),
                                 [](const LongChain& a, const LongChain& b) { return a.elements == b.elements; }),
              every->chains.end());
}

TEST(ShortestChainList, TheCapKeepsTheFirstChainsAndTheWholeCount)
{
    const auto every = listShortestChainsThrough(3, 1000, std::numeric_limits<std::size_t>::max());
    ASSERT_TRUE(every);
    ASSERT_GT(every->count, 2u);
    EXPECT_EQ(every->count, countShortestChainsThrough(3, 1000));
    ASSERT_EQ(every->chains.size(), every->count);
    for (const std::size_t cap : {std::size_t{0}, std::size_t{1}, std::size_t{2}, every->chains.size() - 1}) {
        const auto first = listShortestChainsThrough(3, 1000, cap);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->count, every->count) << cap;
        EXPECT_EQ(elementsOf(first->chains),
                  elementsOf(std::vector<LongChain>(every->chains.begin(),
                                                    every->chains.begin() + static_cast<std::ptrdiff_t>(cap))))
            << cap;
    }
}

TEST(ShortestChainList, RefusesWhatIsNoPairAndStops)
{
    EXPECT_FALSE(listShortestChainsThrough(0, 10, 5));
    EXPECT_FALSE(listShortestChainsThrough(10, 10, 5));
    EXPECT_FALSE(listShortestChainsThrough(11, 10, 5));
    EXPECT_FALSE(listShortestChainsThrough(1, LongChainLimit + 1, 5));
    std::stop_source stop;
    stop.request_stop();
    // 65131 takes seconds; a requested stop ends it at once.
    EXPECT_FALSE(listShortestChainsThrough(1, 65131, 5, stop.get_token()));
}

} // namespace
