#pragma once
// The text of a list of the shortest chains through M to N: the list window shows it, and
// the command line can print it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/ExactChains.h"
#include "calc/LongChains.h"

// A list shows at most this many chains; a count above it says so in the heading.
constexpr std::size_t ChainListLimit = 100000;

// "5 shortest chains through 1 to 7", with "; the first 100000 are listed" when some but fewer
// than count are listed.
std::string chainListHeading(std::uint64_t m, std::uint64_t n, std::uint64_t count, std::size_t listed);

// The heading, then one chain a line as "(1,2,3,4,7)".
std::string chainListText(int32_t m, int32_t n, std::uint64_t count, const std::vector<ExactChain>& chains);

// The same for chains of any numbers (calc/ShortestChainList.h), written alike.
std::string chainListText(ChainNumber m, ChainNumber n, std::uint64_t count, const std::vector<LongChain>& chains);
