#include "calc/SplitSearch.h"

#include <algorithm>
#include <array>

// Why the search is exhaustive. Take any chain C of at most r steps for n that holds the
// wanted numbers, and S = {1, n, wanted} ⊆ C. The search handles the numbers of S from the
// largest down; for each u > 1 it tries every split u = p + q with q <= p < u, and C has one
// of them (its own last step to u), so following C's splits S stays a subset of C all the
// way. A split is turned away only by this bound: for every w in S, C ∩ [1, w] is a chain
// for w (each of its elements is a sum of two smaller elements of C), so it has at least
// L(w) + 1 elements, and C ∩ (w, n] holds the elements of S above w: r + 1 = |C| >= (number of
// S above w) + L(w) + 1. A new p needs the same with S grown by p, so only p with
// L(p) <= r - (number of S above p) are listed. Once every number of S is split, S itself is
// a chain (each element the sum of two of its elements) of |S| - 1 <= r steps.

namespace {

class Splitter {
public:
    Splitter(ChainNumber n, int r, std::span<const ChainNumber> wanted, const ShortestLengthTable& table,
             std::stop_token stop)
        : r_(r), table_(table), bound_(table.bound()), stop_(std::move(stop))
    {
        insert(n);
        insert(1);
        for (const ChainNumber w : wanted)
            if (w > 1 && w < n && !contains(w))
                insert(w);
    }

    SplitResult run()
    {
        if (r_ < 0 || r_ > LongLengthLimit || !fits(0))
            return result_;
        solve(0);
        return result_;
    }

private:
    static constexpr int Room = LongLengthLimit + 2;

    // S is kept largest first in s_[0..size_); s_[0..idx) are split already, and every
    // number still to split is smaller than those.
    bool solve(int idx)
    {
        if ((++nodes_ & 0xFFF) == 0 && stop_.stop_requested()) {
            result_.stopped = true;
            return true;
        }
        const ChainNumber u = s_[idx];
        if (u == 1) {
            SplitChain found;
            found.chain.elements.assign(s_.begin(), s_.begin() + size_);
            std::reverse(found.chain.elements.begin(), found.chain.elements.end());
            found.above = found.chain.elements;
            result_.found = std::move(found);
            return true;
        }
        // A kept shortest chain of u that holds every number of S below u, with the numbers
        // of S above u, makes a chain of idx + L(u) <= r steps: each number above u is split
        // into numbers of S already.
        if (table_.hasChain(u) && idx + bound_(u) <= r_ && keptChainHoldsRest(idx)) {
            SplitChain found;
            found.base = u;
            found.above.assign(s_.begin(), s_.begin() + idx);
            std::reverse(found.above.begin(), found.above.end());
            found.chain = table_.chainOf(u);
            found.chain.elements.insert(found.chain.elements.end(), found.above.begin(), found.above.end());
            result_.found = std::move(found);
            return true;
        }
        const ChainNumber half = (u + 1) / 2;   // p >= q, so p >= u / 2
        // p already in S: it lies right after u.
        for (int j = idx + 1; j < size_ && s_[j] >= half; ++j)
            if (trySplit(idx, s_[j]))
                return true;
        // A new p lies at least one step below u, which lies stepsAbove(idx) below n: L(p) is
        // at most r - stepsAbove(idx) - 1 (see fits).
        const int budget = r_ - stepsAbove(idx) - 1;
        if (budget < 0)
            return false;
        // A new p whose partner q = u - p is in S adds one number only: these first.
        for (int j = size_ - 1; j > idx && s_[j] < half; --j) {
            const ChainNumber p = u - s_[j];
            if (!contains(p) && bound_(p) <= budget && trySplit(idx, p))
                return true;
        }
        // Both new: first p = q = u / 2, one number.
        if (u % 2 == 0 && !contains(u / 2) && bound_(u / 2) <= budget && trySplit(idx, u / 2))
            return true;
        // Otherwise q < p, and the candidates come from q: n lies stepsAbove(idx) steps above
        // u, u at least doublingsTo(q, u) steps above q (each step at most doubles), and q at
        // position L(q) or later, so L(q) <= r - stepsAbove(idx) - d with d = doublingsTo(q, u).
        // For each value of L(q) that leaves only q >= u / 2^d, a range of the table's sets.
        const int above = stepsAbove(idx);
        const auto tryQ = [&](ChainNumber q) {
            const ChainNumber p = u - q;
            return !contains(q) && !contains(p) && bound_(p) <= budget && trySplit(idx, p);
        };
        const ChainNumber highestQ = (u - 1) / 2;
        const ChainNumber settled = table_.settledBelow();
        for (ChainNumber q = highestQ; q >= settled && q >= 1; --q)
            if (bound_(q) + above + doublingsTo(q, u) <= r_ && tryQ(q))
                return true;
        if (settled <= 1 || highestQ < 1)
            return false;
        const ChainNumber topQ = std::min(highestQ, settled - 1);
        for (int level = 0; level < ShortestLengthTable::LevelCount; ++level) {
            const int d = r_ - above - level;
            if (d < 1)
                break;
            const ChainNumber lowestQ = d >= 63 ? 1 : std::max<ChainNumber>(1, ((u - 1) >> d) + 1);
            if (table_.anyAtLevel(level, lowestQ, topQ, tryQ))
                return true;
        }
        return false;
    }

