#include "tables/ChainTables.h"

#include <algorithm>
#include <iterator>

int32_t TableSize = 0;
int32_t LTable[TableLimit + 1] = {};
int32_t LLLow[TableLimit + 1][TableLimit + 1] = {};
int32_t LLHigh[TableLimit + 1][TableLimit + 1] = {};
int32_t ChainData[TableLimit + 1][TableLimit + 1] = {};
int32_t ChainBuf[ChainBufSize] = {};
int32_t CalcLLCount = 0;
TableSource TablesSource = TableSource::None;

int32_t appendToChain(int32_t r, int32_t value)
{
    if (r < 0 || r + 1 >= ChainBufSize)
        return 0;
    ChainBuf[r + 1] = value;
    return r + 1;
}

void clearAllTables()
{
    TableSize = 0;
    std::fill(std::begin(LTable), std::end(LTable), 0);
    for (auto* table : {&LLLow, &LLHigh, &ChainData})
        for (auto& row : *table)
            std::fill(std::begin(row), std::end(row), 0);
    std::fill(std::begin(ChainBuf), std::end(ChainBuf), 0);
    CalcLLCount = 0;
    TablesSource = TableSource::None;
}
