#include "calc/ShortestChains.h"

#include <algorithm>
#include <thread>

#include "calc/NumberSet.h"
#include "calc/PrefixSearch.h"

// How the counting works. The prefix search of the exact lengths runs through every ascending
// chain a0 < ... < a(r-2) that may still lead to a chain of length r through a wanted m, each
// once, and hands over the set X of every a(r-1) = x that makes a0..a(r-2), x, n a chain.
// Distinct prefixes or distinct x give distinct chains, so the chains through m that begin
// with the prefix are counted without being built: |X| of them when m is in the prefix, one
// (x = m) when m is in X, none otherwise. A column n counts every m at once, one length at a
// time: the wanted numbers of length r are those with LL(m, n) = r.

namespace {

// Adds the chains of each prefix to counts[m] for every wanted m.
class CountLeaf {
public:
    static constexpr bool ascending = false;

    explicit CountLeaf(std::uint64_t* counts) : counts_(counts) {}

    bool reached(const ChainPrefix&, int32_t, const NumberSet& elements, const NumberSet&, const NumberSet& lastSteps,
                 NumberSet& wanted)
    {
        const NumberSet inPrefix = elements & wanted;
        if (!inPrefix.empty()) {
            const auto ways = static_cast<std::uint64_t>(lastSteps.size());
            inPrefix.anyFromBottom([&](int32_t m) {
                counts_[m] += ways;
                return false;
            });
        }
        (lastSteps & wanted).anyFromBottom([&](int32_t m) {
            ++counts_[m];
            return false;
        });
        return false;
    }

private:
    std::uint64_t* counts_;
};

// Collects the chains through one m in the order the search meets them, smallest next element
// first: ascending lexicographic order, since all have the same length. Ends the search at
// the limit.
class ListLeaf {
public:
    static constexpr bool ascending = true;

    ListLeaf(int32_t m, int32_t n, std::size_t limit, std::vector<ExactChain>& chains)
        : m_(m), n_(n), limit_(limit), chains_(chains)
    {
    }

    bool reached(const ChainPrefix& prefix, int32_t k, const NumberSet& elements, const NumberSet&,
                 const NumberSet& lastSteps, NumberSet&)
    {
        const NumberSet lasts = elements.contains(m_) ? lastSteps : lastSteps & single(m_);
        return lasts.anyFromBottom([&](int32_t x) {
            ExactChain& chain = chains_.emplace_back();
            chain.length = k + 2;
            std::copy_n(prefix.begin(), k + 1, chain.elements.begin());
            chain.elements[static_cast<std::size_t>(k + 1)] = x;
            chain.elements[static_cast<std::size_t>(k + 2)] = n_;
            return chains_.size() >= limit_;
        });
    }

private:
    static NumberSet single(int32_t x)
    {
        NumberSet set;
        set.insert(x);
        return set;
    }
    int32_t m_;
    int32_t n_;
    std::size_t limit_;
    std::vector<ExactChain>& chains_;
};

NumberSet below(int32_t n)
{
    NumberSet all;
    for (int32_t x = 1; x < n; ++x)
        all.insert(x);
    return all;
}

// What one pair's search knows: L(m), and LL(m, n) = r.
struct OnePair {
    KnownLengths known;
    int32_t r = -1;   // -1: no pair
};

// length: LL(m, n), or -1 to find it here.
OnePair onePair(int32_t m, int32_t n, int32_t length = -1)
{
    OnePair pair;
    if (m < 1 || m >= n || n > ExactNumberLimit)
        return pair;
    pair.r = length >= 0 ? length : calcExactLL(m, n).length;
    // The search needs room for its last two steps; no length the tables meet comes near.
    if (pair.r < 1 || pair.r > ExactLengthLimit - 1 || (n >= 3 && pair.r < 2)) {
        pair.r = -1;
        return pair;
    }
    pair.known.shortestLength[static_cast<std::size_t>(m)] = calcExactL(m).length;
    return pair;
}

// Counts the chains of length r for n >= 3 through each wanted m into counts[m].
void countLength(int32_t n, int32_t r, NumberSet wanted, NumberSet allowed, const KnownLengths& known,
                 std::uint64_t* counts, std::stop_token stop = {})
{
    CountLeaf leaf(counts);
    PrefixSearch<CountLeaf> search(n, r, wanted, allowed, known, leaf);
    search.stopWhen(std::move(stop));
    search.run();
}

} // namespace

