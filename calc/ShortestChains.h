#pragma once
// Every shortest chain through m that ends in n: how many there are, K(m, n), and which.
// A chain is a sequence 1 = a0 < a1 < ... < ar = n in which each element after the first
// is the sum of two earlier ones (the two may be equal); chains are told apart by their
// numbers alone, so (1,2,3,4,7) counts once although 4 = 2 + 2 = 3 + 1. K(m, n) counts the
// chains of length LL(m, n) that contain m; K(1, n) is the number of shortest chains for n.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include "calc/ExactChains.h"

// K(m, n) for 1 <= m < n <= ExactNumberLimit; 0 outside that range.
std::uint64_t countShortestChains(int32_t m, int32_t n);

// The same for a caller that has LL(m, n) already: length = calcExactLL(m, n).length. Spares
// the search for the length. Once `stop` is requested the search ends early and the count is
// incomplete: a caller that stops it discards it.
std::uint64_t countShortestChains(int32_t m, int32_t n, int32_t length, std::stop_token stop = {});

// The first `limit` of the K(m, n) chains in ascending lexicographic order, each of length
// LL(m, n); empty outside the range of countShortestChains. Once `stop` is requested the
// search ends early with the chains found so far.
std::vector<ExactChain> listShortestChains(int32_t m, int32_t n, std::size_t limit, std::stop_token stop = {});

// K(m, n) and LL(m, n) for every pair 1 <= m < n <= size.
class ChainCountTable {
public:
    explicit ChainCountTable(int32_t size);

    int32_t size() const { return size_; }
    // 1 <= m < n <= size.
    std::uint64_t count(int32_t m, int32_t n) const { return counts_[pairIndex(m, n)]; }
    int32_t length(int32_t m, int32_t n) const { return lengths_[pairIndex(m, n)]; }

    std::uint64_t& count(int32_t m, int32_t n) { return counts_[pairIndex(m, n)]; }
    int32_t& length(int32_t m, int32_t n) { return lengths_[pairIndex(m, n)]; }

private:
    // The pairs lie where the exact table keeps them.
    static std::size_t pairIndex(int32_t m, int32_t n) { return ExactTable::pairIndex(m, n); }
    int32_t size_;
    std::vector<std::uint64_t> counts_;
    std::vector<int32_t> lengths_;
};

// The whole table for 1 <= size <= ExactNumberLimit (clamped into that range), spread over
// `threads` threads (0: one per core). The lengths come first from calcExactTable, then the
// counts column by column; columnsDone counts the columns n whose counts are finished, up
// to size. Returns nothing when `stop` was requested before the end.
std::optional<ChainCountTable> calcChainCountTable(int32_t size, std::stop_token stop,
                                                   std::atomic<int32_t>& columnsDone, unsigned threads = 0);
