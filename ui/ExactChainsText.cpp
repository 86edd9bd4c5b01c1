#include "ui/ExactChainsText.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace {
std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A run of decimal digits; one too large for any type stands for "too large", which the
// range check then refuses in its own words.
std::optional<ChainNumber> wholeNumber(std::string_view text)
{
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    ChainNumber value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range)
        return std::numeric_limits<ChainNumber>::max();
    return value;
}
} // namespace

ExactQueryInput readExactQuery(std::string_view nText, std::string_view throughText)
{
    ExactQueryInput input;
    const std::string_view n = trimmed(nText);
    if (n.empty()) {
        input.refusal = "Type a number n to compute, for example 12509.";
        return input;
    }
    const std::optional<ChainNumber> value = wholeNumber(n);
    if (!value) {
        input.refusal = "n must be a whole number, written in digits only, for example 12509.";
        return input;
    }
    input.n = *value;
    const std::string_view through = trimmed(throughText);
    for (std::size_t start = 0; !through.empty() && start <= through.size();) {
        const std::size_t comma = std::min(through.find(',', start), through.size());
        const std::optional<ChainNumber> number = wholeNumber(trimmed(through.substr(start, comma - start)));
        if (!number) {
            input.through.clear();
            input.refusal = "Through takes whole numbers separated by commas, for example 3, 5, 11.";
            return input;
        }
        input.through.push_back(*number);
        start = comma + 1;
    }
    input.refusal = longChainRefusal(input.n, input.through);
    return input;
}

std::string longChainText(const LongChain& chain)
{
    std::string text = "(";
    for (std::size_t k = 0; k < chain.elements.size(); ++k) {
        if (k > 0)
            text += ',';
        text += std::to_string(chain.elements[k]);
    }
    return text + ")";
}
