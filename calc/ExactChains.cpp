#include "calc/ExactChains.h"

#include <algorithm>
#include <bit>
#include <thread>

#include "calc/NumberSet.h"

// How the search works. For one end n it settles every m < n at once. Each m carries a
// lower bound and an upper bound with a chain that reaches it; the upper bounds come first
// from chains merged out of known shortest chains, so the search mostly has to show that
// nothing shorter exists. For r = L(n), L(n) + 1, ... the numbers m whose lower bound is r
// and whose upper bound is above it are "wanted": a depth-first search runs through every
// ascending chain 1 = a0 < a1 < ... < a(r-2) that may still lead to a chain of length r
// containing a wanted m, and solves the last two steps a(r-1), a(r) = n at once with
// 256-bit sets. Each wanted m found gets r and its chain; the others get the lower bound
// r + 1. Every chain of length r is an ascending chain that the search enumerates unless a
// rule below cuts it off, and each rule only cuts off prefixes that no chain of length r
// containing a wanted m can have; so the values are exact.

namespace {

using Lengths = std::array<int32_t, ExactNumberLimit + 1>;

// What a search may use about smaller numbers.
struct Known {
    Lengths shortestLength{};                    // L(x) (or a lower bound) for every x asked about
    const ExactTable* table = nullptr;           // LL(a, b) with its chain ...
    const std::vector<uint8_t>* pairs = nullptr; // ... and LL(a, b) alone, at the same place ...
    NumberSet settledColumns;                    // ... for these columns b

    // LL(a, b) for a < b when column b is settled, else 0.
    int32_t pairLength(int32_t a, int32_t b) const
    {
        return settledColumns.contains(b) ? (*pairs)[ExactTable::pairIndex(a, b)] : 0;
    }
};

// The fewest doublings that take x to y or beyond: the smallest s >= 0 with x * 2^s >= y.
// In an ascending addition chain every element is at most twice the one before it
// (a(i+1) = a(p) + a(q) <= 2 a(i)), so from an element x it takes at least this many
// steps to reach y.
int32_t doublings(int32_t x, int32_t y)
{
    return y <= x ? 0 : static_cast<int32_t>(std::bit_width(static_cast<uint32_t>((y - 1) / x)));
}

// A lower bound of LL(m, n) that needs no search. LL(m, n) >= L(n): a chain through m
// for n is a chain for n. LL(m, n) >= L(m) + doublings(m, n): the part of the chain up to
// m is a chain for m, so m sits at position j >= L(m), and n at position r needs
// r - j >= doublings(m, n).
int32_t plainLowerBound(int32_t m, int32_t n, const Lengths& shortestLength)
{
    return std::max(shortestLength[static_cast<std::size_t>(n)],
                    shortestLength[static_cast<std::size_t>(m)] + doublings(m, n));
}

// Chains of one length r for one end n, through any of the wanted numbers.
class LengthSearch {
public:
    // witness[m] receives the chain of each wanted m found; known holds L(m) (or a lower
    // bound of it) for every wanted m. Only the numbers in `allowed` may be elements below n.
    // On the way, the numbers in `improvable` get a chain of length r + 1 in witness[m] when
    // one turns up. Needs n >= 3 and 2 <= r <= ExactLengthLimit - 1.
    LengthSearch(int32_t n, int32_t r, NumberSet wanted, NumberSet allowed, NumberSet improvable, const Known& known,
                 ExactChain* witness)
        : n_(n), r_(r), wanted_(wanted), allowed_(allowed), improvable_(improvable), witness_(witness)
    {
        if (n % 2 == 0)
            half_.insert(n / 2);
        // Pruning by the wanted numbers. A chain of length r that contains a wanted m has it
        // at a position j with j >= L(m), since a0..aj is a chain for m, and with
        // r - j >= doublings(m, n), since each step at most doubles: j <= latest[m]. Every
        // element a < m of the chain lies in a0..aj, a chain through a that ends in m, so
        // LL(a, m) <= j. A prefix containing an a with LL(a, m) > latest[m] thus rules m out;
        // fitsAfter[a] holds the wanted m > a that a does not rule out.
        wanted.anyFromBottom([&](int32_t m) {
            const int32_t latest = r - doublings(m, n);
            latest_[static_cast<std::size_t>(m)] = latest;
            if (latest >= 1)
                byLatest_[static_cast<std::size_t>(latest)].insert(m);
            return false;
        });
        for (int32_t a = 1; a < n; ++a) {
            NumberSet fits;
            wanted.within(a + 1, n - 1).anyFromBottom([&](int32_t m) {
                if (known.pairLength(a, m) <= latest_[static_cast<std::size_t>(m)]
                    && known.shortestLength[static_cast<std::size_t>(m)] <= latest_[static_cast<std::size_t>(m)])
                    fits.insert(m);
                return false;
            });
            fitsAfter_[static_cast<std::size_t>(a)] = fits;
        }
    }

