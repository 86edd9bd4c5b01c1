#pragma once
// A short chain by the factor method, to end the deepening of a single-number search early:
// for n = a * b, a chain for a followed by a times each element of a chain for b is a chain
// for n of L(a) + L(b) steps. It is only an upper bound; the search still proves every
// shorter length impossible.
#include "calc/LongChains.h"

// Factors below this get their shortest chains from shortestChain, which takes milliseconds
// there (and asks for no factor chain itself).
constexpr ChainNumber ExactFactorLimit = 1 << 12;

// The shortest chain this method finds over every way to split n into two factors, each
// factor's chain found the same way (exact when small); the binary method's chain when no
// split does better.
LongChain factorChain(ChainNumber n, std::stop_token stop = {});
