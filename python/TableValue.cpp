#include "python/TableValue.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "calc/ChainQuery.h"
#include "calc/TableBuilder.h"

namespace {

std::mutex coreTables;

// Rows 0..size of a global table, row m at m * stride of the value's array.
void copyOut(const int32_t (&table)[TableLimit + 1][TableLimit + 1], int32_t size, std::vector<int32_t>& out)
{
    const auto stride = static_cast<std::size_t>(size + 1);
    out.assign(stride * stride, 0);
    for (int32_t m = 0; m <= size; ++m)
        std::copy_n(table[m], stride, out.begin() + static_cast<std::ptrdiff_t>(m * stride));
}

void copyIn(const std::vector<int32_t>& in, int32_t size, int32_t (&table)[TableLimit + 1][TableLimit + 1])
{
    const auto stride = static_cast<std::size_t>(size + 1);
    for (int32_t m = 0; m <= size; ++m)
        std::copy_n(in.begin() + static_cast<std::ptrdiff_t>(m * stride), stride, table[m]);
}

} // namespace

std::unique_lock<std::mutex> lockCoreTables()
{
    return std::unique_lock<std::mutex>(coreTables);
}

TableValue captureTables()
{
    TableValue value;
    value.size = std::clamp(TableSize, 0, TableLimit);
    value.source = TablesSource;
    value.L.assign(LTable, LTable + value.size + 1);
    copyOut(LLLow, value.size, value.low);
    copyOut(LLHigh, value.size, value.high);
    copyOut(ChainData, value.size, value.codes);
    return value;
}

void restoreTables(const TableValue& value)
{
    clearAllTables();
    TableSize = value.size;
    TablesSource = value.source;
    std::copy(value.L.begin(), value.L.end(), LTable);
    copyIn(value.low, value.size, LLLow);
    copyIn(value.high, value.size, LLHigh);
    copyIn(value.codes, value.size, ChainData);
}

TableValue buildTables(int32_t size)
{
    const auto lock = lockCoreTables();
    clearAllTables();
    TableSize = size;
    calcTable();
    return captureTables();
}

std::vector<int32_t> chainInTables(const TableValue& value, int32_t m, int32_t n)
{
    const auto lock = lockCoreTables();
    restoreTables(value);
    const QueryResult result = chainQuery(m, n);
    switch (result.outcome) {
    case QueryOutcome::TableTooSmall:
        throw std::invalid_argument("The table must be made larger!");
    case QueryOutcome::NotBelow:
        throw std::invalid_argument("M must be smaller than N.");
    case QueryOutcome::ZeroBound:
        throw std::invalid_argument("cannot start Calculation since zero");
    case QueryOutcome::NoValidChain:
        throw std::invalid_argument("No valid addition chain was found for M = " + std::to_string(m)
                                    + ", N = " + std::to_string(n) + ".");
    case QueryOutcome::Chain:
        break;
    }
    return std::vector<int32_t>(ChainBuf, ChainBuf + result.length + 1);
}
