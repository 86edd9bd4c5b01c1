#pragma once
// L(x) for the small numbers, found once per process by the long-chain search itself and
// kept for the pruning of every later search (a prefix a0..ai is a chain for ai, so
// L(ai) <= i); beyond it the plain lower bounds apply.
#include "calc/LongChainSearch.h"

// How far the kept values reach: L(x) for every x below this.
constexpr ChainNumber SmallShortestLimit = ChainNumber{1} << 8;

// The bound over the kept values; built on first use (thread-safe), then shared read-only.
const ShortestBound& smallShortestBound();
