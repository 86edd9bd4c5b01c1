// The chain counts and lists against published values and against a plain enumeration.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <stop_token>
#include <thread>
#include <vector>

#include "PlainChainEnumeration.h"
#include "PlainChainSearch.h"
#include "calc/ChainCheck.h"
#include "calc/ShortestChains.h"

namespace {

constexpr std::size_t All = std::numeric_limits<std::size_t>::max();

// Reads one value per line from a published file; empty when the file is missing.
template <typename T>
std::vector<T> published(const char* path)
{
    std::ifstream file(path);
    std::vector<T> values;
    for (T value; file >> value;)
        values.push_back(value);
    return values;
}

std::vector<int32_t> elementsOf(const ExactChain& chain)
{
    return {chain.elements.begin(), chain.elements.begin() + chain.length + 1};
}

std::vector<std::vector<int32_t>> elementsOf(const std::vector<ExactChain>& chains)
{
    std::vector<std::vector<int32_t>> all;
    for (const ExactChain& chain : chains)
        all.push_back(elementsOf(chain));
    return all;
}

TEST(ShortestChains, ShortestChainCountsArePublishedValues)
{
    // OEIS A079300 from n = 1; n = 1 is the chain (1) alone, which is no pair.
    const auto a079300 = published<std::uint64_t>(A079300_FILE);
    ASSERT_EQ(a079300.size(), 75u) << A079300_FILE;
    EXPECT_EQ(a079300[0], 1u);
    std::atomic<int32_t> columns{0};
    const auto table = calcChainCountTable(75, {}, columns, 2);
    ASSERT_TRUE(table);
    for (int32_t n = 2; n <= 75; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(table->count(1, n), a079300[static_cast<std::size_t>(n - 1)]);
        EXPECT_EQ(countShortestChains(1, n), a079300[static_cast<std::size_t>(n - 1)]);
    }
}

TEST(ShortestChains, KnownCounts)
{
    struct Case {
        int32_t m, n;
        std::uint64_t count;
    };
    // The record values of A079300 (OEIS A118386, A118387), and the chains of 31 through 17.
    for (const Case c : {Case{1, 127, 2661}, Case{1, 142, 3903}, Case{1, 191, 9787}, Case{17, 31, 5},
                         Case{1, 7, 5}, Case{1, 31, 77}}) {
        SCOPED_TRACE(testing::Message() << c.m << ", " << c.n);
        EXPECT_EQ(countShortestChains(c.m, c.n), c.count);
    }
}

// The plain enumeration's chains for every m < n at once: every chain of length LL(m, n) for
// n that holds m, with LL from the plain search (pruned by the published L).
std::map<int32_t, std::vector<std::vector<int32_t>>> plainShortestChains(int32_t n, const ShortestLengths& shortest)
{
    std::map<int32_t, int32_t> length;   // LL(m, n) by m
    std::map<int32_t, std::vector<int32_t>> byLength;
    for (int32_t m = 1; m < n; ++m) {
        length[m] = plainLL(m, n, &shortest);
        byLength[length[m]].push_back(m);
    }
    std::map<int32_t, std::vector<std::vector<int32_t>>> chains;
    for (const auto& [r, ms] : byLength)
        forEachChain(n, r, [&chains, &ms = ms](const std::vector<int32_t>& chain) {
            for (const int32_t m : ms)
                if (std::binary_search(chain.begin(), chain.end(), m))
                    chains[m].push_back(chain);
        });
    return chains;
}

TEST(ShortestChains, AgreeWithThePlainEnumerationUpTo64)
{
    const auto shortest = published<int32_t>(A003313_FILE);
    ASSERT_EQ(shortest.size(), 100u) << A003313_FILE;
    ShortestLengths lengths{0};
    lengths.insert(lengths.end(), shortest.begin(), shortest.end());
    std::atomic<int32_t> columns{0};
    const auto table = calcChainCountTable(64, {}, columns, 2);
    ASSERT_TRUE(table);
    for (int32_t n = 2; n <= 64; ++n) {
        auto plain = plainShortestChains(n, lengths);
        for (int32_t m = 1; m < n; ++m) {
            SCOPED_TRACE(testing::Message() << "K(" << m << ", " << n << ")");
            const auto& expected = plain[m];
            ASSERT_FALSE(expected.empty());
            ASSERT_EQ(table->count(m, n), expected.size());
            ASSERT_EQ(table->length(m, n), static_cast<int32_t>(expected[0].size()) - 1);
            ASSERT_EQ(countShortestChains(m, n), expected.size());
            // Same chains in the same ascending order, so none twice.
            ASSERT_EQ(elementsOf(listShortestChains(m, n, All)), expected);
        }
    }
}

// A column counts every m in one search per length, the window one pair in a search of its
// own; the two prune by different wanted numbers, so they check each other where no plain
// enumeration reaches. The columns hold many pairs whose shortest chains through m are two or
// three steps longer than those for n.
TEST(ShortestChains, ColumnsAgreeWithTheirPairsCountedAlone)
{
    constexpr int32_t size = 184;
    std::atomic<int32_t> columns{0};
    const auto table = calcChainCountTable(size, {}, columns, 2);
    ASSERT_TRUE(table);
    for (const int32_t n : {160, 176, 184}) {
        for (int32_t m = 1; m < n; ++m) {
            SCOPED_TRACE(testing::Message() << "K(" << m << ", " << n << ")");
            ASSERT_EQ(table->count(m, n), countShortestChains(m, n, table->length(m, n)));
        }
    }
}

// The stored counts were made by the plain enumeration of the tests alone
// (tests/tools/MakeCountTable.cpp), so the counts above the published ones rest on more than
// the engine agreeing with itself.
TEST(ShortestChains, CountsAreTheStoredPlainEnumeration)
{
    std::ifstream file(CHAIN_COUNTS_FILE);
    std::vector<std::vector<std::uint64_t>> stored(1);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::uint64_t n = 0;
        fields >> n;
        ASSERT_EQ(n, stored.size()) << CHAIN_COUNTS_FILE;
        std::vector<std::uint64_t> column{0};
        for (std::uint64_t count; fields >> count;)
            column.push_back(count);
        ASSERT_EQ(column.size(), n) << "column " << n;
        stored.push_back(column);
    }
    const auto size = static_cast<int32_t>(stored.size()) - 1;
    ASSERT_GE(size, 190) << CHAIN_COUNTS_FILE;
    std::atomic<int32_t> columns{0};
    const auto table = calcChainCountTable(size, {}, columns, 2);
    ASSERT_TRUE(table);
    for (int32_t n = 2; n <= size; ++n)
        for (int32_t m = 1; m < n; ++m)
            ASSERT_EQ(table->count(m, n), stored[static_cast<std::size_t>(n)][static_cast<std::size_t>(m)])
                << "K(" << m << ", " << n << ")";
}

