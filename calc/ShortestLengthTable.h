#pragma once
// L(x) for every x below a size, filled in while searches read it: the bound of the split
// search (calc/SplitSearch.h). Besides L(x) itself it keeps, for each length a, the set of
// numbers whose bound (L(x) once settled, a plain lower bound before) is at most a, forwards
// and mirrored, so that the splits u = p + q with both bounds at most given values are found
// 64 at a time by one AND of two bit strings; and a shortest chain for each, kept as the chain of a
// smaller number (its base) plus the elements above that base, so that a search that needs a
// shortest chain of x holding some numbers may take the kept one. Entries are settled once,
// from any thread.
#include <algorithm>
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

    // L(x) once settled, -1 before (or beyond the size).
    int length(ChainNumber x) const
    {
        return x < size_ ? known_[x].load(std::memory_order_acquire) - 1 : -1;
    }

    // 64 membership bits of "bound(x) <= level" for x = from .. from + 63 (bit i for
    // from + i; numbers at or beyond size read as absent). Every x whose bound is at most
    // level has its bit; while another thread settles x its bit may stay set a moment after
    // L(x) says otherwise, so a set bit names a candidate to check against bound().
    std::uint64_t atMost(int level, ChainNumber from) const { return bitsAt(atMost_, level, from); }

    // The same for x = mirror - (from + i): bit i tells about the partner of from + i in a
    // sum mirror (mirror < size).
    std::uint64_t mirroredAtMost(int level, ChainNumber mirror, ChainNumber from) const
    {
        return bitsAt(mirroredAtMost_, level, size_ - 1 - mirror + from);
    }

private:
    using BitString = std::unique_ptr<std::atomic<std::uint64_t>[]>;

    std::uint64_t bitsAt(const std::vector<BitString>& sets, int level, ChainNumber from) const
    {
        if (level < 0)
            return 0;
        const std::atomic<std::uint64_t>* bits = sets[static_cast<std::size_t>(std::min(level, LevelCount - 1))].get();
        const ChainNumber word = from >> 6;
        const unsigned shift = from & 63;
        if (word + 1 >= words_)
            return word < words_ ? bits[word].load(std::memory_order_relaxed) >> shift : 0;
        const std::uint64_t low = bits[word].load(std::memory_order_relaxed) >> shift;
        const std::uint64_t high = bits[word + 1].load(std::memory_order_relaxed);
        return shift == 0 ? low : low | (high << (64 - shift));
    }

    // x leaves the sets of the levels [fromLevel, toLevel).
    void clearBits(ChainNumber x, int fromLevel, int toLevel);

    ChainNumber size_;
    ChainNumber words_;
    std::unique_ptr<std::atomic<std::uint8_t>[]> known_;   // L(x) + 1 once settled
    // atMost_[a]: bit x when bound(x) <= a; mirroredAtMost_[a]: the same at bit size - 1 - x.
    std::vector<BitString> atMost_;
    std::vector<BitString> mirroredAtMost_;
    ShortestBound bound_;
};
