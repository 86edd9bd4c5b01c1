#pragma once
// Rebuilds a chain through m that ends in n from the step codes.
#include <cstdint>

// Leaves the chain in ChainBuf[0..r] and returns r, or 0 when it built none.
int32_t calcLL(int32_t m, int32_t n, int32_t low, int32_t high);
