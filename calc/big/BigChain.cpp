// Refusals, elements, checks and cost of chains for big numbers.
#include "calc/big/BigChain.h"

#include <string>

namespace {

std::string shortText(const mpz_class& value)
{
    std::size_t digits = mpz_sizeinbase(value.get_mpz_t(), 10);
    if (digits <= 40)
        return value.get_str();
    return "a number of " + std::to_string(mpz_sizeinbase(value.get_mpz_t(), 2)) + " bits";
}

} // namespace

std::string bigChainRefusal(const mpz_class& n)
{
    if (n < 1)
        return "n must be at least 1.";
    std::size_t bits = mpz_sizeinbase(n.get_mpz_t(), 2);
    if (bits > BigChainBitLimit)
        return "n has " + std::to_string(bits) + " bits; the limit is " + std::to_string(BigChainBitLimit) + ".";
    return {};
}

std::vector<mpz_class> bigChainElements(const BigChain& chain)
{
    std::vector<mpz_class> elements(chain.steps.size() + 1);
    elements[0] = 1;
    for (std::size_t k = 0; k < chain.steps.size(); ++k) {
        const BigStep& s = chain.steps[k];
        if (s.left > k || s.right > k)
            break; // not a chain; bigChainFault says why
        elements[k + 1] = elements[s.left] + elements[s.right];
    }
    return elements;
}

std::string bigChainFault(const BigChain& chain, const mpz_class& n)
{
    const std::vector<BigStep>& steps = chain.steps;
    // Values live only until their last use, so a long chain's check holds few of them.
    std::vector<std::size_t> lastUse(steps.size() + 1, 0);
    for (std::size_t k = 0; k < steps.size(); ++k) {
        std::size_t step = k + 1;
        const BigStep& s = steps[k];
        for (std::uint32_t named : {s.left, s.right})
            if (named >= step)
                return "step " + std::to_string(step) + " names element " + std::to_string(named) +
                       ", which does not come before it.";
        if (s.right > s.left)
            return "step " + std::to_string(step) + " names element " + std::to_string(s.right) +
                   " second, after element " + std::to_string(s.left) + "; the later element comes first.";
        lastUse[s.left] = lastUse[s.right] = step;
    }
    std::vector<mpz_class> value(steps.size() + 1);
    value[0] = 1;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        std::size_t step = k + 1;
        value[step] = value[steps[k].left] + value[steps[k].right];
        if (value[step] <= value[k])
            return "step " + std::to_string(step) + " makes " + shortText(value[step]) +
                   ", which is not larger than element " + std::to_string(k) + ".";
        for (std::size_t done : {std::size_t(steps[k].left), std::size_t(steps[k].right), k})
            if (lastUse[done] <= step)
                mpz_class().swap(value[done]);
    }
    const mpz_class& end = value[steps.size()];
    if (end != n) {
        std::size_t endBits = mpz_sizeinbase(end.get_mpz_t(), 2), nBits = mpz_sizeinbase(n.get_mpz_t(), 2);
        if (endBits == nBits && endBits > 128)
            return "the chain ends in another number of " + std::to_string(endBits) + " bits than n.";
        return "the chain ends in " + shortText(end) + ", not in " + shortText(n) + ".";
    }
    return {};
}

BigChainCost bigChainCost(const BigChain& chain)
{
    BigChainCost cost;
    for (const BigStep& s : chain.steps)
        (s.isDoubling() ? cost.doublings : cost.additions) += 1;
    return cost;
}
