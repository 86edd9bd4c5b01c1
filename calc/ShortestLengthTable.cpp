#include "calc/ShortestLengthTable.h"

#include <algorithm>

ShortestLengthTable::ShortestLengthTable(ChainNumber size)
    : size_(size), known_(std::make_unique<std::atomic<std::uint8_t>[]>(size)), bound_(known_.get(), size)
{
    // Room for a few elements above the base of each number; the pages are only touched
    // as they fill.
    poolSize_ = size * 6 + 1024;
    pool_ = std::make_unique_for_overwrite<std::uint32_t[]>(poolSize_);
    where_ = std::make_unique<std::atomic<std::uint64_t>[]>(size);
    base_ = std::make_unique_for_overwrite<ChainNumber[]>(size);
    const ChainNumber words = size / 64 + 1;
    for (int level = 0; level < LevelCount; ++level)
        levels_.push_back(std::make_unique<std::atomic<std::uint64_t>[]>(words));
}

void ShortestLengthTable::settle(ChainNumber x, int length)
{
    if (x >= size_ || length < 0 || length >= LevelCount)
        return;
    levels_[static_cast<std::size_t>(length)][x >> 6].fetch_or(std::uint64_t{1} << (x & 63));
    known_[x].store(static_cast<std::uint8_t>(length + 1), std::memory_order_release);
}

void ShortestLengthTable::settle(ChainNumber x, int length, ChainNumber base, std::span<const ChainNumber> above)
{
    // L(x) first: whoever sees the chain sees its length.
    settle(x, length);
    if (x < size_ && !above.empty() && above.size() < 256 && (base == 0 || hasChain(base))) {
        const std::uint64_t at = poolUsed_.fetch_add(above.size());
        if (at + above.size() <= poolSize_) {
            for (std::size_t i = 0; i < above.size(); ++i)
                pool_[at + i] = static_cast<std::uint32_t>(above[i]);
            base_[x] = base;
            where_[x].store(((at << 8) | above.size()) + 1, std::memory_order_release);
        }
    }
}

bool ShortestLengthTable::chainHolds(ChainNumber x, ChainNumber y) const
{
    while (y <= x) {
        const std::uint64_t where = where_[x].load(std::memory_order_acquire) - 1;
        const std::uint32_t* first = pool_.get() + (where >> 8);
        const std::uint32_t* last = first + (where & 0xFF);
        if (std::binary_search(first, last, static_cast<std::uint32_t>(y)))
            return true;
        const ChainNumber base = base_[x];
        if (base == 0)
            return false;
        x = base;
    }
    return false;
}

LongChain ShortestLengthTable::chainOf(ChainNumber x) const
{
    std::vector<ChainNumber> reversed;
    for (;;) {
        const std::uint64_t where = where_[x].load(std::memory_order_acquire) - 1;
        const std::uint32_t* first = pool_.get() + (where >> 8);
        for (auto i = static_cast<std::ptrdiff_t>(where & 0xFF) - 1; i >= 0; --i)
            reversed.push_back(first[i]);
        x = base_[x];
        if (x == 0)
            break;
    }
    return LongChain{std::vector<ChainNumber>(reversed.rbegin(), reversed.rend())};
}