    // The wanted numbers that some chain of length r for n contains.
    NumberSet run()
    {
        const NumberSet before = wanted_;
        chain_[0] = 1;
        NumberSet elements;
        elements.insert(1);
        NumberSet sums;
        sums.insert(2);
        NumberSet partners;
        partners.insert(n_ - 1);
        extend(0, elements, sums, partners, fitsAfter_[1]);
        return before - wanted_;
    }

private:
    // chain_[0..k] is an ascending addition chain below n with the given element set, the
    // set of all sums of two of its elements (an element with itself included) and the set
    // of n - a for its elements; `ahead` holds the wanted numbers above a(k) that none of
    // its elements rules out. True once every wanted number was found.
    bool extend(int32_t k, const NumberSet& elements, const NumberSet& sums, const NumberSet& partners,
                const NumberSet& ahead)
    {
        if (k == r_ - 2)
            return finish(k, elements, sums, partners);
        if (!mayStillMeetWanted(k, elements, sums, partners, ahead))
            return false;
        // The next element c = a(k+1) is a sum of two elements so far (the chain rule), lies
        // above a(k) (ascending) and below n (n only comes at position r > k + 1). It also
        // needs n <= c * 2^(r-k-1): the r - k - 1 steps after it at most double each time.
        const int32_t stepsAfter = r_ - k - 1;
        const int32_t least = stepsAfter >= 16 ? 1 : (n_ + (1 << stepsAfter) - 1) >> stepsAfter;
        const NumberSet next = (sums & allowed_).within(std::max(chain_[static_cast<std::size_t>(k)] + 1, least), n_ - 1);
        return next.anyFromTop([&](int32_t c) {
            chain_[static_cast<std::size_t>(k + 1)] = c;
            NumberSet withC = elements;
            withC.insert(c);
            NumberSet partnersWithC = partners;
            partnersWithC.insert(n_ - c);
            return extend(k + 1, withC, sums | withC.shiftedUp(c), partnersWithC,
                          ahead & fitsAfter_[static_cast<std::size_t>(c)]);
        });
    }

