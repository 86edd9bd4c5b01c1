#pragma once
// A set of the numbers 0..255 in four machine words. The exact search keeps a chain's
// elements, their pairwise sums and the partners n - a of its elements as such sets,
// so that the last two steps of a chain are found with a few word operations.
#include <array>
#include <bit>
#include <cstdint>

class NumberSet {
public:
    static constexpr int32_t Capacity = 256;

    // x must lie in 0..255.
    constexpr void insert(int32_t x) { words_[x >> 6] |= bit(x); }
    constexpr void erase(int32_t x) { words_[x >> 6] &= ~bit(x); }
    constexpr bool contains(int32_t x) const { return x >= 0 && x < Capacity && (words_[x >> 6] & bit(x)) != 0; }

    constexpr int32_t size() const
    {
        return bitCount(words_[0]) + bitCount(words_[1]) + bitCount(words_[2]) + bitCount(words_[3]);
    }

    constexpr bool empty() const { return (words_[0] | words_[1] | words_[2] | words_[3]) == 0; }

    friend constexpr NumberSet operator&(const NumberSet& a, const NumberSet& b)
    {
        NumberSet s;
        for (int w = 0; w < 4; ++w)
            s.words_[w] = a.words_[w] & b.words_[w];
        return s;
    }
    friend constexpr NumberSet operator|(const NumberSet& a, const NumberSet& b)
    {
        NumberSet s;
        for (int w = 0; w < 4; ++w)
            s.words_[w] = a.words_[w] | b.words_[w];
        return s;
    }
    // The elements of a that are not in b.
    friend constexpr NumberSet operator-(const NumberSet& a, const NumberSet& b)
    {
        NumberSet s;
        for (int w = 0; w < 4; ++w)
            s.words_[w] = a.words_[w] & ~b.words_[w];
        return s;
    }

    // Every element plus s (0 <= s < 256); what reaches 256 or more is dropped.
    constexpr NumberSet shiftedUp(int32_t s) const
    {
        // Zero words around the set make every source word a plain lookup, with no branch.
        const std::array<uint64_t, 9> padded{0, 0, 0, 0, words_[0], words_[1], words_[2], words_[3], 0};
        const int whole = s >> 6;
        const int part = s & 63;
        NumberSet out;
        for (int w = 0; w < 4; ++w) {
            const auto i = static_cast<std::size_t>(4 + w - whole);
            // The word below moves in by 64 - part bits; two shifts keep part = 0 defined.
            out.words_[w] = (padded[i] << part) | ((padded[i - 1] >> 1) >> (63 - part));
        }
        return out;
    }

    // Every element minus s (0 <= s < 256); what falls below 0 is dropped.
    constexpr NumberSet shiftedDown(int32_t s) const
    {
        const std::array<uint64_t, 9> padded{words_[0], words_[1], words_[2], words_[3], 0, 0, 0, 0, 0};
        const int whole = s >> 6;
        const int part = s & 63;
        NumberSet out;
        for (int w = 0; w < 4; ++w) {
            const auto i = static_cast<std::size_t>(w + whole);
            out.words_[w] = (padded[i] >> part) | ((padded[i + 1] << 1) << (63 - part));
        }
        return out;
    }

    // Only the elements from `from` to `to`, both within 0..255.
    constexpr NumberSet within(int32_t from, int32_t to) const
    {
        NumberSet out;
        if (from > to)
            return out;
        for (int w = 0; w < 4; ++w) {
            const int32_t lo = w * 64;
            const int32_t hi = lo + 63;
            if (to < lo || from > hi)
                continue;
            uint64_t mask = ~uint64_t{0};
            if (from > lo)
                mask &= ~uint64_t{0} << (from - lo);
            if (to < hi)
                mask &= ~uint64_t{0} >> (hi - to);
            out.words_[w] = words_[w] & mask;
        }
        return out;
    }

    // -1 when empty.
    constexpr int32_t lowest() const
    {
        for (int w = 0; w < 4; ++w)
            if (words_[w] != 0)
                return w * 64 + std::countr_zero(words_[w]);
        return -1;
    }
    constexpr int32_t highest() const
    {
        for (int w = 3; w >= 0; --w)
            if (words_[w] != 0)
                return w * 64 + 63 - std::countl_zero(words_[w]);
        return -1;
    }

    // Calls f(x) for every element, largest first, while f returns false; true when f did.
    template <typename F>
    constexpr bool anyFromTop(F f) const
    {
        for (int w = 3; w >= 0; --w)
            for (uint64_t v = words_[w]; v != 0;) {
                const int b = 63 - std::countl_zero(v);
                v &= ~(uint64_t{1} << b);
                if (f(w * 64 + b))
                    return true;
            }
        return false;
    }

    // Calls f(x) for every element, smallest first, while f returns false; true when f did.
    template <typename F>
    constexpr bool anyFromBottom(F f) const
    {
        for (int w = 0; w < 4; ++w)
            for (uint64_t v = words_[w]; v != 0; v &= v - 1)
                if (f(w * 64 + std::countr_zero(v)))
                    return true;
        return false;
    }

private:
    static constexpr uint64_t bit(int32_t x) { return uint64_t{1} << (x & 63); }
    // The search counts sets at every node; on the baseline x86-64 target std::popcount is
    // a library call, so the bits are counted in place.
    static constexpr int32_t bitCount(uint64_t v)
    {
        v = v - ((v >> 1) & 0x5555555555555555u);
        v = (v & 0x3333333333333333u) + ((v >> 2) & 0x3333333333333333u);
        v = (v + (v >> 4)) & 0x0f0f0f0f0f0f0f0fu;
        return static_cast<int32_t>((v * 0x0101010101010101u) >> 56);
    }
    std::array<uint64_t, 4> words_{};
};
