// The factor method's chains that start the single-number search: valid, and as short as the
// split into factors allows.
#include <gtest/gtest.h>

#include <algorithm>

#include "calc/FactorChain.h"

namespace {

::testing::AssertionResult isChainFor(const LongChain& chain, ChainNumber n)
{
    const auto& a = chain.elements;
    if (a.empty() || a.front() != 1 || a.back() != n)
        return ::testing::AssertionFailure() << "does not run from 1 to " << n;
    for (std::size_t i = 1; i < a.size(); ++i) {
        if (a[i] <= a[i - 1])
            return ::testing::AssertionFailure() << "not ascending at " << i;
        bool sum = false;
        for (std::size_t j = 0; j < i && !sum; ++j)
            sum = std::binary_search(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(i), a[i] - a[j]);
        if (!sum)
            return ::testing::AssertionFailure() << a[i] << " is no sum";
    }
    return ::testing::AssertionSuccess();
}

TEST(FactorChain, ChainsOfTheirLength)
{
    struct Case {
        ChainNumber n;
        int length;
    };
    // 2^16 - 1 = 255 * 257: 10 + 9 steps (binary 30); 2^20 - 1 = 1023 * 1025: 13 + 11
    // (binary 38), both L; a prime: the binary chain; a small number: its shortest chain.
    for (const Case c : {Case{65535, 19}, Case{1048575, 24}, Case{65537, 17}, Case{127, 10}}) {
        const LongChain chain = factorChain(c.n);
        EXPECT_TRUE(isChainFor(chain, c.n)) << c.n;
        EXPECT_EQ(chain.length(), c.length) << c.n;
    }
}

} // namespace
