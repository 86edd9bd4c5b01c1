#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "calc/ChainSteps.h"

// Found by the test's printer beside the type.
inline void PrintTo(const ChainStep& step, std::ostream* out)
{
    *out << '{' << step.left << ',' << step.right << '}';
}

namespace {

TEST(ChainStepsTest, EachElementNamesItsSummands)
{
    constexpr ChainStep None{};
    struct Case {
        const char* name;
        std::vector<int32_t> chain;
        std::vector<ChainStep> steps;
    };
    const Case cases[] = {
        {"one element", {1}, {None}},
        {"doublings", {1, 2, 4, 8}, {None, {0, 0}, {1, 1}, {2, 2}}},
        {"sums and doublings", {1, 2, 3, 6, 12, 15}, {None, {0, 0}, {0, 1}, {2, 2}, {3, 3}, {2, 4}}},
        // 4 = 3 + 1 = 2 + 2 and 5 = 4 + 1 = 3 + 2: the latest larger summand wins.
        {"two ways", {1, 2, 3, 4, 5}, {None, {0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {"no sum", {1, 2, 7}, {None, {0, 0}, None}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chainSteps(c.chain), c.steps);
    }
}

} // namespace
