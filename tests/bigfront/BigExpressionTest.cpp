// The reader of N: values of good expressions, and the refusal of each kind of bad one.
#include <gtest/gtest.h>

#include "calc/big/BigExpression.h"

namespace {

struct Good {
    const char* text;
    const char* value; // in hexadecimal, "-" for a negative one
};

const Good GoodExpressions[] = {
    {"1", "1"},
    {"255", "ff"},
    {"  0x7fffFFFF ", "7fffffff"},
    {"0X10", "10"},
    {"007", "7"},
    {"2^255-19", "7fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffed"},
    {"2^255 - 21", "7fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffeb"},
    {"2\u2212 1", "1"},
    {"(2^256-2^32-977+1)/4", "3fffffffffffffffffffffffffffffffffffffffffffffffffffffffbfffff0c"},
    {"2^3^2", "200"},            // powers group from the right
    {"2**10", "400"},
    {"-2^2+5", "1"},             // a sign binds looser than a power
    {"(-2)^3+9", "1"},
    {"(-1)^1000001 + 2", "1"},
    {"0^0", "1"},
    {"1^(2^100000)", "1"},       // no power of 1 is too large
    {"10-2*3", "4"},
    {"100/10/5", "2"},           // left to right
    {"2*(3+4)*5", "46"},
    {"--5", "5"},
    {"((((7))))", "7"},
};

struct Bad {
    const char* text;
    const char* refusal;
};

const Bad BadExpressions[] = {
    {"", "The expression is empty."},
    {"   ", "The expression is empty."},
    {"2^", "The expression ends where a number or '(' was expected."},
    {"2^^3", "Unexpected '^' at character 3; a number or '(' was expected."},
    {"2 3", "Unexpected '3' at character 3; an operator (+ - * / ^) or the end was expected."},
    {"(2+3", "The expression ends before the ')' that closes the '(' at character 1."},
    {"(2+3]", "Unexpected ']' at character 5; the ')' that closes the '(' at character 1 was expected."},
    {"2+3)", "Unexpected ')' at character 4; an operator (+ - * / ^) or the end was expected."},
    {"\u2212\u2212x", "Unexpected 'x' at character 3; a number or '(' was expected."},
    {"0x", "The '0x' at character 1 is not followed by hexadecimal digits."},
    {"12ab", "Unexpected 'a' at character 3 inside the number that starts at character 1."},
    {"10/4", "The division at character 3 is not exact: 10 / 4 leaves 2."},
    {"(2^256-2^32-977)/4", "The division at character 17 is not exact: a number of 78 digits / 4 leaves 3."},
    {"5/(3-3)", "The division at character 2 divides by zero."},
    {"2^-1", "The power at character 2 has a negative exponent, so it is no whole number."},
    {"2^2^40", "The power at character 2 would have more than 262144 bits; no part of the expression may."},
    {"3^(2^2^2^2^2)", "The power at character 2 would have more than 262144 bits; no part of the expression may."},
    {"2^200000*2^200000", "The product at character 9 would have more than 262144 bits; no part of the expression may."},
};

TEST(BigExpression, GoodExpressionsHaveTheirValues)
{
    for (const Good& good : GoodExpressions) {
        SCOPED_TRACE(good.text);
        const BigExpressionValue result = evaluateBigExpression(good.text);
        ASSERT_TRUE(result.ok()) << result.refusal;
        EXPECT_EQ(result.value.get_str(16), good.value);
    }
}

TEST(BigExpression, BadExpressionsAreRefusedSayingWhere)
{
    for (const Bad& bad : BadExpressions) {
        SCOPED_TRACE(bad.text);
        const BigExpressionValue result = evaluateBigExpression(bad.text);
        EXPECT_EQ(result.refusal, bad.refusal);
    }
}

TEST(BigExpression, DeepNestingIsRefusedNotOverflowingTheStack)
{
    const std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
    EXPECT_EQ(evaluateBigExpression(deep).refusal, "The expression nests more than 200 levels deep at character 202.");
    const std::string signs = std::string(100000, '-') + "1";
    EXPECT_FALSE(evaluateBigExpression(signs).ok());
    const std::string fine = std::string(150, '(') + "1" + std::string(150, ')');
    EXPECT_TRUE(evaluateBigExpression(fine).ok());
}

TEST(BigExpression, ExponentsOutsideTheChainsRangeAreRefused)
{
    const Bad cases[] = {
        {"0", "N must be at least 1; the expression gives 0."},
        {"3-10", "N must be at least 1; the expression gives -7."},
        {"-(2^200)", "N must be at least 1; the expression gives a number of 61 digits."},
        {"2^65536", "N has 65537 bits; the limit is 65536."},
        {"2^70000-1", "N has 70000 bits; the limit is 65536."},
    };
    for (const Bad& bad : cases) {
        SCOPED_TRACE(bad.text);
        EXPECT_EQ(parseBigExponent(bad.text).refusal, bad.refusal);
    }
    const BigExpressionValue largest = parseBigExponent("2^65536-1");
    ASSERT_TRUE(largest.ok()) << largest.refusal;
    EXPECT_EQ(mpz_sizeinbase(largest.value.get_mpz_t(), 2), 65536u);
    EXPECT_EQ(parseBigExponent("1").value, 1);
}

} // namespace
