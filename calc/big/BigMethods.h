#pragma once
// The methods of the ensemble, each a plain function of n. Each returns a chain that ends in n
// (checked again before it leaves the core), or nothing when stopped.
#include <optional>
#include <stop_token>

#include <gmpxx.h>

#include "calc/big/BigChain.h"

// Left to right through the bits: a doubling for each bit, an addition for each one.
BigChain binaryBigChain(const mpz_class& n);

// Sliding windows of at most `width` bits over the odd digits 1, 3, ..., 2^width - 1 that the
// windows use, made by adding 2 to the one before.
BigChain slidingWindowBigChain(const mpz_class& n, unsigned width);
