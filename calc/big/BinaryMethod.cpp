#include "calc/big/BigChainBuilder.h"
#include "calc/big/BigMethods.h"

BigChain binaryBigChain(const mpz_class& n)
{
    BigChainBuilder chain;
    BigChainBuilder::Node end = BigChainBuilder::one;
    for (std::size_t i = mpz_sizeinbase(n.get_mpz_t(), 2) - 1; i-- > 0;) {
        end = chain.twice(end);
        if (mpz_tstbit(n.get_mpz_t(), i))
            end = chain.add(end, BigChainBuilder::one);
    }
    return chain.finish(end, "binary");
}
