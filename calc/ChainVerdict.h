#pragma once
// What an exhaustive search says about a chain shown for M and N: the line below the chain
// in the main window, and the verdict the command line prints.
#include <cstdint>
#include <optional>
#include <string>

#include "calc/ExactChains.h"

// The line in three parts, so that a window can make the count a link: before, the count in
// decimal when there is one, after.
struct VerdictLine {
    std::string before;
    std::optional<std::uint64_t> count;
    std::string after;

    std::string text() const;
};

// exact is calcExactLL(m, n); shownLength the length of the checked chain shown for the pair;
// count, when known, the number of shortest chains through m to n (countShortestChains).
// Empty when the search had no answer for the pair.
VerdictLine verdictLine(int32_t m, int32_t n, int32_t shownLength, const ExactChain& exact,
                        std::optional<std::uint64_t> count = std::nullopt);

// verdictLine(...).text().
std::string verdictText(int32_t m, int32_t n, int32_t shownLength, const ExactChain& exact,
                        std::optional<std::uint64_t> count = std::nullopt);
