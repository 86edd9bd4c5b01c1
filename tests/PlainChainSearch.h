#pragma once
// A plain search for LL(m, n), kept simple enough to be plainly right: the yardstick of the
// exact search in its tests and its benchmark.
#include <bitset>
#include <cstdint>
#include <vector>

// L(x) for 1 <= x <= n, when known: every prefix a0..ak is a chain for ak, so k >= L(ak).
using ShortestLengths = std::vector<int32_t>;

// Is there an ascending addition chain of length r through m that ends in n and begins
// with `chain`? Tries every distinct sum of two elements as the next one, cutting only
// where n can no longer be reached (each step at most doubles), m can no longer come, or
// an element comes before L of it allows.
inline bool continuesTo(std::vector<int32_t>& chain, int32_t m, int32_t n, int32_t r, bool hasM,
                        const ShortestLengths* shortest)
{
    const int32_t top = chain.back();
    const auto k = static_cast<int32_t>(chain.size()) - 1;
    if (top == n || k == r)
        return top == n && k == r && hasM;
    if (!hasM && m < top)
        return false;
    if ((int64_t{top} << (r - k)) < n)
        return false;
    if (shortest && k < (*shortest)[static_cast<std::size_t>(top)])
        return false;
    std::bitset<256> tried;   // n <= 248
    for (std::size_t i = 0; i < chain.size(); ++i)
        for (std::size_t j = i; j < chain.size(); ++j) {
            const int32_t sum = chain[i] + chain[j];
            if (sum <= top || sum > n || tried[static_cast<std::size_t>(sum)])
                continue;
            tried.set(static_cast<std::size_t>(sum));
            chain.push_back(sum);
            const bool found = continuesTo(chain, m, n, r, hasM || sum == m, shortest);
            chain.pop_back();
            if (found)
                return true;
        }
    return false;
}

// LL(m, n) by iterative deepening: the first length that has a chain, from L(n) on when
// the lengths are known.
inline int32_t plainLL(int32_t m, int32_t n, const ShortestLengths* shortest = nullptr)
{
    for (int32_t r = shortest ? (*shortest)[static_cast<std::size_t>(n)] : 0;; ++r) {
        std::vector<int32_t> chain{1};
        if (continuesTo(chain, m, n, r, m == 1, shortest))
            return r;
    }
}
