#include "python/TableFileAdapter.h"

#include <string_view>

#include "python/ModuleErrors.h"
#include "tables/SaveCheck.h"
#include "tables/TableFile.h"
#include "tables/TextFile.h"

TableValue readTables(const std::string& path)
{
    const auto lock = lockCoreTables();
    // The reader takes a file into the globals only when it read all of it.
    bool whole = false;
    try {
        TextFile file = TextFile::openRead(path);
        whole = readTableFile(file, {}, [](std::string_view) {});
    } catch (const InOutError& error) {
        throw FileFailure(path, error.code);
    }
    if (!whole)
        throw RefusedTables(TableFileRefusal.message
                            + (TableFileRefusal.detail.empty() ? "" : " (" + TableFileRefusal.detail + ")"));
    return captureTables();
}

void writeTables(const TableValue& value, const std::string& path)
{
    const auto lock = lockCoreTables();
    restoreTables(value);
    if (const auto refusal = saveRefusal())
        throw RefusedTables(*refusal);
    try {
        writeTableFile(path);
    } catch (const InOutError& error) {
        throw FileFailure(path, error.code);
    }
}
