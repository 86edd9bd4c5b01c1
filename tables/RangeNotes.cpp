#include "tables/RangeNotes.h"

#include <algorithm>

#include "tables/TableStatus.h"

std::string clampedText(std::string_view field, int64_t given, int32_t minimum, int32_t maximum)
{
    const int64_t shown = std::clamp<int64_t>(given, minimum, maximum);
    return std::string(field) + " = " + std::to_string(given) + " is out of range (" + std::to_string(minimum) + " to "
           + std::to_string(maximum) + "): it is " + std::to_string(shown) + " now.";
}

namespace {
// "N is now 248 (300 is out of its range, 2 to 248)", or "N is now 300" when the range kept it.
std::string becameText(std::string_view field, int64_t given, int32_t minimum, int32_t maximum)
{
    const int64_t shown = std::clamp<int64_t>(given, minimum, maximum);
    std::string text = std::string(field) + " is now " + std::to_string(shown);
    if (shown != given)
        text += " (" + std::to_string(given) + " is out of its range, " + std::to_string(minimum) + " to "
                + std::to_string(maximum) + ")";
    return text;
}
} // namespace

std::string swappedText(int64_t givenM, int64_t givenN, int32_t minimumM, int32_t maximumM, int32_t minimumN,
                        int32_t maximumN)
{
    const std::string pair = "M = " + std::to_string(givenM) + " was not below N = " + std::to_string(givenN);
    if (givenM == givenN)
        return pair + ": make M smaller or N larger.";
    return pair + ", so the two were swapped: " + becameText("M", givenN, minimumM, maximumM) + ", and "
           + becameText("N", givenM, minimumN, maximumN) + ".";
}

std::string sizeFieldNote(int32_t size, int32_t shown, std::string_view file)
{
    std::string text = readText(size, file) + ". The size field shows " + std::to_string(shown);
    if (size > shown)
        return text + ", the largest Calc builds; a table of " + std::to_string(size)
               + " comes from the command line: addition-chains-cli table " + std::to_string(size) + ".";
    return text + ", the smallest Calc builds.";
}
