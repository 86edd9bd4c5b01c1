#pragma once
// The top-down search for chains of numbers whose smaller values have known L: it keeps the
// set S of numbers the chain must hold and, largest first, splits each one not yet built
// into two summands, which join S. With L of the smaller numbers as its bound it decides at
// once, for most splits, that no chain of the length asked can hold S.
#include <optional>
#include <span>
#include <stop_token>

#include "calc/LongChainSearch.h"
#include "calc/ShortestLengthTable.h"

// A chain of at most `length` steps for `end` that holds every number of `wanted` (each
// above 1 and below end), or none; `stopped` when the stop token ended the search. The chain
// is the first one of the search's fixed order (see findSplitChain in SplitSearch.cpp),
// whatever the table holds at the time: the table only prunes. Needs end < table.size().
struct SplitResult {
    bool stopped = false;
    std::optional<LongChain> found;
};
SplitResult findSplitChain(ChainNumber end, int length, std::span<const ChainNumber> wanted,
                           const ShortestLengthTable& table, std::stop_token stop);

// A lower bound of L(n) from the table: 1 + the least L(p) for n / 2 <= p < n.
int lastStepBound(ChainNumber n, const ShortestLengthTable& table);

// The shortest such chain, by deepening from a proven lower bound up to and including the
// best known upper bound, so the chain is always the search's first one of length L; nothing
// when stopped.
std::optional<LongChain> shortestSplitChain(ChainNumber end, std::span<const ChainNumber> wanted,
                                             const ShortestLengthTable& table, std::stop_token stop,
                                             SearchProgress* progress = nullptr);
