#pragma once
// L(x) for every x below a size, filled in while searches read it: the bound of the split
// search (calc/SplitSearch.h). Besides L(x) itself it keeps, for each length, the set of
// numbers that have it, so that the numbers of a range with L at most some value can be
// listed without looking at the others; and a shortest chain for each, kept as the chain of a
// smaller number (its base) plus the elements above that base, so that a search that needs a
// shortest chain of x holding some numbers may take the kept one. Entries are settled once,
// from any thread.
#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "calc/LongChainSearch.h"

class ShortestLengthTable {
public:
    // Lengths up to this many are kept by sets; below 2^22 none is longer than 2 * 22.
    static constexpr int LevelCount = 48;

    explicit ShortestLengthTable(ChainNumber size);

    ChainNumber size() const { return size_; }
    const ShortestBound& bound() const { return bound_; }

    // L(x) = length, for x < size, settled once.
    void settle(ChainNumber x, int length);

    // The same with its chain: the kept chain of `base` (< x, settled with a chain before)
    // and `above`, the elements above base in ascending order, x last. Base 0: `above` is the
    // whole chain from 1. The chain is kept while the store has room.
    void settle(ChainNumber x, int length, ChainNumber base, std::span<const ChainNumber> above);

    // Whether a chain is kept for x, and whether it holds y.
    bool hasChain(ChainNumber x) const { return x < size_ && where_[x].load(std::memory_order_acquire) != 0; }
    bool chainHolds(ChainNumber x, ChainNumber y) const;

    // The kept chain of x, ascending (hasChain(x) must hold).
    LongChain chainOf(ChainNumber x) const;

    // Every x in [from, to] with x < settledBelow() and L(x) = level, largest first, while
    // f(x) returns false; true when f did.
    template <typename F>
    bool anyAtLevel(int level, ChainNumber from, ChainNumber to, F f) const
    {
        const auto& bits = levels_[static_cast<std::size_t>(level)];
        if (to >= size_)
            to = size_ - 1;
        if (from > to)
            return false;
        for (ChainNumber word = to >> 6;; --word) {
            std::uint64_t v = bits[word].load(std::memory_order_relaxed);
            if ((word << 6) + 63 > to)
                v &= ~std::uint64_t{0} >> (63 - (to & 63));
            if ((word << 6) < from)
                v &= ~std::uint64_t{0} << (from & 63);
            while (v != 0) {
                const int b = 63 - std::countl_zero(v);
                v &= ~(std::uint64_t{1} << b);
                if (f((word << 6) + static_cast<ChainNumber>(b)))
                    return true;
            }
            if (word == (from >> 6))
                return false;
        }
    }

    // Every x below this is settled (the caller keeps it up to date with markSettledBelow).
    ChainNumber settledBelow() const { return settledBelow_.load(std::memory_order_acquire); }
    void markSettledBelow(ChainNumber x) { settledBelow_.store(x, std::memory_order_release); }

private:
    ChainNumber size_;
    std::unique_ptr<std::atomic<std::uint8_t>[]> known_;   // L(x) + 1 once settled
    std::vector<std::unique_ptr<std::atomic<std::uint64_t>[]>> levels_;
    std::atomic<ChainNumber> settledBelow_{1};
    // The kept chains: where_[x] = (offset in pool_ << 8 | count of elements above base) + 1
    // once written, base_[x] its base.
    std::unique_ptr<std::atomic<std::uint64_t>[]> where_;
    std::unique_ptr<ChainNumber[]> base_;
    std::unique_ptr<std::uint32_t[]> pool_;
    std::uint64_t poolSize_ = 0;
    std::atomic<std::uint64_t> poolUsed_{0};
    ShortestBound bound_;
};