    // A chain of length r that continues this prefix and contains a wanted m has m in the
    // prefix already, or later at a position j with k < j <= latest[m] and m > a(k), since
    // the chain ascends (a wanted m below a(k) that is not in the prefix can never join).
    // Besides the tests behind `ahead`: at j = k + 1, m is a sum of two prefix elements;
    // at j = k + 2, it is that or a sum of y = a(k+1) (itself such a sum, a(k) < y < m)
    // with a prefix element or with itself; and j - k >= doublings(a(k), m) because each
    // step at most doubles. When no wanted m passes, no chain of length r through a wanted
    // number begins here.
    bool mayStillMeetWanted(int32_t k, const NumberSet& elements, const NumberSet& sums, const NumberSet& partners,
                            const NumberSet& ahead) const
    {
        if (!(elements & wanted_).empty())
            return true;
        const int32_t top = chain_[static_cast<std::size_t>(k)];
        const NumberSet open = ahead & wanted_;
        // Latest position k + 3 or later: only the doubling test, m <= a(k) * 2^(j - k).
        for (int32_t j = k + 3; j < r_; ++j) {
            const int32_t reach = j - k >= 8 ? n_ - 1 : std::min(n_ - 1, top << (j - k));
            if (!(open & byLatest_[static_cast<std::size_t>(j)]).within(top + 1, reach).empty())
                return true;
        }
        if (k + 1 < r_ && !(open & byLatest_[static_cast<std::size_t>(k + 1)] & sums).empty())
            return true;
        if (k + 2 >= r_)
            return false;
        const NumberSet twoAhead = open & byLatest_[static_cast<std::size_t>(k + 2)];
        if (!(twoAhead & sums).empty())
            return true;
        if (twoAhead.empty())
            return false;
        const NumberSet next = sums.within(top + 1, n_ - 1);
        if (next.empty())
            return false;
        // Such an m is y + a with a <= a(k) < y, or y + y: it lies above the least next
        // element and at most at twice the largest. The tests below only look at these.
        NumberSet inReach = twoAhead.within(next.lowest() + 1, std::min(n_ - 1, 2 * next.highest()));
        if (k + 2 == r_ - 1 && !sums.contains(n_) && (next & (partners | half_)).empty()) {
            // Here m can only be a(r-1), so n = a(r) is a sum of two of the prefix, y = a(r-2)
            // and m. Not of two prefix elements (n is no such sum) nor of y and a prefix
            // element or y itself (no candidate y is n - a or n / 2): so n - m is a prefix
            // element, or y, or m itself.
            NumberSet closing = inReach & (partners | half_);
            inReach.anyFromBottom([&](int32_t m) {
                if (next.contains(n_ - m))
                    closing.insert(m);
                return false;
            });
            inReach = closing;
        }
        if (inReach.empty())
            return false;
        if (inReach.size() > k + 1) {
            // All sums y + a of a next element y and a prefix element a at once.
            NumberSet reachable;
            for (int32_t i = 0; i <= k; ++i)
                reachable = reachable | next.shiftedUp(chain_[static_cast<std::size_t>(i)]);
            if (!(inReach & reachable).empty())
                return true;
            return inReach.anyFromBottom([&](int32_t m) { return m % 2 == 0 && next.contains(m / 2); });
        }
        return inReach.anyFromBottom([&](int32_t m) {
            // m - a for the prefix elements a are the partners n - a moved down by n - m.
            NumberSet partnersOfM = partners.shiftedDown(n_ - m);
            if (m % 2 == 0)
                partnersOfM.insert(m / 2);
            return !(next & partnersOfM).within(top + 1, m - 1).empty();
        });
    }

    // The last two steps, complete rather than pruned: with the prefix a0..a(r-2) fixed,
    // a chain of length r is a(r-1) = x, a(r) = n, where x is a sum of two prefix elements
    // with a(r-2) < x < n, and n is a sum of two elements of the prefix and x: two prefix
    // elements (then any such x will do), x and a prefix element, or x + x. Every such x
    // is taken.
    bool finish(int32_t k, const NumberSet& elements, const NumberSet& sums, const NumberSet& partners)
    {
        NumberSet lastSteps = (sums & allowed_).within(chain_[static_cast<std::size_t>(k)] + 1, n_ - 1);
        if (!sums.contains(n_))
            lastSteps = lastSteps & (partners | half_);
        if (lastSteps.empty())
            return false;
        const int32_t anyLast = lastSteps.highest();
        if (!improvable_.empty())
            insertIntoChain(k, elements, sums, anyLast);
        const NumberSet found = (lastSteps | elements) & wanted_;
        if (found.empty())
            return false;
        found.anyFromBottom([&](int32_t m) {
            ExactChain& chain = witness_[m];
            chain.length = r_;
            std::copy_n(chain_.begin(), k + 1, chain.elements.begin());
            chain.elements[static_cast<std::size_t>(k + 1)] = lastSteps.contains(m) ? m : anyLast;
            chain.elements[static_cast<std::size_t>(k + 2)] = n_;
            return false;
        });
        wanted_ = wanted_ - found;
        improvable_ = improvable_ - found;   // a chain of length r is better than one of r + 1
        return wanted_.empty();
    }