std::uint64_t countShortestChains(int32_t m, int32_t n)
{
    return countShortestChains(m, n, -1);
}

std::uint64_t countShortestChains(int32_t m, int32_t n, int32_t length, std::stop_token stop)
{
    const OnePair pair = onePair(m, n, length);
    if (pair.r < 0)
        return 0;
    if (n == 2)
        return 1;   // (1,2)
    NumberSet wanted;
    wanted.insert(m);
    std::vector<std::uint64_t> counts(static_cast<std::size_t>(m + 1));
    countLength(n, pair.r, wanted, below(n), pair.known, counts.data(), std::move(stop));
    return counts[static_cast<std::size_t>(m)];
}

std::vector<ExactChain> listShortestChains(int32_t m, int32_t n, std::size_t limit, std::stop_token stop)
{
    std::vector<ExactChain> chains;
    const OnePair pair = onePair(m, n);
    if (pair.r < 0 || limit == 0)
        return chains;
    if (n == 2)
        return {calcExactLL(1, 2)};
    NumberSet wanted;
    wanted.insert(m);
    ListLeaf leaf(m, n, limit, chains);
    PrefixSearch<ListLeaf> search(n, pair.r, wanted, below(n), pair.known, leaf);
    search.stopWhen(std::move(stop));
    search.run();
    return chains;
}

ChainCountTable::ChainCountTable(int32_t size)
    : size_(size)
    , counts_(ExactTable::pairCount(size))
    , lengths_(ExactTable::pairCount(size))
{
}

std::optional<ChainCountTable> calcChainCountTable(int32_t size, std::stop_token stop,
                                                   std::atomic<int32_t>& columnsDone, unsigned threads)
{
    size = std::clamp(size, 1, ExactNumberLimit);
    columnsDone = 0;
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<int32_t> lengthColumns{0};
    const std::optional<ExactTable> exact = calcExactTable(size, stop, lengthColumns, threads);
    if (!exact)
        return std::nullopt;

    // Every length is known here, so each search prunes with all of them.
    KnownLengths known;
    std::vector<uint8_t> pairs(ExactTable::pairCount(size));
    ChainCountTable table(size);
    for (int32_t n = 1; n <= size; ++n) {
        known.shortestLength[static_cast<std::size_t>(n)] = exact->shortest(n).length;
        known.settledColumns.insert(n);
        for (int32_t m = 1; m < n; ++m) {
            const int32_t length = exact->through(m, n).length;
            table.length(m, n) = length;
            pairs[ExactTable::pairIndex(m, n)] = static_cast<uint8_t>(length);
        }
    }
    known.pairs = &pairs;

    auto countColumn = [&](int32_t n) {
        if (n == 2)
            table.count(1, 2) = 1;
        if (n < 3)
            return;
        std::vector<std::uint64_t> counts(static_cast<std::size_t>(n));
        int32_t longest = 0;
        for (int32_t m = 1; m < n; ++m)
            longest = std::max(longest, table.length(m, n));
        for (int32_t r = exact->shortest(n).length; r <= longest; ++r) {
            // No element of a chain of length r for n has LL(a, n) > r.
            NumberSet wanted;
            NumberSet allowed;
            for (int32_t m = 1; m < n; ++m) {
                if (table.length(m, n) == r)
                    wanted.insert(m);
                if (table.length(m, n) <= r)
                    allowed.insert(m);
            }
            if (!wanted.empty())
                countLength(n, r, wanted, allowed, known, counts.data(), stop);
        }
        for (int32_t m = 1; m < n; ++m)
            table.count(m, n) = counts[static_cast<std::size_t>(m)];
    };

    // The large columns take longest: they go first, so no thread is left with one at the end.
    std::atomic<int32_t> next{size};
    auto worker = [&] {
        for (int32_t n; !stop.stop_requested() && (n = next.fetch_sub(1)) >= 1;) {
            countColumn(n);
            columnsDone.fetch_add(1);
        }
    };
    if (threads == 1) {
        worker();
    } else {
        std::vector<std::jthread> workers;
        for (unsigned i = 0; i < threads; ++i)
            workers.emplace_back(worker);
    }
    if (stop.stop_requested())
        return std::nullopt;
    return table;
}
