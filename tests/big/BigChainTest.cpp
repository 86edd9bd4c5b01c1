// The plain parts of chains for big numbers: refusals, the check, elements and cost.
#include <gtest/gtest.h>

#include "calc/big/BigChain.h"

namespace {

mpz_class power2(unsigned k)
{
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 2, k);
    return p;
}

TEST(BigChainRefusal, SaysWhatIsWrongInPlainEnglish)
{
    struct Case {
        mpz_class n;
        std::string refusal;
    };
    const Case cases[] = {
        {0, "n must be at least 1."},
        {-7, "n must be at least 1."},
        {1, ""},
        {power2(65535), ""},
        {power2(65536) - 1, ""},
        {power2(65536), "n has 65537 bits; the limit is 65536."},
        {power2(69999), "n has 70000 bits; the limit is 65536."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bigChainRefusal(c.n), c.refusal) << mpz_sizeinbase(c.n.get_mpz_t(), 2) << " bits";
}

BigChain chainOf(std::vector<BigStep> steps) { return BigChain{std::move(steps), "by hand"}; }

TEST(BigChainFault, FindsTheFirstWrongStep)
{
    struct Case {
        std::vector<BigStep> steps;
        mpz_class n;
        std::string fault;
    };
    // 1 2 3 6 12 15: a chain for 15.
    const std::vector<BigStep> fifteen{{0, 0}, {1, 0}, {2, 2}, {3, 3}, {4, 2}};
    const Case cases[] = {
        {fifteen, 15, ""},
        {{}, 1, ""},
        {fifteen, 16, "the chain ends in 15, not in 16."},
        {{}, 5, "the chain ends in 1, not in 5."},
        {{{0, 0}, {2, 1}}, 3, "step 2 names element 2, which does not come before it."},
        {{{0, 0}, {1, 0}, {2, 9}}, 6, "step 3 names element 9, which does not come before it."},
        {{{0, 0}, {0, 1}}, 3, "step 2 names element 1 second, after element 0; the later element comes first."},
        // 1 2 3 4 3: the fourth element repeats the second's sum.
        {{{0, 0}, {1, 0}, {1, 1}, {1, 0}}, 3, "step 4 makes 3, which is not larger than element 3."},
        {{{0, 0}, {1, 1}, {1, 0}}, 3, "step 3 makes 3, which is not larger than element 2."},
        {{{0, 0}, {1, 0}, {1, 0}}, 3, "step 3 makes 3, which is not larger than element 2."},
        {{{0, 0}, {1, 1}, {2, 2}}, power2(200), "the chain ends in 8, not in a number of 201 bits."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bigChainFault(chainOf(c.steps), c.n), c.fault) << c.n;
}

TEST(BigChainFault, ChecksAChainOfThousandsOfStepsToTheLastBit)
{
    // 2^4000 + 1 by 4,000 doublings and one addition; changing the last bit breaks it.
    std::vector<BigStep> steps;
    for (std::uint32_t k = 0; k < 4000; ++k)
        steps.push_back({k, k});
    steps.push_back({4000, 0});
    EXPECT_EQ(bigChainFault(chainOf(steps), power2(4000) + 1), "");
    EXPECT_EQ(bigChainFault(chainOf(steps), power2(4000) + 3),
              "the chain ends in another number of 4001 bits than n.");
}

TEST(BigChainElementsAndCost, FollowTheSteps)
{
    BigChain chain = chainOf({{0, 0}, {1, 0}, {2, 2}, {3, 3}, {4, 2}});
    std::vector<mpz_class> expected{1, 2, 3, 6, 12, 15};
    EXPECT_EQ(bigChainElements(chain), expected);
    BigChainCost cost = bigChainCost(chain);
    EXPECT_EQ(cost.doublings, 3u);
    EXPECT_EQ(cost.additions, 2u);
    EXPECT_EQ(cost.weighted(0.8), 0.8 * 3 + 2);
}

} // namespace
