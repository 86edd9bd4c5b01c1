#include "cli/LongArguments.h"

#include <charconv>

namespace {

// The number in `text` when it is all decimal digits and fits, else nothing.
std::optional<ChainNumber> decimal(std::string_view text)
{
    ChainNumber value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;   // no sign: "-1" or "+1" is no count
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (stop != end || error != std::errc())
        return std::nullopt;
    return value;
}

} // namespace

CLI::Validator decimalNumberIn(ChainNumber lowest, ChainNumber highest)
{
    const std::string range = std::to_string(lowest) + " to " + std::to_string(highest);
    return CLI::Validator(
        [lowest, highest, range](std::string& text) -> std::string {
            const std::optional<ChainNumber> value = decimal(text);
            const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            if (!digits)
                return "'" + text + "' is not a whole number from " + range;
            if (!value || *value < lowest || *value > highest)
                return text + " is outside " + range;
            text = std::to_string(*value);   // "010" stays ten
            return {};
        },
        std::to_string(lowest) + ".." + std::to_string(highest));
}

std::vector<ChainNumber> numberList(const std::string& text, const std::string& option)
{
    std::vector<ChainNumber> numbers;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = text.find(',', from);
        const std::string item = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        const std::optional<ChainNumber> value = decimal(item);
        if (!value || *value < 1 || *value > LongChainLimit)
            throw CLI::ValidationError(option, "'" + item + "' is not a whole number from 1 to "
                                                   + std::to_string(LongChainLimit));
        numbers.push_back(*value);
        if (comma == std::string::npos)
            return numbers;
        from = comma + 1;
    }
}
