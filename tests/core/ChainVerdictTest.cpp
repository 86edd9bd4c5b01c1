// The verdict line with the count of shortest chains, and the heading of their list.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "calc/ChainListText.h"
#include "calc/ChainVerdict.h"

namespace {

ExactChain chainOf(std::initializer_list<int32_t> elements)
{
    ExactChain chain;
    chain.length = static_cast<int32_t>(elements.size()) - 1;
    std::copy(elements.begin(), elements.end(), chain.elements.begin());
    return chain;
}

TEST(ChainVerdict, Texts)
{
    struct Case {
        int32_t shownLength;
        ExactChain exact;
        std::optional<std::uint64_t> count;
        std::string text;
        std::string before;   // the part before the count
    };
    const ExactChain three = chainOf({1, 2, 3, 6});
    const Case cases[] = {
        {3, three, 1, "shortest possible (exhaustive search), one of 1", "shortest possible (exhaustive search), one of "},
        {3, three, 2661, "shortest possible (exhaustive search), one of 2661", "shortest possible (exhaustive search), one of "},
        {3, three, std::nullopt, "shortest possible (exhaustive search)", "shortest possible (exhaustive search)"},
        {4, three, 1, "not the shortest: LL(3, 6) = 3, for example (1,2,3,6); 1 shortest chain",
         "not the shortest: LL(3, 6) = 3, for example (1,2,3,6); "},
        {4, three, 12, "not the shortest: LL(3, 6) = 3, for example (1,2,3,6); 12 shortest chains",
         "not the shortest: LL(3, 6) = 3, for example (1,2,3,6); "},
        {4, three, std::nullopt, "not the shortest: LL(3, 6) = 3, for example (1,2,3,6)",
         "not the shortest: LL(3, 6) = 3, for example (1,2,3,6)"},
        // A count of a search that is wrong means nothing.
        {2, three, 7, "internal error: the exhaustive search gives LL(3, 6) = 3, longer than the chain shown",
         "internal error: the exhaustive search gives LL(3, 6) = 3, longer than the chain shown"},
        {3, ExactChain{}, 7, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(verdictText(3, 6, c.shownLength, c.exact, c.count), c.text);
        const VerdictLine line = verdictLine(3, 6, c.shownLength, c.exact, c.count);
        EXPECT_EQ(line.before, c.before);
        EXPECT_EQ(line.text(), c.text);
    }
}

TEST(ChainListText, HeadingAndLines)
{
    EXPECT_EQ(chainListHeading(1, 7, 5, 5), "5 shortest chains through 1 to 7");
    EXPECT_EQ(chainListHeading(3, 6, 1, 1), "1 shortest chain through 3 to 6");
    EXPECT_EQ(chainListHeading(1, 200, 150000, ChainListLimit),
              "150000 shortest chains through 1 to 200; the first 100000 are listed");
    EXPECT_EQ(chainListText(1, 4, 2, {chainOf({1, 2, 3, 4}), chainOf({1, 2, 4})}),
              "2 shortest chains through 1 to 4\n(1,2,3,4)\n(1,2,4)");
}

} // namespace
