#include <string>

#include "calc/big/BigChainBuilder.h"
#include "calc/big/BigMethods.h"
#include "calc/big/BigTerms.h"

BigChain slidingWindowBigChain(const mpz_class& n, unsigned width)
{
    std::vector<BigTerm> terms = windowTerms(n, width);
    std::vector<mpz_class> digits = termDigits(terms);
    BigChainBuilder chain;
    std::map<mpz_class, BigChainBuilder::Node> digitNode{{1, BigChainBuilder::one}};
    if (digits.back() > 1) {
        BigChainBuilder::Node two = chain.twice(BigChainBuilder::one);
        BigChainBuilder::Node odd = BigChainBuilder::one;
        for (mpz_class value = 3; value <= digits.back(); value += 2)
            digitNode[value] = odd = chain.add(odd, two);
    }
    return chain.finish(evaluateTerms(chain, terms, digitNode), "sliding window, width " + std::to_string(width));
}
