#include "tables/TablesValue.h"

#include <algorithm>

void installTables(const ChainTablesValue& tables)
{
    const int32_t size = std::clamp(tables.size, 0, TableLimit);
    TableSize = tables.size;
    for (int32_t n = 1; n <= size; ++n) {
        LTable[n] = tables.lTable[n];
        for (int32_t m = 1; m <= n; ++m) {
            ChainData[m][n] = tables.chainData[m][n];
            if (m < n) {
                LLLow[m][n] = tables.llLow[m][n];
                LLHigh[m][n] = tables.llHigh[m][n];
            }
        }
    }
    TablesSource = TableSource::Read;
}