    bool keptChainHoldsRest(int idx) const
    {
        const ChainNumber u = s_[idx];
        for (int j = idx + 1; j + 1 < size_; ++j)   // s_[size_ - 1] = 1 is in every chain
            if (!table_.chainHolds(u, s_[j]))
                return false;
        return true;
    }

    // u = s_[idx] as p + (u - p): both join S where they are new, then the bound decides.
    bool trySplit(int idx, ChainNumber p)
    {
        const ChainNumber q = s_[idx] - p;
        const bool newP = !contains(p);
        if (newP && !insert(p))
            return false;
        const bool newQ = !contains(q);
        if (newQ && !insert(q)) {
            if (newP)
                erase(p);
            return false;
        }
        const bool found = fits(idx + 1) && solve(idx + 1);
        if (newQ)
            erase(q);
        if (newP)
            erase(p);
        return found;
    }

    // The fewest steps from s_[idx] up to n (see fits).
    int stepsAbove(int idx) const
    {
        int after = 0;
        for (int j = 1; j <= idx; ++j)
            after += std::max(1, doublingsTo(s_[j], s_[j - 1]));
        return after;
    }

    // The bound for every number of S from s_[from] down (those above are checked already).
    // Between two numbers w < v of S the chain takes at least doublingsTo(w, v) steps, and
    // at least one: so n at position r lies at least `after` steps above w, the sum of these
    // over the numbers of S from w up, and w itself at position L(w) or later.
    bool fits(int from) const
    {
        int after = 0;
        for (int j = 1; j < size_; ++j) {
            after += std::max(1, doublingsTo(s_[j], s_[j - 1]));
            if (j >= from && after + bound_(s_[j]) > r_)
                return false;
        }
        return true;
    }

    bool contains(ChainNumber x) const
    {
        return std::binary_search(s_.begin(), s_.begin() + size_, x, std::greater<>());
    }

    bool insert(ChainNumber x)
    {
        if (size_ >= Room)
            return false;
        auto* at = std::lower_bound(s_.begin(), s_.begin() + size_, x, std::greater<>());
        std::move_backward(at, s_.begin() + size_, s_.begin() + size_ + 1);
        *at = x;
        ++size_;
        return true;
    }

    void erase(ChainNumber x)
    {
        auto* at = std::lower_bound(s_.begin(), s_.begin() + size_, x, std::greater<>());
        std::move(at + 1, s_.begin() + size_, at);
        --size_;
    }

    int r_;
    const ShortestLengthTable& table_;
    const ShortestBound& bound_;
    std::stop_token stop_;
    std::array<ChainNumber, Room + 1> s_{};
    int size_ = 0;
    std::uint64_t nodes_ = 0;
    SplitResult result_;
};

} // namespace

int lastStepBound(ChainNumber n, const ShortestLengthTable& table)
{
    if (n < 3)
        return 0;
    // The element before n in a chain of r steps lies in [n / 2, n) and has L at most r - 1.
    const ChainNumber half = (n + 1) / 2;
    const ChainNumber settled = table.settledBelow();
    int least = ShortestLengthTable::LevelCount;
    for (ChainNumber p = n - 1; p >= half && p >= settled; --p)
        least = std::min(least, table.bound()(p));
    if (settled > half) {
        const ChainNumber top = std::min(n - 1, settled - 1);
        for (int level = 0; level < least; ++level)
            if (table.anyAtLevel(level, half, top, [](ChainNumber) { return true; })) {
                least = level;
                break;
            }
    }
    return least + 1;
}

SplitResult findSplitChain(ChainNumber end, int length, std::span<const ChainNumber> wanted,
                           const ShortestLengthTable& table, std::stop_token stop)
{
    return Splitter(end, length, wanted, table, std::move(stop)).run();
}

std::optional<SplitChain> shortestSplitChain(ChainNumber end, std::span<const ChainNumber> wanted,
                                             const ShortestLengthTable& table, std::stop_token stop,
                                             SearchProgress* progress)
{
    const LongChain known = unionOfBinaryChains(end, wanted);
    const int least = std::max(throughLowerBound(end, wanted, table.bound()), lastStepBound(end, table));
    const int most = known.length();
    if (progress) {
        progress->done = 0;
        progress->total = static_cast<std::uint64_t>(std::max(1, most - least + 1));
    }
    for (int r = least; r < most; ++r) {
        SplitResult result = findSplitChain(end, r, wanted, table, stop);
        if (result.stopped)
            return std::nullopt;
        if (progress)
            progress->done.fetch_add(1);
        if (result.found) {
            if (progress)
                progress->done = progress->total.load();
            return result.found;
        }
    }
    if (stop.stop_requested())
        return std::nullopt;
    if (progress)
        progress->done = progress->total.load();
    return SplitChain{known, 0, known.elements};
}
