// Every pair m < n <= 248 of the stored tables against the long-chain engine, its chain counts
// included; built optimised and without the sanitizers (tests/build/EveryPairOptimised.cmake),
// where it takes minutes instead of most of an hour.
#include <gtest/gtest.h>

#include "LongChainChecks.h"

namespace {

TEST(EveryPair, ChainsThroughOneNumberAgreeWithTheStoredTables)
{
    const auto lengths = storedPairLengths(PAIR_LENGTHS_FILE);
    const auto counts = storedCounts(CHAIN_COUNTS_FILE);
    ASSERT_EQ(lengths.size(), 249u) << PAIR_LENGTHS_FILE;
    ASSERT_EQ(counts.size(), 249u) << CHAIN_COUNTS_FILE;
    for (ChainNumber n = 2; n <= 248; ++n)
        EXPECT_TRUE(columnAgrees(n, lengths[n], &counts[n]));
}

} // namespace
