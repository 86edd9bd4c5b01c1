#pragma once
// What every chain for a big number must do: pass the core's check, and compute x^n mod p for
// random primes p the same as GMP's powm, one multiplication per step.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include "calc/big/BigChain.h"

inline mpz_class powerThroughChain(const BigChain& chain, const mpz_class& x, const mpz_class& p)
{
    std::vector<mpz_class> power(chain.steps.size() + 1);
    power[0] = x % p;
    for (std::size_t k = 0; k < chain.steps.size(); ++k)
        power[k + 1] = power[chain.steps[k].left] * power[chain.steps[k].right] % p;
    return power.back();
}

// Checks `chain` for n with a few random primes of `primeBits` bits and random bases.
inline void expectChainComputesPower(const BigChain& chain, const mpz_class& n, unsigned seed,
                                     unsigned primeBits = 127)
{
    ASSERT_EQ(bigChainFault(chain, n), "") << chain.method;
    gmp_randclass random(gmp_randinit_default);
    random.seed(seed);
    for (int round = 0; round < 3; ++round) {
        mpz_class p = random.get_z_bits(primeBits);
        mpz_nextprime(p.get_mpz_t(), p.get_mpz_t());
        mpz_class x = random.get_z_range(p - 2) + 2;
        mpz_class expected;
        mpz_powm(expected.get_mpz_t(), x.get_mpz_t(), n.get_mpz_t(), p.get_mpz_t());
        EXPECT_EQ(powerThroughChain(chain, x, p), expected) << chain.method << ", p = " << p;
    }
}
