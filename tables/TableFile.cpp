#include "tables/TableFile.h"

#include <algorithm>
#include <string>

#include "tables/ChainTables.h"
#include "tables/Int32.h"
#include "tables/ListingFormat.h"
#include "tables/SaveCheck.h"
#include "tables/TableReader.h"
#include "tables/TablesValue.h"
#include "trace/UiHooks.h"

ReadingRefusal TableFileRefusal;

namespace {

int32_t listedSize() { return std::min(TableSize, TableLimit); }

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

bool writeTableFile(const std::string& path)
{
    if (const auto refusal = saveRefusal()) {
        Hooks.showMessage(*refusal);
        return false;
    }
    TextFile file = TextFile::openWrite(path);
    file.writeText(tableFileText());
    file.close();
    if (TablesSource == TableSource::Built)
        TablesSource = TableSource::Saved;
    return true;
}

bool readTableFile(TextFile& file, const std::function<void()>& onSize, const LineSink& listing)
{
    TableReading reading;
    try {
        reading = readTables(file);
    } catch (const InOutError& error) {
        TableFileRefusal = {error.what(), file.line(), {}};
        file.close();
        throw;
    }
    file.close();
    if (!reading.tables) {
        TableFileRefusal = {reading.refusal, reading.line, reading.detail};
        Hooks.showMessage(reading.refusal);
        return false;
    }
    installTables(*reading.tables);
    TableFileRefusal = {};
    if (onSize)
        onSize();
    listTables(false, listing);
    return true;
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
