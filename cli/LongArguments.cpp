#include "cli/LongArguments.h"

#include "calc/NumberText.h"

CLI::Validator decimalNumberIn(ChainNumber lowest, ChainNumber highest)
{
    return CLI::Validator(
        [lowest, highest](std::string& text) -> std::string {
            const NumberReading reading = readNumberIn(text, lowest, highest);
            if (!reading.refusal.empty())
                return reading.refusal;
            text = std::to_string(reading.value);   // "010" stays ten
            return {};
        },
        std::to_string(lowest) + ".." + std::to_string(highest));
}

std::vector<ChainNumber> numberList(const std::string& text, const std::string& option)
{
    NumberListReading reading = readNumberList(text, "Through");
    if (!reading.refusal.empty())
        throw CLI::ValidationError(option, reading.refusal);
    return std::move(reading.numbers);
}
