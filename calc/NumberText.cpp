#include "calc/NumberText.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

} // namespace

std::string_view withoutBlanks(std::string_view text)
{
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<ChainNumber> readWholeNumber(std::string_view text)
{
    text = withoutBlanks(text);
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    ChainNumber value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range)
        return std::numeric_limits<ChainNumber>::max();
    return value;
}

NumberReading readNumberIn(std::string_view text, ChainNumber lowest, ChainNumber highest)
{
    const std::string range = std::to_string(lowest) + " to " + std::to_string(highest);
    NumberReading reading;
    const std::optional<ChainNumber> value = readWholeNumber(text);
    if (!value)
        reading.refusal = "'" + std::string(text) + "' is not a whole number from " + range;
    else if (*value < lowest || *value > highest)
        reading.refusal = std::string(withoutBlanks(text)) + " is outside " + range;
    else
        reading.value = *value;
    return reading;
}

NumberListReading readNumberList(std::string_view text, std::string_view listName)
{
    NumberListReading reading;
    text = withoutBlanks(text);
    for (std::size_t start = 0; !text.empty() && start <= text.size();) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::optional<ChainNumber> number = readWholeNumber(text.substr(start, comma - start));
        if (!number) {
            reading.numbers.clear();
            reading.refusal = std::string(listName) + " takes whole numbers separated by commas, for example 3, 5, 11.";
            return reading;
        }
        reading.numbers.push_back(*number);
        start = comma + 1;
    }
    return reading;
}
