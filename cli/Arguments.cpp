#include "cli/Arguments.h"

#include <cctype>
#include <charconv>
#include <string>

#include "tables/ChainTables.h"

namespace {
constexpr std::string_view BoxLetters = "ABCDEFGHIJKLMNOQXZ";

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
} // namespace

CLI::Validator decimalIn(int32_t lowest, int32_t highest)
{
    const std::string range = std::to_string(lowest) + " to " + std::to_string(highest);
    return CLI::Validator(
        [lowest, highest, range](std::string& text) -> std::string {
            int64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            if (text.empty() || stop != end || (error != std::errc() && error != std::errc::result_out_of_range))
                return "'" + text + "' is not a whole number from " + range;
            if (error == std::errc::result_out_of_range || value < lowest || value > highest)
                return text + " is outside " + range;
            text = std::to_string(value);   // "010" stays ten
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
