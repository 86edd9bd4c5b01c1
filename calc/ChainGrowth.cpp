#include "calc/ChainGrowth.h"

#include <algorithm>
#include <array>
#include <limits>

// Why growthBound holds. Write a step that doubles the element before it D, any other step N.
// After a D the last two elements are (c, 2c). An N step a(i+1) = a(x) + a(y), x <= y <= i,
// not x = y = i, is at most a(i) + a(i-1): either y = i and x <= i - 1, or both are at most
// i - 1. So the pair (p, c) of the last two elements is bounded, element by element, by the
// maps D: (p, c) -> (c, 2c) and N: (p, c) -> (c, c + p), and since both maps only grow when
// their arguments grow, running them on the bounds bounds every chain.
//   j0 N steps from (p, c) give F(j0+1) c + F(j0) p (F the Fibonacci numbers, F(1) = F(2) = 1).
// From the pair (c/2, c) that every D leaves, a block of g N steps multiplies the top by
// F(g+3) / 2, and a D by 2; so once the first D has come, a sequence with d D steps whose N
// steps form blocks g1, g2, ... multiplies by 2^d * prod F(gi+3) / 2. Two blocks joined in one
// never multiply less: F(a+3) F(b+3) <= 2 F(a+b+3), the difference being F(a) F(b) >= 0 (from
// F(u+v) = F(u) F(v+1) + F(u-1) F(v)). So the largest top has j0 N steps first, then one D,
// the other f - j0 N steps in one block, then the other D steps:
//   (F(j0+1) c + F(j0) p) * F(f-j0+3) * 2^(d-1), or with j0 = f: (F(f+1) c + F(f) p) * 2^d.
// Fewer N steps never give less: with one N more and one D less each term shrinks by
// F(g+4) / (2 F(g+3)) <= 1, and the all-N-first term by (F(f+2) c + F(f+1) p) / (2 F(f+1) c +
// 2 F(f) p) <= 1 (as p < c).

namespace {

constexpr ChainNumber Most = std::numeric_limits<ChainNumber>::max();

// F(0..93): the Fibonacci numbers that fit in 64 bits.
constexpr std::array<ChainNumber, 94> fibonacci()
{
    std::array<ChainNumber, 94> f{};
    f[1] = 1;
    for (std::size_t i = 2; i < f.size(); ++i)
        f[i] = f[i - 1] + f[i - 2];
    return f;
}

constexpr std::array<ChainNumber, 94> Fib = fibonacci();

ChainNumber fib(int i)
{
    return i < static_cast<int>(Fib.size()) ? Fib[static_cast<std::size_t>(i)] : Most;
}

} // namespace

ChainNumber saturatingAdd(ChainNumber a, ChainNumber b)
{
    return a > Most - b ? Most : a + b;
}

ChainNumber saturatingMul(ChainNumber a, ChainNumber b)
{
    if (a != 0 && b > Most / a)
        return Most;
    return a * b;
}

ChainNumber saturatingShift(ChainNumber a, int s)
{
    if (a == 0)
        return 0;
    if (s >= 64 || a > (Most >> s))
        return Most;
    return a << s;
}

ChainNumber growthBound(int m, int f, ChainNumber p, ChainNumber c)
{
    if (f < 0 || f > m)
        return 0;
    if (f == 0)
        return saturatingShift(c, m);
    const int d = m - f;
    ChainNumber best = 0;
    for (int j0 = 0; j0 <= f; ++j0) {
        const ChainNumber base = saturatingAdd(saturatingMul(fib(j0 + 1), c), saturatingMul(fib(j0), p));
        ChainNumber reach = 0;
        if (j0 == f)
            reach = saturatingShift(base, d);
        else if (d >= 1)
            reach = saturatingShift(saturatingMul(base, fib(f - j0 + 3)), d - 1);
        best = std::max(best, reach);
    }
    return best;
}
