#pragma once
// The main window's chain query for M and N, from the bounds check to a checked chain.
#include <cstdint>

enum class QueryOutcome {
    TableTooSmall,   // N lies beyond the tables: "The table must be made larger!"
    NotBelow,        // M is not below N: nothing happens
    ZeroBound,       // a bound of the pair is not positive; the debug memo says so
    Chain,           // ChainBuf[0..length] is an addition chain through M ending in N
    NoValidChain,    // what was built is no such chain; the debug memo shows it
};

struct QueryResult {
    QueryOutcome outcome;
    int32_t length;   // r, for Chain
};

// Sets CalcLLCount to 0 and asks calcLL for the pair with its bounds, the upper one plus one.
QueryResult chainQuery(int32_t m, int32_t n);
