#include "calc/big/BigEnsemble.h"

#include "calc/big/BigMethods.h"

std::vector<BigMethodEntry> bigMethodsFor(const mpz_class& n, const BigChainOptions& /*options*/)
{
    std::vector<BigMethodEntry> methods;
    std::size_t bits = mpz_sizeinbase(n.get_mpz_t(), 2);
    // A window wider than about log2(bits) + 2 spends more on its digits than it saves.
    unsigned widest = 2;
    while (widest < 20 && (std::size_t{1} << (widest - 1)) < bits)
        ++widest;
    for (unsigned width = 2; width <= widest; ++width)
        methods.push_back({[n, width](std::stop_token) { return std::optional(slidingWindowBigChain(n, width)); }});
    return methods;
}
