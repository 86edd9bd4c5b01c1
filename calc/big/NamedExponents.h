#pragma once
// The exponents of cryptography that people ask chains for, by name, as published with the
// lengths other tools reach: each is p - d for a modulus p (d = 2: an inversion by Fermat's
// little theorem, x^(p-2) = 1/x mod p).
#include <span>
#include <string_view>

struct NamedExponent {
    std::string_view name;
    std::string_view hex;     // the exponent, "0x..."
    std::string_view modulus; // p as an expression parseBigExponent reads
    unsigned d;               // the exponent is p - d
};

// The built-in rows, in the order they are listed.
std::span<const NamedExponent> namedExponents();

// The row called `name`, or nullptr.
const NamedExponent* findNamedExponent(std::string_view name);
