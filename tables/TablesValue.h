#pragma once
// Chain tables as a value: what a reading of the table file makes before anything is taken
// into the tables in use. Same shapes and index conventions as the globals of ChainTables.h.
#include <cstdint>

#include "tables/ChainTables.h"

struct ChainTablesValue {
    int32_t size = 0;                                        // n = 1..size
    int32_t lTable[TableLimit + 1] = {};                     // L(n)
    int32_t llLow[TableLimit + 1][TableLimit + 1] = {};      // [m][n], m < n
    int32_t llHigh[TableLimit + 1][TableLimit + 1] = {};     // [m][n], m < n
    int32_t chainData[TableLimit + 1][TableLimit + 1] = {};  // [m][n], m <= n
};

// Takes whole tables read from the table file into the tables in use: TableSize, and for
// n = 1..size L(n), both bounds of m < n and the codes of m <= n. Entries beyond them keep
// what they hold, as after a reading. The tables' source becomes Read.
void installTables(const ChainTablesValue& tables);
