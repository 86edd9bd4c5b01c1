#include "cli/Arguments.h"

#include <cctype>
#include <string>

#include "calc/NumberText.h"
#include "tables/ChainTables.h"

namespace {
constexpr std::string_view BoxLetters = "ABCDEFGHIJKLMNOQXZ";

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
} // namespace

CLI::Validator decimalIn(int32_t lowest, int32_t highest)
{
    return CLI::Validator(
        [lowest, highest](std::string& text) -> std::string {
            const NumberReading reading =
                readNumberIn(text, static_cast<ChainNumber>(lowest), static_cast<ChainNumber>(highest));
            if (!reading.refusal.empty())
                return reading.refusal;
            text = std::to_string(reading.value);   // "010" stays ten
            return {};
        },
        std::to_string(lowest) + ".." + std::to_string(highest));
}

CLI::Validator traceLetters()
{
    return CLI::Validator(
        [](std::string& text) -> std::string {
            for (const char c : text)
                if (BoxLetters.find(upper(c)) == std::string_view::npos)
                    return "'" + std::string(1, c) + "' is not a trace letter (A to O, Q, X, Z)";
            return {};
        },
        "LETTERS");
}

std::string debugFlagsFor(const std::string& letters)
{
    std::string flags;
    for (const char c : letters) {
        flags += lower(c);
        flags += upper(c);
    }
    return flags + "?";
}

std::pair<CLI::Option*, CLI::Option*> addPairArguments(CLI::App& command, int32_t& m, int32_t& n,
                                                       const std::string& through, const std::string& endsIn)
{
    return {command.add_option("M", m, through)->required()->transform(decimalIn(1, TableLimit)),
            command.add_option("N", n, endsIn)->required()->transform(decimalIn(1, TableLimit))};
}

void requireBelow(int32_t m, int32_t n)
{
    if (m >= n)
        throw CLI::ValidationError("M must be smaller than N.");
}
