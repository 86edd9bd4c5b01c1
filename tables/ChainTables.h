#pragma once
// The global chain tables. Every routine reaches them directly by index;
// entries 1..TableLimit are addressed by the numbers themselves, index 0 is unused.
#include <cstdint>

constexpr int32_t TableLimit = 248;
constexpr int32_t ChainBufSize = 20;

extern int32_t TableSize;                                   // tables hold n = 1..TableSize
extern int32_t LTable[TableLimit + 1];                      // L(n)
extern int32_t LLLow[TableLimit + 1][TableLimit + 1];       // lower bound of LL(m,n), [m][n]
extern int32_t LLHigh[TableLimit + 1][TableLimit + 1];      // upper bound of LL(m,n), [m][n]
extern int32_t ChainData[TableLimit + 1][TableLimit + 1];   // step code of [m][n]
extern int32_t ChainBuf[ChainBufSize];                      // the chain last built, ChainBuf[0] = 1
extern int32_t CalcLLCount;                                 // calcLL calls accepted in this query

// Where the tables' contents come from, so that the windows tell the user where the tables
// stand. A reading is taken in only when whole, so the tables are always whole.
enum class TableSource {
    None,      // nothing built or read in this run
    Built,     // built in this run and not saved since
    Saved,     // built in this run and saved to the table file since
    Read,      // read completely from the table file
};
extern TableSource TablesSource;

// No chain that fits ChainBuf is longer, so no chain bound needs to be larger.
constexpr int32_t ChainBoundLimit = ChainBufSize;

// True when x may index the tables.
constexpr bool inTables(int32_t x) { return x >= 1 && x <= TableLimit; }

// Puts value behind the chain ChainBuf[0..r] and returns r + 1; 0 when it would not fit.
int32_t appendToChain(int32_t r, int32_t value);

// Sets every table, TableSize, ChainBuf and CalcLLCount back to zero, as at program start.
void clearAllTables();
