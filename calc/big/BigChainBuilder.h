#pragma once
// Builds a chain for a big number as a graph of additions over earlier elements, in any order a
// method finds convenient; finishing it puts the elements in increasing order, merges elements
// of equal value and drops the ones the end does not need.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/big/BigChain.h"

class BigChainBuilder {
public:
    using Node = std::uint32_t;
    static constexpr Node one = 0;

    Node add(Node a, Node b)
    {
        steps_.push_back(a >= b ? BigStep{a, b} : BigStep{b, a});
        return Node(steps_.size());
    }
    Node twice(Node a) { return add(a, a); }
    Node shift(Node a, std::size_t doublings)
    {
        for (std::size_t i = 0; i < doublings; ++i)
            a = twice(a);
        return a;
    }
    std::size_t size() const { return steps_.size(); }

    // The chain that ends in `end`: increasing, no value twice, every element used.
    BigChain finish(Node end, std::string method) const;

private:
    std::vector<BigStep> steps_;
};
