#pragma once
// The one reader of N for chains of any size, shared by the command line, Python and the
// window: a decimal or 0x-hexadecimal number, or an expression of them with + - * / ^ and
// parentheses ("2^255-21", "(2^256-2^32-977+1)/4"). Every division must be exact, and no
// part of the expression may grow past BigExpressionBitLimit bits, so "2^2^40" is refused at
// once instead of filling the memory.
#include <cstddef>
#include <string>
#include <string_view>

#include <gmpxx.h>

// The largest number of bits any intermediate result may have: room for a product of two
// numbers at the chain's limit and a little more.
constexpr std::size_t BigExpressionBitLimit = 4 * 65536;

struct BigExpressionValue {
    mpz_class value;
    std::string refusal; // in plain English, naming the character where it went wrong; empty when fine
    bool ok() const { return refusal.empty(); }
};

// The value of `text`, any whole number (negative ones too).
BigExpressionValue evaluateBigExpression(std::string_view text);

// The value of `text` as the N of a chain: also refused when it is below 1 or has more bits
// than the chains take (BigChainBitLimit).
BigExpressionValue parseBigExponent(std::string_view text);
