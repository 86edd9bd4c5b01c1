#pragma once
// Chains to emit: a small one written out by hand and random star chains, whose later steps
// read values made long before, so that temporaries must be kept and taken over.
#include <random>

#include "calc/big/BigChain.h"

// 1 2 3 6 12 24 27: a doubling, an addition, a run of three doublings, an addition of an old value.
inline BigChain chainFor27()
{
    BigChain chain;
    chain.steps = {{0, 0}, {1, 0}, {2, 2}, {3, 3}, {4, 4}, {5, 2}};
    chain.method = "by hand";
    return chain;
}

// Each step adds the last element to a random earlier one; a third of them are doublings.
inline BigChain randomStarChain(std::mt19937_64& random, std::size_t length)
{
    BigChain chain;
    chain.method = "random star chain";
    for (std::uint32_t k = 0; k < length; ++k) {
        const bool doubling = random() % 3 == 0;
        const std::uint32_t right = doubling ? k : static_cast<std::uint32_t>(random() % (k + 1));
        chain.steps.push_back({k, right});
    }
    return chain;
}
