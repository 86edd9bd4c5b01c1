#include "cli/ExactReport.h"

#include "cli/ChainFields.h"
#include "cli/CsvWriter.h"
#include "tables/ChainTables.h"

std::string exactCsv(const ExactReport& report)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(report.size) * static_cast<std::size_t>(report.size) * 32);
    CsvWriter csv(out);
    for (const char* name : {"m", "n", "L", "low", "high", "LL", "chain"})
        csv.field(name);
    csv.endRow();
    for (int32_t n = 2; n <= report.size; ++n)
        for (int32_t m = 1; m < n; ++m) {
            const ExactChain& chain = report.exact.through(m, n);
            csv.field(m).field(n).field(report.exact.shortest(n).length);
            csv.field(LLLow[m][n]).field(LLHigh[m][n]).field(chain.length).field(blankSeparated(chain.elements.data(), chain.length));
            csv.endRow();
        }
    return out;
}
