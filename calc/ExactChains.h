#pragma once
// Exact L(n) and LL(m, n) by exhaustive search, each with a chain that shows it.
// Independent of the chain tables: it never reads them, so it can check them.
#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include "tables/ChainTables.h"

// The search covers the numbers the tables may hold; it reads nothing else of them.
constexpr int32_t ExactNumberLimit = TableLimit;

// L(n) <= 11 below 255, and a chain through m for n never needs more than the two
// shortest chains for m and n merged, so no length the search meets exceeds 22.
constexpr int32_t ExactLengthLimit = 22;

// An addition chain 1 = elements[0] < ... < elements[length].
struct ExactChain {
    int32_t length = -1;   // -1: no chain
    std::array<int32_t, ExactLengthLimit + 1> elements{};
};

// A shortest chain for n, 1 <= n <= ExactNumberLimit: its length is L(n).
ExactChain calcExactL(int32_t n);

// A shortest chain through m that ends in n, 1 <= m < n <= ExactNumberLimit: its length
// is LL(m, n). Outside that range the result has length -1.
ExactChain calcExactLL(int32_t m, int32_t n);

// L(n) and LL(m, n) for every pair 1 <= m < n <= size, each with its chain.
class ExactTable {
public:
    explicit ExactTable(int32_t size);

    int32_t size() const { return size_; }
    // 1 <= n <= size.
    const ExactChain& shortest(int32_t n) const { return shortest_[static_cast<std::size_t>(n)]; }
    // 1 <= m < n <= size.
    const ExactChain& through(int32_t m, int32_t n) const { return pairs_[pairIndex(m, n)]; }

    ExactChain& shortest(int32_t n) { return shortest_[static_cast<std::size_t>(n)]; }
    ExactChain& through(int32_t m, int32_t n) { return pairs_[pairIndex(m, n)]; }

    // Where the pair m < n is kept: column by column, n = 2, 3, ...; m = 1..n-1.
    static std::size_t pairIndex(int32_t m, int32_t n)
    {
        return static_cast<std::size_t>((n - 1) * (n - 2) / 2 + (m - 1));
    }
    // How many pairs m < n <= size there are.
    static std::size_t pairCount(int32_t size) { return pairIndex(1, size + 1); }

private:
    int32_t size_;
    std::vector<ExactChain> shortest_;   // [n], index 0 unused
    std::vector<ExactChain> pairs_;      // column by column: n = 2, 3, ...; m = 1..n-1
};

// The whole table for 1 <= size <= ExactNumberLimit (clamped into that range), spread
// over `threads` threads (0: one per core). First every L(n) is found, then the pairs
// column by column; columnsDone counts the columns n finished, up to size. Returns
// nothing when `stop` was requested before the end.
std::optional<ExactTable> calcExactTable(int32_t size, std::stop_token stop, std::atomic<int32_t>& columnsDone,
                                         unsigned threads = 0);
