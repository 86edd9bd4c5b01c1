#include "tables/TableFile.h"

#include <algorithm>
#include <string>

#include "tables/ChainTables.h"
#include "tables/Int32.h"
#include "tables/ListingFormat.h"
#include "tables/SaveCheck.h"
#include "trace/UiHooks.h"

std::string TableFileRefusal;

namespace {

int32_t listedSize() { return std::min(TableSize, TableLimit); }

int32_t code(char c) { return static_cast<unsigned char>(c); }

// Closes the file and shows the structure message; the reading stops there.
bool structureError(TextFile& file, int number, int32_t row, const std::string& found)
{
    file.close();
    std::string text = std::to_string(number);
    text += ":Wrong structure at ";
    text += std::to_string(row);
    text += ", ";
    text += found;
    TableFileRefusal = text;
    Hooks.showMessage(text);
    return false;
}

std::string separatorFound(char c)
{
    std::string text = "#";
    text += std::to_string(code(c));
    text += " instead of <space>";
    return text;
}

// Reads one character and the blanks after it; true when it ends at the separator ">".
bool readSeparator(TextFile& file, char& c)
{
    while (c == ' ')
        c = file.readChar();
    return c == '>';
}

// Rows 1, 2, i - 2 and i - 1 of column i are not stored: they follow from L.
void deriveFixedRows(int32_t i)
{
    auto setBoth = [i](int32_t m, int32_t value) { LLLow[m][i] = LLHigh[m][i] = value; };
    if (i >= 3) {
        setBoth(i - 2, add32(LTable[i - 2], 1));
        setBoth(i - 1, add32(LTable[i - 1], 1));
    }
    for (int32_t m = 1; m <= 2 && m < i; ++m)
        setBoth(m, LTable[i]);
}

} // namespace

std::string tableFileText()
{
    std::string text = std::to_string(TableSize) + "\r\n";
    for (int32_t n = 1; n <= listedSize(); ++n) {
        text += std::to_string(n) + " >" + std::to_string(LTable[n]) + " >";
        for (int32_t m = 3; m <= n - 3; ++m)
            text += std::to_string(sub32(LLHigh[m][n], LTable[n]));
        text += " >";
        for (int32_t m = 1; m <= n; ++m)
            text += static_cast<char>(add32(ChainData[m][n], 64) & 0xFF);
        text += "\r\n";
    }
    return text;
}

bool writeTableFile()
{
    if (const auto refusal = saveRefusal()) {
        Hooks.showMessage(*refusal);
        return false;
    }
    TextFile file = TextFile::openWrite(TableFileName);
    file.writeText(tableFileText());
    file.close();
    if (TablesSource == TableSource::Built)
        TablesSource = TableSource::Saved;
    return true;
}

namespace {
bool readRows(TextFile& file, const std::function<void()>& onSize, const LineSink& listing)
{
    const int32_t size = file.readInteger();
    if (size > TableLimit) {
        file.close();
        TableFileRefusal = "The table file holds " + std::to_string(size) + " rows, more than the limit of "
                           + std::to_string(TableLimit) + ".";
        Hooks.showMessage(TableFileRefusal);
        return false;
    }
    TableSize = size;
    // Whole again only once the last row is in: a structure message or an I/O error leaves it so.
    TablesSource = TableSource::Refused;
    file.skipLine();
    if (onSize)
        onSize();
    for (int32_t i = 1; i <= TableSize; ++i) {
        const int32_t x = file.readInteger();
        char c = file.readChar();
        if (x != i)
            return structureError(file, 1, i, std::to_string(x) + " instead of " + std::to_string(i));
        if (!readSeparator(file, c))
            return structureError(file, 2, i, separatorFound(c));
        LTable[i] = file.readInteger();
        c = file.readChar();
        if (!readSeparator(file, c))
            return structureError(file, 3, i, separatorFound(c));
        deriveFixedRows(i);
        for (int32_t m = 3; m <= i - 3; ++m)
            LLHigh[m][i] = LLLow[m][i] = add32(code(file.readChar()) - 48, LTable[i]);
        c = file.readChar();
        if (!readSeparator(file, c))
            return structureError(file, 4, i, separatorFound(c));
        for (int32_t m = 1; m <= i; ++m)
            ChainData[m][i] = code(file.readChar()) - 64;
        file.skipLine();
    }
    file.close();
    TablesSource = TableSource::Read;
    TableFileRefusal.clear();
    listTables(false, listing);
    return true;
}
} // namespace

bool readTableFile(TextFile& file, const std::function<void()>& onSize, const LineSink& listing)
{
    try {
        return readRows(file, onSize, listing);
    } catch (const InOutError& error) {
        TableFileRefusal = inOutErrorMessage(error.code);
        throw;
    }
}

void listTables(bool withDifferences, const LineSink& listing)
{
    listing("  n L(n) LL(m,n) - L(n)");
    listing(ListingRule);
    for (int32_t n = 1; n <= listedSize(); ++n) {
        std::string line = r3(n) + "  " + r3(LTable[n]) + " ";
        appendGroups(line, n, [n](int32_t m) { return sub32(LLHigh[m][n], LTable[n]); });
        listing(line);
    }
    for (const char* heading : {ListingRule, "---   Chain Data    ---", ListingRule, "  n L(n) Chaindata", ListingRule})
        listing(heading);
    for (int32_t n = 1; n <= listedSize(); ++n) {
        std::string line = r3(n) + " " + r3(LTable[n]) + "  ";
        for (int32_t m = 1; m <= n; ++m)
            line += r2(ChainData[m][n]) + ".";
        listing(line);
    }
    if (!withDifferences)
        return;
    for (const char* heading : {ListingRule, "---   Differences   ---", ListingRule, "  n L(n) High - Low", ListingRule})
        listing(heading);
    for (int32_t n = 1; n <= listedSize(); ++n) {
        std::string line = r3(n) + " " + r3(LTable[n]) + " ";
        appendGroups(line, n, [n](int32_t m) { return sub32(LLHigh[m][n], LLLow[m][n]); });
        listing(line);
    }
}
