#pragma once
// The chain tables as a value that Python holds: the core keeps one set of global tables, so
// every operation on a value takes the core's lock, puts the value into the globals, works,
// and takes the result out again. Two Python threads thus never meet in the globals.
#include <cstdint>
#include <mutex>
#include <vector>

#include "tables/ChainTables.h"

struct TableValue {
    int32_t size = 0;
    TableSource source = TableSource::None;
    // Indexed by the numbers themselves, as the globals are: L[n], and [m][n] at m * stride + n.
    std::vector<int32_t> L;
    std::vector<int32_t> low;
    std::vector<int32_t> high;
    std::vector<int32_t> codes;

    int32_t stride() const { return size + 1; }
};

// Held by whoever touches the global tables, the trace hooks or DebugFlags.
std::unique_lock<std::mutex> lockCoreTables();

// The globals for n = 1..TableSize as a value; the caller holds the lock.
TableValue captureTables();

// Puts the value into the globals, clearing everything beyond it; the caller holds the lock.
void restoreTables(const TableValue& value);

// The tables that the table window's Calc builds for 1..size, 1 <= size <= TableLimit.
TableValue buildTables(int32_t size);

// What the main window's Calc shows for M and N: the chain and its length. A query that
// gives no chain throws std::invalid_argument with the main window's message.
std::vector<int32_t> chainInTables(const TableValue& value, int32_t m, int32_t n);
