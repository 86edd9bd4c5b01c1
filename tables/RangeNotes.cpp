#include "tables/RangeNotes.h"

#include <algorithm>

#include "tables/TableStatus.h"

std::string clampedText(std::string_view field, int64_t given, int32_t minimum, int32_t maximum)
{
    const int64_t shown = std::clamp<int64_t>(given, minimum, maximum);
    return std::string(field) + " = " + std::to_string(given) + " is out of range (" + std::to_string(minimum) + " to "
           + std::to_string(maximum) + "): it is " + std::to_string(shown) + " now.";
}

std::string sizeFieldNote(int32_t size, int32_t shown, std::string_view file)
{
    std::string text = readText(size, file) + ". The size field shows " + std::to_string(shown);
    if (size > shown)
        return text + ", the largest Calc builds; a table of " + std::to_string(size)
               + " comes from the command line: addition-chains-cli table " + std::to_string(size) + ".";
    return text + ", the smallest Calc builds.";
}
