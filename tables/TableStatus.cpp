#include "tables/TableStatus.h"

#include <cstddef>
#include <cstdio>

#include "tables/TableFile.h"

namespace {
const std::string File = TableFileName;

// A message in parentheses reads better without its own full stop.
std::string_view withoutFullStop(std::string_view text)
{
    if (!text.empty() && text.back() == '.')
        text.remove_suffix(1);
    return text;
}
} // namespace

std::string tablesStatusText(TableSource source, int32_t size, std::string_view refusal, std::string_view file)
{
    const std::string name(file);
    switch (source) {
    case TableSource::None:
        return "No tables yet: press Table, choose a size (4 to " + std::to_string(LargestBuiltSize)
               + "), Calc, then Save to keep them.";
    case TableSource::Built:
        return "Tables for n up to " + std::to_string(size) + ", built here, not saved.";
    case TableSource::Saved:
        return "Tables for n up to " + std::to_string(size) + ", built here, saved to " + name + ".";
    case TableSource::Read:
        return "Tables for n up to " + std::to_string(size) + ", read from " + name + ".";
    case TableSource::Refused:
        break;
    }
    std::string text = name + " was refused";
    if (!refusal.empty())
        text += " (" + std::string(withoutFullStop(refusal)) + ")";
    return text + ": the tables are not usable. Build a table or open another file.";
}

std::string replacedBuildText(int32_t builtSize, int32_t readSize)
{
    return "The unsaved build of " + std::to_string(builtSize) + " was replaced by " + File + " (" + std::to_string(readSize)
           + ").";
}

std::string refusedUnchangedText(std::string_view refusal)
{
    return File + " was refused (" + std::string(withoutFullStop(refusal)) + "); the tables are as they were.";
}

std::string builtText(int32_t size, double seconds)
{
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", seconds);
    return "Built " + std::to_string(size) + " in " + time + " s, not saved";
}

std::string savedText(std::uintmax_t bytes, std::string_view file)
{
    return "Saved to " + std::string(file) + " (" + groupedNumber(bytes) + " bytes)";
}

std::string notSavedText(std::string_view why)
{
    return "Not saved: " + std::string(why);
}

std::string notSavedText(std::string_view why, std::string_view path)
{
    return "Not saved to " + std::string(path) + ": " + std::string(why);
}

std::string readText(int32_t size, std::string_view file)
{
    return "Read " + std::to_string(size) + " from " + std::string(file);
}

std::string refusedText(std::string_view why, std::string_view file)
{
    return std::string(file) + " refused: " + std::string(why);
}

std::string notOpenedPathText(std::string_view why, std::string_view path)
{
    return std::string(path) + " could not be opened: " + std::string(why);
}

std::string notFoundText(std::string_view folder)
{
    return File + " not found in " + std::string(folder);
}

std::string notOpenedText(std::string_view why, std::string_view folder)
{
    return File + " in " + std::string(folder) + " could not be opened: " + std::string(why);
}

std::string groupedNumber(std::uintmax_t value)
{
    std::string digits = std::to_string(value);
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}
