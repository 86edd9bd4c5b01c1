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

std::string tablesStatusText(TableSource source, int32_t size, std::string_view file)
{
    const std::string name(file);
    switch (source) {
    case TableSource::None:
        break;
    case TableSource::Built:
        return "Tables for n up to " + std::to_string(size) + ", built here, not saved.";
    case TableSource::Saved:
        return "Tables for n up to " + std::to_string(size) + ", built here, saved to " + name + ".";
    case TableSource::Read:
        return "Tables for n up to " + std::to_string(size) + ", read from " + name + ".";
    }
    return "No tables yet: press Table, choose a size (4 to " + std::to_string(LargestBuiltSize)
           + "), Calc, then Save to keep them.";
}

std::string keptTablesText(TableSource source, int32_t size)
{
    const std::string of = std::to_string(size);
    switch (source) {
    case TableSource::None:
        break;
    case TableSource::Built:
        return "the unsaved build of " + of + " stays";
    case TableSource::Saved:
        return "the tables of " + of + " built here stay";
    case TableSource::Read:
        return "the tables of " + of + " read earlier stay";
    }
    return "there are no tables yet";
}

std::string refusedKeptText(std::string_view refusal, int32_t line, TableSource source, int32_t size,
                            std::string_view file)
{
    return std::string(file) + " was refused at line " + std::to_string(line) + " (" + std::string(withoutFullStop(refusal))
           + "): " + keptTablesText(source, size) + ".";
}

std::string notReadText(std::string_view why, TableSource source, int32_t size)
{
    return File + " could not be read (" + std::string(why) + "): " + keptTablesText(source, size) + ".";
}

std::string unsavedBuildKeptText(int32_t size)
{
    return File + " was not read: the tables hold an unsaved build of " + std::to_string(size)
           + ". Save it, or press Open to read the file.";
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

std::string refusedText(std::string_view why, int32_t line, std::string_view file)
{
    return std::string(file) + " refused at line " + std::to_string(line) + ": " + std::string(why);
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
