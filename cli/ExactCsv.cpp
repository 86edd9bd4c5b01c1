#include "cli/ExactReport.h"

#include <charconv>

#include "cli/CsvWriter.h"
#include "tables/ChainTables.h"

namespace {

std::string blankSeparated(const ExactChain& chain)
{
    std::string text;
    char digits[16];
    for (int32_t i = 0; i <= chain.length; ++i) {
        if (i > 0)
            text += ' ';
        const auto result = std::to_chars(digits, digits + sizeof digits, chain.elements[static_cast<std::size_t>(i)]);
        text.append(digits, result.ptr);
    }
    return text;
}

} // namespace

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
            csv.field(LLLow[m][n]).field(LLHigh[m][n]).field(chain.length).field(blankSeparated(chain));
            csv.endRow();
        }
    return out;
}