    // Upper bounds on the way: the chain a0..a(r-2), x, n of length r with one more number m
    // put in, where m is a sum of two of its elements below n, is a chain through m of
    // length r + 1.
    void insertIntoChain(int32_t k, const NumberSet& elements, const NumberSet& sums, int32_t last)
    {
        NumberSet withLast = elements;
        withLast.insert(last);
        const NumberSet fresh = ((sums | withLast.shiftedUp(last)) - withLast).within(1, n_ - 1) & improvable_;
        fresh.anyFromBottom([&](int32_t m) {
            ExactChain& chain = witness_[m];
            chain.length = r_ + 1;
            auto* out = chain.elements.begin();
            for (int32_t i = 0; i <= k; ++i) {
                const int32_t a = chain_[static_cast<std::size_t>(i)];
                if (m < a && (i == 0 || m > chain_[static_cast<std::size_t>(i - 1)]))
                    *out++ = m;
                *out++ = a;
            }
            if (m > chain_[static_cast<std::size_t>(k)] && m < last)
                *out++ = m;
            *out++ = last;
            if (m > last)
                *out++ = m;
            *out = n_;
            return false;
        });
        improvable_ = improvable_ - fresh;
    }

    int32_t n_;
    int32_t r_;
    NumberSet wanted_;
    NumberSet allowed_;
    NumberSet improvable_;
    NumberSet half_;   // {n/2} for even n: x = n/2 makes n = x + x
    ExactChain* witness_;
    std::array<int32_t, ExactNumberLimit + 1> latest_{};
    std::array<NumberSet, ExactLengthLimit + 1> byLatest_{};   // the wanted m by latest[m]
    std::array<NumberSet, ExactNumberLimit + 1> fitsAfter_{};
    std::array<int32_t, ExactLengthLimit + 1> chain_{};
};

bool contains(const ExactChain& chain, int32_t x)
{
    return std::binary_search(chain.elements.begin(), chain.elements.begin() + chain.length + 1, x);
}

// The union of two chains for different ends, plus `end` above both when end > 0: an
// addition chain again, since each element is still the sum of two smaller ones that are
// present. Length -1 when it would not fit.
ExactChain merged(const ExactChain& a, const ExactChain& b, int32_t end)
{
    std::array<int32_t, 2 * (ExactLengthLimit + 1) + 1> all{};
    const auto* last = std::set_union(a.elements.begin(), a.elements.begin() + a.length + 1, b.elements.begin(),
                                      b.elements.begin() + b.length + 1, all.begin());
    auto count = static_cast<int32_t>(last - all.begin());
    if (end > 0)
        all[static_cast<std::size_t>(count++)] = end;
    ExactChain chain;
    if (count - 1 > ExactLengthLimit)
        return chain;
    chain.length = count - 1;
    std::copy_n(all.begin(), count, chain.elements.begin());
    return chain;
}

// A chain through m for n built from the shortest chains for m, n - m and n, for a first
// upper bound: the shortest of the chain for n itself (when it holds m), that chain with m
// put in (when m is a sum of two of its elements), the chains for m and n - m merged
// followed by n, and the chains for m and n merged.
ExactChain seedChain(int32_t m, int32_t n, const ExactChain& forM, const ExactChain& forRest, const ExactChain& forN)
{
    if (contains(forN, m))
        return forN;
    ExactChain best = merged(forM, forN, 0);
    if ((2 * m == n || contains(forM, n - m)) && forM.length < best.length) {
        best = forM;
        best.length = forM.length + 1;
        best.elements[static_cast<std::size_t>(best.length)] = n;
    }
    auto consider = [&best](const ExactChain& candidate) {
        if (candidate.length >= 0 && (best.length < 0 || candidate.length < best.length))
            best = candidate;
    };
    consider(merged(forM, forRest, n));
    NumberSet elements;
    for (int32_t i = 0; i <= forN.length; ++i)
        elements.insert(forN.elements[static_cast<std::size_t>(i)]);
    const bool isSum = elements.anyFromBottom([&](int32_t a) { return a < m && elements.contains(m - a); });
    if (isSum && forN.length + 1 <= ExactLengthLimit) {
        ExactChain withM;
        withM.length = forN.length + 1;
        std::merge(forN.elements.begin(), forN.elements.begin() + forN.length + 1, &m, &m + 1, withM.elements.begin());
        consider(withM);
    }
    return best;
}

// Settles LL(m, n) for every m in 1..n-1 of one column n >= 3; shortest[x] is a shortest
// chain for every x <= n. witness[m] receives the chain of m.
void settleColumn(int32_t n, const std::vector<ExactChain>& shortest, const Known& known, ExactChain* witness)
{
    std::array<int32_t, ExactNumberLimit + 1> low{};
    for (int32_t m = 1; m < n; ++m) {
        witness[m] = seedChain(m, n, shortest[static_cast<std::size_t>(m)], shortest[static_cast<std::size_t>(n - m)],
                               shortest[static_cast<std::size_t>(n)]);
        low[static_cast<std::size_t>(m)] = plainLowerBound(m, n, known.shortestLength);
    }
    // A chain through m for a settled b < n that holds n - b, or b itself when n = 2b, goes
    // on to n in one more step.
    for (int32_t b = n - 1; b >= (n + 1) / 2; --b) {
        if (!known.settledColumns.contains(b))
            continue;
        for (int32_t m = 1; m < b; ++m) {
            if (known.pairLength(m, b) + 1 >= witness[m].length)
                continue;
            const ExactChain& chain = known.table->through(m, b);
            if (2 * b == n || contains(chain, n - b)) {
                ExactChain& longer = witness[m];
                longer = chain;
                longer.length = chain.length + 1;
                longer.elements[static_cast<std::size_t>(longer.length)] = n;
            }
        }
    }
    // Before round r every open m has low[m] >= r; a round settles those with low[m] = r.
    for (int32_t r = known.shortestLength[static_cast<std::size_t>(n)]; r < ExactLengthLimit; ++r) {
        NumberSet wanted;
        // A number whose lower bound is above r lies in no chain of length r for n.
        NumberSet allowed;
        NumberSet improvable;
        bool open = false;
        for (int32_t m = 1; m < n; ++m) {
            const int32_t lowM = low[static_cast<std::size_t>(m)];
            if (lowM <= r)
                allowed.insert(m);
            if (witness[m].length > r + 1)
                improvable.insert(m);
            if (lowM < witness[m].length) {
                open = true;
                if (lowM == r)
                    wanted.insert(m);
            }
        }
        if (!open)
            break;
        if (wanted.empty())
            continue;
        const NumberSet found = LengthSearch(n, r, wanted, allowed, improvable, known, witness).run();
        (wanted - found).anyFromBottom([&](int32_t m) {
            low[static_cast<std::size_t>(m)] = r + 1;
            return false;
        });
    }
}

NumberSet below(int32_t n)
{
    NumberSet all;
    for (int32_t x = 1; x < n; ++x)
        all.insert(x);
    return all;
}

ExactChain trivialChain(int32_t n)
{
    ExactChain chain;
    chain.length = n - 1;   // (1) for 1, (1,2) for 2
    chain.elements[0] = 1;
    chain.elements[1] = 2;
    return chain;
}

} // namespace

