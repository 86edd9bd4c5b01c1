#pragma once
// Every shortest chain through m that ends in n, for any n up to 2^32 - 1: counted and listed
// by one search, so that the list and its count can't disagree. Chains are told apart by
// their numbers alone, as countShortestChainsThrough counts them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include "calc/LongChains.h"

struct ShortestChainList {
    int length = 0;                  // LL(m, n), the length of every chain
    std::uint64_t count = 0;         // K(m, n): every shortest chain, also those not listed
    std::vector<LongChain> chains;   // the first min(count, cap) in ascending lexicographic order
};

// K(m, n) with the first `cap` of its chains in ascending lexicographic order (compared
// number by number; all have the same length). 1 <= m < n <= LongChainLimit, else nothing;
// nothing too when stopped. Past the cap the chains are counted, not kept.
std::optional<ShortestChainList> listShortestChainsThrough(ChainNumber m, ChainNumber n, std::size_t cap,
                                                           std::stop_token stop = {},
                                                           SearchProgress* progress = nullptr);
