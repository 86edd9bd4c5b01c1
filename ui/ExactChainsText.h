#pragma once
// What the exact chains window reads and writes as text: n and the numbers a chain must pass
// through, as the user typed them, and a chain as "(1,2,4,...)".
#include <string>
#include <string_view>
#include <vector>

#include "calc/LongChains.h"

// A query as typed: n, and the numbers through which the chain must go (none when the field
// is empty). `refusal` says in plain English what is wrong with them; empty when they are fine.
struct ExactQueryInput {
    ChainNumber n = 0;
    std::vector<ChainNumber> through;
    std::string refusal;
};

// Reads n ("12509") and the through field ("3, 5, 11"); spaces around the numbers are allowed.
ExactQueryInput readExactQuery(std::string_view nText, std::string_view throughText);

// "(1,2,4,8)".
std::string longChainText(const LongChain& chain);
