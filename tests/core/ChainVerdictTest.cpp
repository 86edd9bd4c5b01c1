// The line below a shown chain: what the exhaustive search's answer says about it.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "calc/ChainVerdict.h"

namespace {

ExactChain chainOf(std::initializer_list<int32_t> elements)
{
    ExactChain chain;
    chain.length = static_cast<int32_t>(elements.size()) - 1;
    std::copy(elements.begin(), elements.end(), chain.elements.begin());
    return chain;
}

TEST(ChainVerdictTest, TheTextSaysHowTheShownLengthStandsToTheSearchsAnswer)
{
    struct Case {
        const char* name;
        int32_t m, n, shownLength;
        ExactChain exact;
        std::string text;
    };
    const Case cases[] = {
        {"equal", 3, 6, 3, chainOf({1, 2, 3, 6}), "shortest possible (exhaustive search)"},
        {"shown is longer", 3, 6, 4, chainOf({1, 2, 3, 6}), "not the shortest: LL(3, 6) = 3, for example (1,2,3,6)"},
        {"search is longer", 5, 7, 3, chainOf({1, 2, 4, 5, 7}),
         "internal error: the exhaustive search gives LL(5, 7) = 4, longer than the chain shown"},
        {"no answer", 3, 6, 3, ExactChain{}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(verdictText(c.m, c.n, c.shownLength, c.exact), c.text);
    }
}

} // namespace
