#pragma once
// Builds the chain tables afresh for n = 1..TableSize.
#include <cstdint>

// Builds L(n), the bounds of LL(m,n) and the step codes. A TableSize above the
// table limit is refused: nothing is written.
void calcTable();

// The split points tried for n, in order, at positions 1..count; returns count (0 for n <= 6).
// positions needs room for 122 entries.
int32_t candidateList(int32_t n, int32_t* positions);

// The step code of n = a + (n - a), 1 <= a < n.
int32_t stepCode(int32_t a, int32_t n);

// An upper bound for LL(m, n) from dividing n by m, 1 <= m < n <= 248.
int32_t splitBound(int32_t m, int32_t n);
