#include "calc/PairChain.h"

#include <algorithm>

#include "calc/TargetChain.h"
#include "tables/ChainTables.h"
#include "tables/Int32.h"
#include "trace/TraceLog.h"
#include "trace/UiHooks.h"

namespace {

int32_t smallChain(int32_t m, int32_t n)
{
    int32_t r = 1;
    ChainBuf[0] = 1;
    ChainBuf[1] = 2;
    if (m > 2)
        ChainBuf[++r] = m;
    if (n > 2)
        ChainBuf[++r] = n;
    return r;
}

// m is neither part of n = a + l: a chain through m, a and l, then n.
int32_t threeTargetFallback(int32_t m, int32_t n, int32_t a, int32_t l, int32_t low, int32_t high)
{
    int32_t targets[3];
    targets[0] = std::min(m, a);
    targets[2] = std::max(l, m);
    targets[1] = sub32(add32(m, n), add32(targets[0], targets[2]));
    const char letter = low == high ? 'h' : '?';
    traceLLL(targets, 3, low - 1, high - 1, letter);
    int32_t r = calcLLL(targets, 3, low - 1, high - 1);
    traceLLL(targets, 3, r, r, 'd');
    return appendToChain(r, n);
}

// A non-zero code names the smaller part of the last step n = a + l.
int32_t followCode(int32_t m, int32_t n, int32_t c, int32_t low, int32_t high)
{
    if (n < 2 * c)
        Hooks.showMessage("ERROR in DATA");
    const int32_t l = c > 0 ? n - c : n + n / c;
    const int32_t a = n - l;
    const int32_t lo = low - 1;
    const int32_t hi = high - 1;
    int32_t r;
    if (n == 2 * l && 2 * m < n)
        r = calcLL(m, n / 2, lo, hi);
    else if (n == 2 * l && n < 2 * m)
        r = calcLL(n / 2, m, lo, hi);
    else if (n == 2 * l && n == 2 * m)
        r = calcLL(1, m, lo, hi);
    else if (m == l)
        r = calcLL(n - m, m, lo, hi);
    else if (n == m + l)
        r = calcLL(m, n - m, lo, hi);
    else if (n == l + 1)
        r = calcLL(m, n - 1, lo, hi);
    else if (n == l + 2)
        r = calcLL(m, n - 2, lo, hi);
    else
        return threeTargetFallback(m, n, a, l, low, high);
    return appendToChain(r, n);
}

// Code 0: n = q * m + rem, a chain through rem ending in m, then the chain for q applied to m.
int32_t divisionSplit(int32_t m, int32_t n)
{
    const int32_t q = n / m;
    const int32_t rem = n % m;
    int32_t saved[ChainBufSize];
    const int32_t cnt = calcLL(1, q, LTable[q], add32(LTable[q], 1));
    std::copy(ChainBuf + 1, ChainBuf + 1 + cnt, saved + 1);
    const int32_t r = rem == 0 ? calcLL(1, m, LTable[m], add32(LTable[m], 1))
                               : calcLL(rem, m, LLLow[rem][m], add32(LLHigh[rem][m], 1));
    const int32_t last = r + cnt + (rem == 0 ? 0 : 1);
    if (last >= ChainBufSize)
        return 0;
    for (int32_t i = 1; i <= cnt; ++i)
        ChainBuf[r + i] = mul32(m, saved[i]);
    if (rem != 0)
        ChainBuf[last] = n;
    return last;
}

} // namespace

int32_t calcLL(int32_t m, int32_t n, int32_t low, int32_t high)
{
    if (low <= 0 || high <= 0) {
        debugLine("cannot apply calcLL on 0");
        return 0;
    }
    high = std::min(high, ChainBoundLimit);
    traceLL(m, n, low, high, 'g');
    if (10 * high < CalcLLCount)
        return 0;
    ++CalcLLCount;
    if (n <= 1)
        return 0;
    if (n <= 4)
        return smallChain(m, n);
    if (!inTables(m) || !inTables(n))
        return 0;   // a hand-edited table can point anywhere; such a step is refused
    if (m == 1 && ChainData[n][n] == 0)
        m = 2;
    const int32_t c = ChainData[m][n];
    if (c == 0)
        return divisionSplit(m, n);
    return followCode(m, n, c, low, high);
}