ExactTable::ExactTable(int32_t size)
    : size_(size)
    , shortest_(static_cast<std::size_t>(size + 1))
    , pairs_(pairCount(size))
{
}

ExactChain calcExactL(int32_t n)
{
    if (n < 1 || n > ExactNumberLimit)
        return {};
    if (n <= 2)
        return trivialChain(n);
    // Every chain holds 1, so a search for 1 finds any chain of length r, and the
    // rounds below L(n) prove that none is shorter. L(n) >= doublings(1, n).
    const Known known;   // L(1) = 0 is all the search needs
    NumberSet one;
    one.insert(1);
    std::array<ExactChain, 2> witness{};
    for (int32_t r = doublings(1, n); r <= ExactLengthLimit; ++r)
        if (!LengthSearch(n, r, one, below(n), {}, known, witness.data()).run().empty())
            return witness[1];
    return {};
}

ExactChain calcExactLL(int32_t m, int32_t n)
{
    if (m < 1 || m >= n || n > ExactNumberLimit)
        return {};
    if (n == 2)
        return trivialChain(2);
    const ExactChain forN = calcExactL(n);
    const ExactChain forM = calcExactL(m);
    Known known;
    known.shortestLength[static_cast<std::size_t>(m)] = forM.length;
    known.shortestLength[static_cast<std::size_t>(n)] = forN.length;
    NumberSet wanted;
    wanted.insert(m);
    std::vector<ExactChain> witness(static_cast<std::size_t>(m + 1));
    ExactChain& chain = witness[static_cast<std::size_t>(m)];
    chain = seedChain(m, n, forM, calcExactL(n - m), forN);
    for (int32_t r = plainLowerBound(m, n, known.shortestLength); r < chain.length; ++r) {
        const NumberSet improvable = chain.length > r + 1 ? wanted : NumberSet{};
        if (!LengthSearch(n, r, wanted, below(n), improvable, known, witness.data()).run().empty())
            break;
    }
    return chain;
}

