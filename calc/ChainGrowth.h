#pragma once
// How far the rest of an addition chain can climb: upper bounds of the element m steps above
// the top of a chain, from its last two elements and the number of steps among those m that
// are not doublings of the element before. The long-chain search cuts every prefix from which
// its end is out of reach.
#include <cstdint>

using ChainNumber = std::uint64_t;

// a + b and a * b, held at the largest 64-bit value instead of wrapping: a bound that does
// not fit exceeds every end the searches take.
ChainNumber saturatingAdd(ChainNumber a, ChainNumber b);
ChainNumber saturatingMul(ChainNumber a, ChainNumber b);
ChainNumber saturatingShift(ChainNumber a, int s);

// The largest element that m more steps can reach from a chain whose last two elements are
// p < c (p = 0 when c is the first element), when exactly f of those steps are not doublings
// of the element before (0 <= f <= m; 0 when f > m). Never smaller when f shrinks, so the
// bound for the least f a chain can need holds for all of them.
ChainNumber growthBound(int m, int f, ChainNumber p, ChainNumber c);
