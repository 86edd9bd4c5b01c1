#pragma once
// How each element of an addition chain is formed: the two earlier elements it is the sum of.
#include <cstdint>
#include <vector>

// Indices into the chain of the two summands, left <= right; left == right is a doubling.
// The first element, and an element that is no sum of two earlier ones, have -1 for both.
struct ChainStep {
    int32_t left = -1;
    int32_t right = -1;
    bool operator==(const ChainStep&) const = default;
};

// One step per element of an increasing chain. Where an element has several ways to be
// formed, the one with the latest larger summand is taken, as a chain is usually read.
std::vector<ChainStep> chainSteps(const std::vector<int32_t>& chain);
// The same for chains beyond the 32-bit signed range.
std::vector<ChainStep> chainSteps(const std::vector<std::uint64_t>& chain);