TEST(ShortestChains, AStopEndsTheCountAndTheList)
{
    std::stop_source source;
    source.request_stop();
    const int32_t length = calcExactLL(1, 191).length;
    const std::uint64_t whole = countShortestChains(1, 191, length);
    EXPECT_LT(countShortestChains(1, 191, length, source.get_token()), whole);
    EXPECT_LT(listShortestChains(1, 191, All, source.get_token()).size(), whole);
    EXPECT_EQ(listShortestChains(1, 191, All).size(), whole);
}

TEST(ShortestChains, ListedChainsAreValidDistinctAndAscending)
{
    for (const auto& [m, n] : {std::pair{1, 127}, std::pair{17, 31}, std::pair{71, 215}, std::pair{100, 200},
                               std::pair{239, 245}}) {
        SCOPED_TRACE(testing::Message() << m << ", " << n);
        const std::vector<ExactChain> chains = listShortestChains(m, n, All);
        ASSERT_EQ(chains.size(), countShortestChains(m, n));
        const int32_t length = calcExactLL(m, n).length;
        for (std::size_t i = 0; i < chains.size(); ++i) {
            ASSERT_EQ(chains[i].length, length) << i;
            ASSERT_TRUE(isAdditionChain(chains[i].elements.data(), length, m, n)) << chainText(chains[i].elements.data(), length);
            if (i > 0)
                ASSERT_LT(elementsOf(chains[i - 1]), elementsOf(chains[i])) << i;
        }
    }
}

TEST(ShortestChains, ALimitListsTheFirstChains)
{
    const auto all = elementsOf(listShortestChains(1, 127, All));
    ASSERT_EQ(all.size(), 2661u);
    for (const std::size_t limit : {std::size_t{1}, std::size_t{10}, std::size_t{2660}, std::size_t{2661}, std::size_t{5000}}) {
        const auto first = elementsOf(listShortestChains(1, 127, limit));
        ASSERT_EQ(first.size(), std::min(limit, all.size()));
        EXPECT_TRUE(std::equal(first.begin(), first.end(), all.begin())) << limit;
    }
    EXPECT_TRUE(listShortestChains(1, 127, 0).empty());
}

TEST(ShortestChains, PairsOutsideTheRangeHaveNoChains)
{
    for (const auto& [m, n] : {std::pair{0, 5}, std::pair{5, 5}, std::pair{6, 5}, std::pair{1, 249}, std::pair{-3, 7}}) {
        EXPECT_EQ(countShortestChains(m, n), 0u) << m << ", " << n;
        EXPECT_EQ(countShortestChains(m, n, 3), 0u) << m << ", " << n << " with a length given";
        EXPECT_TRUE(listShortestChains(m, n, All).empty()) << m << ", " << n;
    }
    EXPECT_EQ(countShortestChains(1, 2), 1u);
    EXPECT_EQ(elementsOf(listShortestChains(1, 2, All)), (std::vector<std::vector<int32_t>>{{1, 2}}));
}

TEST(ShortestChains, ThreadsGiveTheSameCountsAsOne)
{
    constexpr int32_t size = 120;
    std::atomic<int32_t> columns{0};
    const auto one = calcChainCountTable(size, {}, columns, 1);
    ASSERT_TRUE(one);
    EXPECT_EQ(columns.load(), size);
    const auto many = calcChainCountTable(size, {}, columns, 4);
    ASSERT_TRUE(many);
    EXPECT_EQ(columns.load(), size);
    for (int32_t n = 2; n <= size; ++n)
        for (int32_t m = 1; m < n; ++m) {
            ASSERT_EQ(one->count(m, n), many->count(m, n)) << m << ", " << n;
            ASSERT_EQ(one->length(m, n), many->length(m, n)) << m << ", " << n;
            ASSERT_GE(one->count(m, n), 1u) << m << ", " << n;
        }
}

TEST(ShortestChains, StopEndsTheTableRunWithoutAResult)
{
    std::atomic<int32_t> columns{0};
    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_FALSE(calcChainCountTable(ExactNumberLimit, stopped.get_token(), columns, 2));
    EXPECT_EQ(columns.load(), 0);

    // Stop while the counts run: once the first column is in, well before the last.
    std::stop_source source;
    std::optional<ChainCountTable> result;
    {
        std::jthread run([&] { result = calcChainCountTable(ExactNumberLimit, source.get_token(), columns, 2); });
        while (columns.load() == 0)
            std::this_thread::yield();
        source.request_stop();
    }
    EXPECT_FALSE(result);
    EXPECT_LT(columns.load(), ExactNumberLimit);
}

} // namespace
