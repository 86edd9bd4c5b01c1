#include "calc/FactorChain.h"

#include <map>

#include "calc/LongChainSearch.h"

namespace {

// a's chain, then a * b(i) for each later element of b's chain: each a * b(i) = a * b(j) +
// a * b(k) is a sum of two elements before it.
LongChain product(const LongChain& a, const LongChain& b)
{
    LongChain chain = a;
    const ChainNumber factor = a.elements.back();
    for (std::size_t i = 1; i < b.elements.size(); ++i)
        chain.elements.push_back(factor * b.elements[i]);
    return chain;
}

class FactorChains {
public:
    explicit FactorChains(std::stop_token stop) : stop_(std::move(stop)) {}

    LongChain of(ChainNumber n)
    {
        if (const auto known = found_.find(n); known != found_.end())
            return known->second;
        LongChain best = binaryChain(n);
        if (n < ExactFactorLimit) {
            if (auto exact = shortestChain(n, stop_))
                best = std::move(*exact);
        } else {
            for (ChainNumber a = 2; a * a <= n && !stop_.stop_requested(); ++a) {
                if (n % a != 0)
                    continue;
                LongChain chain = product(of(a), of(n / a));
                if (chain.length() < best.length())
                    best = std::move(chain);
            }
        }
        found_.emplace(n, best);
        return best;
    }

private:
    std::stop_token stop_;
    std::map<ChainNumber, LongChain> found_;
};

} // namespace

LongChain factorChain(ChainNumber n, std::stop_token stop)
{
    return FactorChains(std::move(stop)).of(n);
}
