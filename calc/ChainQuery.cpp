#include "calc/ChainQuery.h"

#include <algorithm>
#include <string>

#include "calc/ChainCheck.h"
#include "calc/PairChain.h"
#include "tables/ChainTables.h"
#include "tables/Int32.h"
#include "trace/TraceLog.h"

QueryResult chainQuery(int32_t m, int32_t n)
{
    CalcLLCount = 0;
    if (n > TableSize)
        return {QueryOutcome::TableTooSmall, 0};
    if (m >= n)
        return {QueryOutcome::NotBelow, 0};
    if (!inTables(m) || !inTables(n) || LLHigh[m][n] <= 0 || LLLow[m][n] <= 0) {
        debugLine("cannot start Calculation since zero");
        return {QueryOutcome::ZeroBound, 0};
    }
    const int32_t r = calcLL(m, n, LLLow[m][n], add32(LLHigh[m][n], 1));
    if (r > 0 && isAdditionChain(ChainBuf, r, m, n))
        return {QueryOutcome::Chain, r};
    debugLine("not a valid chain: " + chainText(std::clamp(r, 0, ChainBufSize - 1)));
    return {QueryOutcome::NoValidChain, r};
}
