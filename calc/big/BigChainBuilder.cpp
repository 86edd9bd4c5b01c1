#include "calc/big/BigChainBuilder.h"

#include <algorithm>
#include <numeric>

namespace {

// The nodes `end` depends on, in their order, `end` last.
std::vector<std::uint32_t> neededNodes(const std::vector<BigStep>& steps, std::uint32_t end)
{
    std::vector<char> needed(end + 1, 0);
    needed[end] = 1;
    for (std::uint32_t node = end; node > 0; --node) {
        if (!needed[node])
            continue;
        needed[steps[node - 1].left] = 1;
        needed[steps[node - 1].right] = 1;
    }
    needed[0] = 1;
    std::vector<std::uint32_t> kept;
    for (std::uint32_t node = 0; node <= end; ++node)
        if (needed[node])
            kept.push_back(node);
    return kept;
}

// The index of the last element not larger than every element before it (0 when the
// elements increase throughout). Only elements up to there need sorting, so only their values
// are kept; later values live only until their last use.
std::size_t lastDescent(const std::vector<BigStep>& steps)
{
    std::vector<std::size_t> lastUse(steps.size() + 1, 0);
    for (std::size_t k = 0; k < steps.size(); ++k)
        lastUse[steps[k].left] = lastUse[steps[k].right] = k + 1;
    std::vector<mpz_class> value(steps.size() + 1);
    value[0] = 1;
    mpz_class largest = 1;
    std::size_t descent = 0;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        value[k + 1] = value[steps[k].left] + value[steps[k].right];
        if (value[k + 1] <= largest)
            descent = k + 1;
        else
            largest = value[k + 1];
        for (std::uint32_t used : {steps[k].left, steps[k].right})
            if (lastUse[used] == k + 1 && used != 0)
                mpz_class().swap(value[used]);
    }
    return descent;
}

} // namespace

BigChain BigChainBuilder::finish(Node end, std::string method) const
{
    // Renumber the needed nodes in their order first.
    std::vector<std::uint32_t> kept = neededNodes(steps_, end);
    std::vector<std::uint32_t> index(end + 1, 0);
    for (std::uint32_t i = 0; i < kept.size(); ++i)
        index[kept[i]] = i;
    std::vector<BigStep> steps;
    steps.reserve(kept.size() - 1);
    for (std::size_t i = 1; i < kept.size(); ++i) {
        const BigStep& s = steps_[kept[i] - 1];
        steps.push_back({index[s.left], index[s.right]});
    }

    std::size_t descent = lastDescent(steps);
    if (descent > 0) {
        // Sort the elements up to the last descent by value and merge equal ones; an element's
        // parts are smaller than it, so they still come before it.
        std::vector<mpz_class> value(descent + 1);
        value[0] = 1;
        for (std::size_t k = 0; k < descent; ++k)
            value[k + 1] = value[steps[k].left] + value[steps[k].right];
        std::vector<std::uint32_t> order(descent + 1);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return value[a] < value[b]; });
        std::vector<std::uint32_t> renamed(steps.size() + 1);
        std::vector<BigStep> sorted;
        std::vector<std::uint32_t> origin; // the old index of each new element
        origin.push_back(0);
        renamed[0] = 0;
        for (std::size_t i = 1; i < order.size(); ++i) {
            std::uint32_t old = order[i];
            if (value[old] == value[origin.back()]) {
                renamed[old] = std::uint32_t(origin.size() - 1);
                continue;
            }
            const BigStep& s = steps[old - 1];
            std::uint32_t a = renamed[s.left], b = renamed[s.right];
            sorted.push_back(a >= b ? BigStep{a, b} : BigStep{b, a});
            renamed[old] = std::uint32_t(origin.size());
            origin.push_back(old);
        }
        for (std::size_t k = descent; k < steps.size(); ++k) {
            std::uint32_t a = renamed[steps[k].left], b = renamed[steps[k].right];
            sorted.push_back(a >= b ? BigStep{a, b} : BigStep{b, a});
            renamed[k + 1] = std::uint32_t(sorted.size());
        }
        // Merging may have left elements unused.
        BigChainBuilder again;
        again.steps_ = std::move(sorted);
        return again.finish(Node(again.steps_.size()), std::move(method));
    }
    return BigChain{std::move(steps), std::move(method)};
}