std::optional<ExactTable> calcExactTable(int32_t size, std::stop_token stop, std::atomic<int32_t>& columnsDone,
                                         unsigned threads)
{
    size = std::clamp(size, 1, ExactNumberLimit);
    columnsDone = 0;
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    ExactTable table(size);

    // Every thread takes the next number until none is left.
    std::atomic<int32_t> next{0};
    auto spread = [&](auto work) {
        next = 1;
        auto worker = [&] {
            for (int32_t n; !stop.stop_requested() && (n = next.fetch_add(1)) <= size;)
                work(n);
        };
        if (threads == 1) {
            worker();
            return;
        }
        std::vector<std::jthread> workers;
        for (unsigned i = 0; i < threads; ++i)
            workers.emplace_back(worker);
    };

    spread([&](int32_t n) { table.shortest(n) = calcExactL(n); });
    if (stop.stop_requested())
        return std::nullopt;

    std::vector<ExactChain> shortest(static_cast<std::size_t>(size + 1));
    Known known;
    for (int32_t n = 1; n <= size; ++n) {
        shortest[static_cast<std::size_t>(n)] = table.shortest(n);
        known.shortestLength[static_cast<std::size_t>(n)] = table.shortest(n).length;
    }
    // Columns are settled from small n up, so a column mostly finds the columns below it
    // settled and prunes with their values; one that is still running is not used.
    known.table = &table;
    std::vector<uint8_t> pairs(ExactTable::pairCount(size));
    known.pairs = &pairs;
    std::vector<std::atomic<bool>> settled(static_cast<std::size_t>(size + 1));
    spread([&](int32_t n) {
        if (n == 2)
            table.through(1, 2) = trivialChain(2);
        if (n >= 3) {
            Known mine = known;
            for (int32_t b = 2; b < n; ++b)
                if (settled[static_cast<std::size_t>(b)].load(std::memory_order_acquire))
                    mine.settledColumns.insert(b);
            std::vector<ExactChain> witness(static_cast<std::size_t>(n));
            settleColumn(n, shortest, mine, witness.data());
            for (int32_t m = 1; m < n; ++m) {
                const ExactChain& chain = witness[static_cast<std::size_t>(m)];
                table.through(m, n) = chain;
                pairs[ExactTable::pairIndex(m, n)] = static_cast<uint8_t>(chain.length);
            }
        }
        settled[static_cast<std::size_t>(n)].store(true, std::memory_order_release);
        columnsDone.fetch_add(1);
    });
    if (stop.stop_requested())
        return std::nullopt;
    return table;
}
