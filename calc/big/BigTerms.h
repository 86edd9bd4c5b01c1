#pragma once
// A number written as a sum of terms digit * 2^position, the digits drawn from a small
// dictionary, and the chain that evaluates such a sum from the top term down (Horner's rule):
// double up to the next term's position, add its digit.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include <gmpxx.h>

#include "calc/big/BigChainBuilder.h"

struct BigTerm {
    std::size_t position = 0;
    mpz_class digit; // odd
};

// Terms from the top down, as sliding windows of at most `width` bits that start and end in a
// one; the digits are below 2^width.
std::vector<BigTerm> windowTerms(const mpz_class& n, unsigned width);

// The distinct digits of `terms`.
std::vector<mpz_class> termDigits(const std::vector<BigTerm>& terms);

// The chain's end for the sum of `terms` (ordered from the top down), each digit's element in
// `digitNode`.
BigChainBuilder::Node evaluateTerms(BigChainBuilder& chain, const std::vector<BigTerm>& terms,
                                    const std::map<mpz_class, BigChainBuilder::Node>& digitNode);
