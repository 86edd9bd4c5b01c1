#pragma once
// Every addition chain of one length for one end, found by the plainest search there is:
// the yardstick of the chain counts and lists in their tests.
#include <bitset>
#include <cstdint>
#include <vector>

// Calls visit(chain) for every ascending addition chain 1 = a0 < ... < ar = n of length r,
// each once, in ascending lexicographic order. Tries every distinct sum of two elements as
// the next one and cuts only where n can no longer be reached because each step at most
// doubles. n <= 255.
template <typename Visit>
void forEachChain(int32_t n, int32_t r, Visit visit, std::vector<int32_t>& chain)
{
    const int32_t top = chain.back();
    const auto k = static_cast<int32_t>(chain.size()) - 1;
    if (top == n || k == r) {
        if (top == n && k == r)
            visit(chain);
        return;
    }
    if ((int64_t{top} << (r - k)) < n)
        return;
    std::bitset<512> sums;
    for (std::size_t i = 0; i < chain.size(); ++i)
        for (std::size_t j = i; j < chain.size(); ++j)
            sums.set(static_cast<std::size_t>(chain[i] + chain[j]));
    for (int32_t next = top + 1; next <= n; ++next)
        if (sums[static_cast<std::size_t>(next)]) {
            chain.push_back(next);
            forEachChain(n, r, visit, chain);
            chain.pop_back();
        }
}

template <typename Visit>
void forEachChain(int32_t n, int32_t r, Visit visit)
{
    std::vector<int32_t> chain{1};
    forEachChain(n, r, visit, chain);
}
