#pragma once
// What an exhaustive search says about a chain shown for M and N: the line below the chain
// in the main window, and the verdict the command line prints.
#include <cstdint>
#include <string>

#include "calc/ExactChains.h"

// exact is calcExactLL(m, n); shownLength the length of the checked chain shown for the pair.
// Empty when the search had no answer for the pair.
std::string verdictText(int32_t m, int32_t n, int32_t shownLength, const ExactChain& exact);
