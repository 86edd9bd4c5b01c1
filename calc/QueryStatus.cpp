#include "calc/QueryStatus.h"

#include "tables/TableFile.h"
#include "tables/TableStatus.h"

namespace {
std::string tooLarge(int32_t n, TableSource source, int32_t size)
{
    const std::string N = "N = " + std::to_string(n);
    if (n > LargestBuiltSize)
        return N + " lies above what the table window builds (n up to " + std::to_string(LargestBuiltSize)
               + "): build one of up to " + std::to_string(TableLimit) + " with the command line, as in "
               + "\"addition-chains-cli table " + std::to_string(TableLimit) + "\" in this folder, then press Open in the table window.";
    if (source == TableSource::None)
        return "No tables yet for N = " + std::to_string(n) + ": press Table, choose a size of at least "
               + std::to_string(n) + ", then Calc; or press Table, then Open to read a table file.";
    return N + " lies above the tables (n up to " + std::to_string(size)
           + "): make a larger table in the table window.";
}
} // namespace

std::string queryRefusalText(QueryOutcome outcome, int32_t m, int32_t n, TableSource source, int32_t size)
{
    switch (outcome) {
    case QueryOutcome::TableTooSmall:
        return tooLarge(n, source, size);
    case QueryOutcome::ZeroBound: {
        if (source == TableSource::None)
            return "No tables yet: press Table, choose a size, then Calc; or press Table, then Open to read a table "
                   "file.";
        return "The tables hold no bounds for (" + std::to_string(m) + ", " + std::to_string(n)
               + "): build or open a table.";
    }
    case QueryOutcome::NotBelow:
    case QueryOutcome::Chain:
    case QueryOutcome::NoValidChain:
        break;
    }
    return {};
}
