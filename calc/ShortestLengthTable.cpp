#include "calc/ShortestLengthTable.h"

#include <algorithm>

ShortestLengthTable::ShortestLengthTable(ChainNumber size)
    : size_(size), words_(size / 64 + 2), known_(std::make_unique<std::atomic<std::uint8_t>[]>(size)),
      bound_(known_.get(), size)
{
    for (int level = 0; level < LevelCount; ++level) {
        atMost_.push_back(std::make_unique<std::atomic<std::uint64_t>[]>(words_));
        mirroredAtMost_.push_back(std::make_unique<std::atomic<std::uint64_t>[]>(words_));
    }
    // Before it is settled a number stands at its plain lower bound: each number's bit goes
    // into the set of its bound, and every set then takes in the ones below it.
    for (ChainNumber x = 1; x < size_; ++x) {
        const int level = std::min(plainShortestBound(x), LevelCount - 1);
        const ChainNumber mirrored = size_ - 1 - x;
        auto& word = atMost_[static_cast<std::size_t>(level)][x >> 6];
        word.store(word.load(std::memory_order_relaxed) | std::uint64_t{1} << (x & 63), std::memory_order_relaxed);
        auto& mirroredWord = mirroredAtMost_[static_cast<std::size_t>(level)][mirrored >> 6];
        mirroredWord.store(mirroredWord.load(std::memory_order_relaxed) | std::uint64_t{1} << (mirrored & 63),
                           std::memory_order_relaxed);
    }
    for (std::size_t level = 1; level < LevelCount; ++level)
        for (ChainNumber w = 0; w < words_; ++w) {
            atMost_[level][w].store(atMost_[level][w].load(std::memory_order_relaxed) |
                                        atMost_[level - 1][w].load(std::memory_order_relaxed),
                                    std::memory_order_relaxed);
            mirroredAtMost_[level][w].store(mirroredAtMost_[level][w].load(std::memory_order_relaxed) |
                                                mirroredAtMost_[level - 1][w].load(std::memory_order_relaxed),
                                            std::memory_order_relaxed);
        }
}

void ShortestLengthTable::clearBits(ChainNumber x, int fromLevel, int toLevel)
{
    const std::uint64_t keep = ~(std::uint64_t{1} << (x & 63));
    const ChainNumber mirrored = size_ - 1 - x;
    const std::uint64_t keepMirrored = ~(std::uint64_t{1} << (mirrored & 63));
    for (int level = fromLevel; level < toLevel; ++level) {
        const auto at = static_cast<std::size_t>(level);
        atMost_[at][x >> 6].fetch_and(keep, std::memory_order_relaxed);
        mirroredAtMost_[at][mirrored >> 6].fetch_and(keepMirrored, std::memory_order_relaxed);
    }
}

void ShortestLengthTable::settle(ChainNumber x, int length)
{
    if (x >= size_ || length < 0 || length >= LevelCount)
        return;
    // L(x) first, then the sets: a search that reads a stale bit still holds a lower bound,
    // and checks every candidate against L itself.
    const int before = std::min(plainShortestBound(x), LevelCount - 1);
    known_[x].store(static_cast<std::uint8_t>(length + 1), std::memory_order_release);
    if (length > before)
        clearBits(x, before, length);
}
