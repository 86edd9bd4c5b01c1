#include "calc/big/BigTerms.h"

#include <algorithm>

std::vector<BigTerm> windowTerms(const mpz_class& n, unsigned width)
{
    std::vector<BigTerm> terms;
    std::size_t bits = mpz_sizeinbase(n.get_mpz_t(), 2);
    for (std::size_t i = bits; i-- > 0;) {
        if (!mpz_tstbit(n.get_mpz_t(), i))
            continue;
        std::size_t low = i + 1 >= width ? i + 1 - width : 0;
        while (!mpz_tstbit(n.get_mpz_t(), low))
            ++low;
        mpz_class digit;
        mpz_fdiv_q_2exp(digit.get_mpz_t(), n.get_mpz_t(), low);
        mpz_fdiv_r_2exp(digit.get_mpz_t(), digit.get_mpz_t(), i - low + 1);
        terms.push_back({low, digit});
        i = low;
    }
    return terms;
}

std::vector<mpz_class> termDigits(const std::vector<BigTerm>& terms)
{
    std::vector<mpz_class> digits;
    for (const BigTerm& t : terms)
        digits.push_back(t.digit);
    std::sort(digits.begin(), digits.end());
    digits.erase(std::unique(digits.begin(), digits.end()), digits.end());
    return digits;
}

BigChainBuilder::Node evaluateTerms(BigChainBuilder& chain, const std::vector<BigTerm>& terms,
                                    const std::map<mpz_class, BigChainBuilder::Node>& digitNode)
{
    BigChainBuilder::Node sum = digitNode.at(terms.front().digit);
    std::size_t position = terms.front().position;
    for (std::size_t k = 1; k < terms.size(); ++k) {
        sum = chain.shift(sum, position - terms[k].position);
        sum = chain.add(sum, digitNode.at(terms[k].digit));
        position = terms[k].position;
    }
    return chain.shift(sum, position);
}
