#include "calc/big/BigExpression.h"

#include <cctype>
#include <stdexcept>

#include "calc/big/BigChain.h"

namespace {

// Deeper nesting than any real modulus needs; it keeps the reader's own stack small.
constexpr int DepthLimit = 200;
// Numbers longer than this are shown as "a number of k digits" in a message.
constexpr std::size_t ShownDigits = 40;

struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string shown(const mpz_class& value)
{
    const std::string text = value.get_str();
    if (text.size() <= ShownDigits)
        return text;
    return "a number of " + std::to_string(text.size() - (value < 0 ? 1 : 0)) + " digits";
}

std::size_t bits(const mpz_class& value) { return value == 0 ? 0 : mpz_sizeinbase(value.get_mpz_t(), 2); }

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    mpz_class whole()
    {
        skipSpace();
        if (at_ == text_.size())
            throw Refused("The expression is empty.");
        mpz_class value = sum(0);
        skipSpace();
        if (at_ != text_.size())
            throw Refused("Unexpected '" + std::string(characterAt(at_)) + "' at character " + where(at_)
                          + "; an operator (+ - * / ^) or the end was expected.");
        return value;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;

    // The 1-based position of byte `at` counted in characters, so a '−' counts once.
    std::string where(std::size_t at) const
    {
        std::size_t characters = 1;
        for (std::size_t i = 0; i < at && i < text_.size(); ++i)
            characters += (static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80;
        return std::to_string(characters);
    }

    std::string_view characterAt(std::size_t at) const
    {
        std::size_t end = at + 1;
        while (end < text_.size() && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80)
            ++end;
        return text_.substr(at, end - at);
    }

    void skipSpace()
    {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])))
            ++at_;
    }

    // Takes `token` when it comes next (after spaces).
    bool take(std::string_view token)
    {
        skipSpace();
        if (text_.substr(at_, token.size()) != token)
            return false;
        at_ += token.size();
        return true;
    }

    bool takeMinus() { return take("-") || take("\u2212"); }

    void checkSize(const mpz_class& value, std::size_t at, const char* what) const
    {
        if (bits(value) > BigExpressionBitLimit)
            throw Refused(std::string("The ") + what + " at character " + where(at) + " has more than "
                          + std::to_string(BigExpressionBitLimit) + " bits; no part of the expression may.");
    }

    void checkDepth(int depth) const
    {
        if (depth > DepthLimit)
            throw Refused("The expression nests more than " + std::to_string(DepthLimit) + " levels deep at character "
                          + where(at_) + ".");
    }

    mpz_class sum(int depth)
    {
        checkDepth(depth);
        mpz_class value = product(depth);
        for (;;) {
            skipSpace();
            const std::size_t at = at_;
            if (take("+")) {
                value += product(depth);
            } else if (takeMinus()) {
                value -= product(depth);
            } else {
                return value;
            }
            checkSize(value, at, "sum");
        }
    }

    mpz_class product(int depth)
    {
        mpz_class value = signedPower(depth);
        for (;;) {
            skipSpace();
            const std::size_t at = at_;
            if (text_.substr(at_, 2) != "**" && take("*")) {
                const mpz_class factor = signedPower(depth);
                if (bits(value) + bits(factor) > BigExpressionBitLimit + 1)
                    throw Refused("The product at character " + where(at) + " would have more than "
                                  + std::to_string(BigExpressionBitLimit) + " bits; no part of the expression may.");
                value *= factor;
                checkSize(value, at, "product");
            } else if (take("/")) {
                const mpz_class divisor = signedPower(depth);
                if (divisor == 0)
                    throw Refused("The division at character " + where(at) + " divides by zero.");
                mpz_class quotient, remainder;
                mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), value.get_mpz_t(), divisor.get_mpz_t());
                if (remainder != 0)
                    throw Refused("The division at character " + where(at) + " is not exact: " + shown(value) + " / "
                                  + shown(divisor) + " leaves " + shown(remainder) + ".");
                value = quotient;
            } else {
                return value;
            }
        }
    }

    // A sign binds looser than a power: -2^2 is -4.
    mpz_class signedPower(int depth)
    {
        checkDepth(depth);
        if (takeMinus())
            return -signedPower(depth + 1);
        if (take("+"))
            return signedPower(depth + 1);
        return power(depth);
    }

    // Powers group from the right: 2^3^2 is 2^9.
    mpz_class power(int depth)
    {
        mpz_class base = primary(depth);
        skipSpace();
        const std::size_t at = at_;
        if (!take("^") && !take("**"))
            return base;
        const mpz_class exponent = signedPower(depth + 1);
        if (exponent < 0)
            throw Refused("The power at character " + where(at) + " has a negative exponent, so it is no whole number.");
        if (base == 0 || base == 1)
            return exponent == 0 ? mpz_class(1) : base;
        if (base == -1)
            return mpz_even_p(exponent.get_mpz_t()) ? mpz_class(1) : mpz_class(-1);
        // |base| >= 2, so the power has more than exponent * (bits - 1) bits: judged before computing.
        const mpz_class least = exponent * mpz_class(static_cast<unsigned long>(bits(base) - 1));
        if (least >= BigExpressionBitLimit)
            throw Refused("The power at character " + where(at) + " would have more than "
                          + std::to_string(BigExpressionBitLimit) + " bits; no part of the expression may.");
        mpz_class value;
        mpz_pow_ui(value.get_mpz_t(), base.get_mpz_t(), exponent.get_ui());
        checkSize(value, at, "power");
        return value;
    }

    mpz_class primary(int depth)
    {
        skipSpace();
        if (at_ == text_.size())
            throw Refused("The expression ends where a number or '(' was expected.");
        const std::size_t open = at_;
        if (take("(")) {
            mpz_class value = sum(depth + 1);
            skipSpace();
            if (at_ == text_.size())
                throw Refused("The expression ends before the ')' that closes the '(' at character " + where(open) + ".");
            if (!take(")"))
                throw Refused("Unexpected '" + std::string(characterAt(at_)) + "' at character " + where(at_)
                              + "; the ')' that closes the '(' at character " + where(open) + " was expected.");
            return value;
        }
        if (!std::isdigit(static_cast<unsigned char>(text_[at_])))
            throw Refused("Unexpected '" + std::string(characterAt(at_)) + "' at character " + where(at_)
                          + "; a number or '(' was expected.");
        return number();
    }

    mpz_class number()
    {
        const std::size_t start = at_;
        int base = 10;
        if (text_.substr(at_, 2) == "0x" || text_.substr(at_, 2) == "0X") {
            base = 16;
            at_ += 2;
        }
        const std::size_t digitsStart = at_;
        while (at_ < text_.size()
               && (base == 16 ? std::isxdigit(static_cast<unsigned char>(text_[at_]))
                              : std::isdigit(static_cast<unsigned char>(text_[at_]))))
            ++at_;
        if (at_ == digitsStart)
            throw Refused("The '0x' at character " + where(start) + " is not followed by hexadecimal digits.");
        if (at_ < text_.size() && std::isalnum(static_cast<unsigned char>(text_[at_])))
            throw Refused("Unexpected '" + std::string(characterAt(at_)) + "' at character " + where(at_)
                          + " inside the number that starts at character " + where(start) + ".");
        const std::size_t digits = at_ - digitsStart;
        // A hexadecimal digit holds 4 bits, a decimal one more than 3.
        if (digits * (base == 16 ? 4 : 3) > BigExpressionBitLimit)
            throw Refused("The number at character " + where(start) + " has more than "
                          + std::to_string(BigExpressionBitLimit) + " bits; no part of the expression may.");
        mpz_class value(std::string(text_.substr(digitsStart, digits)), base);
        checkSize(value, start, "number");
        return value;
    }
};

} // namespace

BigExpressionValue evaluateBigExpression(std::string_view text)
{
    try {
        return {Reader(text).whole(), {}};
    } catch (const Refused& refusal) {
        return {0, refusal.what()};
    }
}

BigExpressionValue parseBigExponent(std::string_view text)
{
    BigExpressionValue result = evaluateBigExpression(text);
    if (!result.ok())
        return result;
    if (result.value < 1)
        result.refusal = "N must be at least 1; the expression gives " + shown(result.value) + ".";
    else if (bits(result.value) > BigChainBitLimit)
        result.refusal = "N has " + std::to_string(bits(result.value)) + " bits; the limit is "
                         + std::to_string(BigChainBitLimit) + ".";
    return result;
}
