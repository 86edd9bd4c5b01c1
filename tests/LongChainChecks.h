#pragma once
// What the tests of the long-chain engine check it with: a witness checker, the stored tables
// of the plain search and the plain enumeration, and one column of those tables against the
// engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calc/LongChains.h"

// An addition chain that starts with 1, ascends, holds `through` and ends in n with `length`
// steps; star when asked: each step adds the element before it.
inline ::testing::AssertionResult validChain(const LongChain& chain, ChainNumber n, int length,
                                             const std::vector<ChainNumber>& through = {}, bool star = false)
{
    const auto& a = chain.elements;
    if (a.empty() || a.front() != 1 || a.back() != n || chain.length() != length)
        return ::testing::AssertionFailure() << "not a chain of length " << length << " from 1 to " << n;
    for (std::size_t i = 1; i < a.size(); ++i) {
        if (a[i] <= a[i - 1])
            return ::testing::AssertionFailure() << "not ascending at " << i;
        bool sum = false;
        for (std::size_t j = star ? i - 1 : 0; j < i && !sum; ++j)
            sum = std::binary_search(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(i), a[i] - a[j]);
        if (!sum)
            return ::testing::AssertionFailure() << a[i] << " is no " << (star ? "star step" : "sum");
    }
    for (const ChainNumber m : through)
        if (!std::binary_search(a.begin(), a.end(), m))
            return ::testing::AssertionFailure() << m << " is missing";
    return ::testing::AssertionSuccess();
}

// The stored table of the plain search (tests/tools/MakePairTable.cpp): LL(m, n) for
// 1 <= m < n <= 248, [n][m], [n][0] = L(n).
inline std::vector<std::vector<int>> storedPairLengths(const char* path)
{
    std::ifstream file(path);
    std::vector<std::vector<int>> lengths(1);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        int n = 0, length = -1;
        std::string extra;
        fields >> n >> length >> extra;
        std::vector<int> column{length};
        for (const char digit : extra)
            column.push_back(length + (digit - '0'));
        lengths.push_back(column);
    }
    return lengths;
}

// The stored table of the plain enumeration (tests/tools/MakeCountTable.cpp): K(m, n), [n][m].
inline std::vector<std::vector<std::uint64_t>> storedCounts(const char* path)
{
    std::ifstream file(path);
    std::vector<std::vector<std::uint64_t>> counts(1);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::uint64_t n = 0;
        fields >> n;
        std::vector<std::uint64_t> column{0};
        for (std::uint64_t count; fields >> count;)
            column.push_back(count);
        counts.push_back(column);
    }
    return counts;
}

// Column n of the stored tables against the engine, m = 1..n-1: a shortest chain through m of
// the stored length LL(m, n), and, when `counts` is given, K(m, n).
inline ::testing::AssertionResult columnAgrees(ChainNumber n, const std::vector<int>& lengths,
                                               const std::vector<std::uint64_t>* counts)
{
    if (lengths.size() != n || (counts && counts->size() != n))
        return ::testing::AssertionFailure() << "column " << n << " of the stored tables is not whole";
    for (ChainNumber m = 1; m < n; ++m) {
        const std::vector<ChainNumber> through{m};
        const auto chain = shortestChainThrough(n, through);
        if (!chain)
            return ::testing::AssertionFailure() << "no chain through " << m << " for " << n;
        if (const auto valid = validChain(*chain, n, lengths[m], through); !valid)
            return ::testing::AssertionFailure() << "LL(" << m << ", " << n << "): " << valid.message();
        if (!counts)
            continue;
        const auto count = countShortestChainsThrough(m, n);
        if (count != (*counts)[m])
            return ::testing::AssertionFailure() << "K(" << m << ", " << n << ") is " << (count ? *count : 0)
                                                 << ", stored " << (*counts)[m];
    }
    return ::testing::AssertionSuccess();
}
