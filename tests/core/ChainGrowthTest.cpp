// The growth bound that cuts the long-chain search, against the true largest ends of every
// short continuation of every short chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "calc/ChainGrowth.h"

namespace {

constexpr int PrefixSteps = 5;
constexpr int MoreSteps = 4;

// best[m][f]: the largest element m steps above the prefix reached with f steps that are not
// doublings of the element before.
using Best = std::vector<std::vector<ChainNumber>>;

// Every element that can follow the chain: each sum of two of its elements above its last.
std::vector<ChainNumber> nextElements(const std::vector<ChainNumber>& chain)
{
    std::vector<ChainNumber> sums;
    for (std::size_t i = 0; i < chain.size(); ++i)
        for (std::size_t j = i; j < chain.size(); ++j)
            if (chain[i] + chain[j] > chain.back())
                sums.push_back(chain[i] + chain[j]);
    std::sort(sums.begin(), sums.end());
    sums.erase(std::unique(sums.begin(), sums.end()), sums.end());
    return sums;
}

void continueChain(std::vector<ChainNumber>& chain, int m, int f, Best& best)
{
    best[static_cast<std::size_t>(m)][static_cast<std::size_t>(f)] =
        std::max(best[static_cast<std::size_t>(m)][static_cast<std::size_t>(f)], chain.back());
    if (m == MoreSteps)
        return;
    const ChainNumber top = chain.back();
    for (const ChainNumber c : nextElements(chain)) {
        chain.push_back(c);
        continueChain(chain, m + 1, f + (c == 2 * top ? 0 : 1), best);
        chain.pop_back();
    }
}

// Every prefix of 0..PrefixSteps steps: the bound holds for each (m, f), and it is reached by
// some continuation of some prefix, so it is no looser than it has to be there.
void checkPrefixes(std::vector<ChainNumber>& chain, int& checked, std::vector<std::vector<bool>>& reached)
{
    {
        Best best(MoreSteps + 1, std::vector<ChainNumber>(MoreSteps + 1, 0));
        continueChain(chain, 0, 0, best);
        // Below the first element p = 0: a chain's first step can only double.
        const ChainNumber p = chain.size() >= 2 ? chain[chain.size() - 2] : 0;
        const ChainNumber c = chain.back();
        for (int m = 0; m <= MoreSteps; ++m)
            for (int f = 0; f <= m; ++f) {
                const ChainNumber most = best[static_cast<std::size_t>(m)][static_cast<std::size_t>(f)];
                const ChainNumber bound = growthBound(m, f, p, c);
                EXPECT_GE(bound, most) << "m = " << m << ", f = " << f << ", after " << p << ", " << c;
                if (bound == most)
                    reached[static_cast<std::size_t>(m)][static_cast<std::size_t>(f)] = true;
                ++checked;
            }
    }
    if (static_cast<int>(chain.size()) > PrefixSteps)
        return;
    for (const ChainNumber s : nextElements(chain)) {
        chain.push_back(s);
        checkPrefixes(chain, checked, reached);
        chain.pop_back();
    }
}

TEST(ChainGrowth, BoundsEveryContinuationAndIsReached)
{
    std::vector<ChainNumber> chain{1};
    int checked = 0;
    std::vector<std::vector<bool>> reached(MoreSteps + 1, std::vector<bool>(MoreSteps + 1, false));
    checkPrefixes(chain, checked, reached);
    EXPECT_GT(checked, 1000);
    for (int m = 0; m <= MoreSteps; ++m)
        for (int f = 0; f <= m; ++f)
            EXPECT_TRUE(reached[static_cast<std::size_t>(m)][static_cast<std::size_t>(f)]) << "m = " << m << ", f = " << f;
}

TEST(ChainGrowth, FewerNonDoublingStepsNeverReachLess)
{
    for (const auto& [p, c] : {std::pair<ChainNumber, ChainNumber>{1, 2}, {2, 3}, {5, 8}, {7, 12}, {1000, 1999}})
        for (int m = 1; m <= 40; ++m)
            for (int f = 1; f <= m; ++f)
                EXPECT_GE(growthBound(m, f - 1, p, c), growthBound(m, f, p, c)) << m << ' ' << f;
    EXPECT_EQ(growthBound(3, 4, 2, 3), 0u);
    EXPECT_EQ(growthBound(63, 0, 1, 2), ~ChainNumber{0}) << "held at the largest value, not wrapped";
}

} // namespace
