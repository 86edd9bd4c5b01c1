#include <gtest/gtest.h>

#include "calc/QueryStatus.h"
#include "tables/TableStatus.h"

namespace {

TEST(TableStatusTest, SaysWhereTheTablesStand)
{
    struct Case {
        TableSource source;
        int32_t size;
        const char* refusal;
        const char* text;
    };
    const Case cases[] = {
        {TableSource::None, 4, "", "No tables yet: press Table, choose a size (4 to 240), Calc, then Save to keep them."},
        {TableSource::Built, 240, "", "Tables for n up to 240, built here, not saved."},
        {TableSource::Saved, 240, "", "Tables for n up to 240, built here, saved to addition.dat."},
        {TableSource::Read, 248, "", "Tables for n up to 248, read from addition.dat."},
        {TableSource::Refused, 7, "Invalid numeric input",
         "addition.dat was refused (Invalid numeric input): the tables are not usable. Build a table or open another "
         "file."},
        {TableSource::Refused, 7, "", "addition.dat was refused: the tables are not usable. Build a table or open "
                                      "another file."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tablesStatusText(c.source, c.size, c.refusal), c.text);
}

TEST(TableStatusTest, NumbersAreGroupedByThousands)
{
    const std::pair<std::uintmax_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {59493, "59,493"}, {1234567, "1,234,567"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(groupedNumber(value), text);
    EXPECT_EQ(builtText(240, 0.0312), "Built 240 in 0.03 s, not saved");
    EXPECT_EQ(savedText(59493), "Saved to addition.dat (59,493 bytes)");
}

TEST(TableStatusTest, RefusedQueriesSayWhatToDo)
{
    struct Case {
        QueryOutcome outcome;
        int32_t m, n;
        TableSource source;
        int32_t size;
        const char* text;
    };
    const Case cases[] = {
        {QueryOutcome::TableTooSmall, 4, 200, TableSource::Built, 100,
         "N = 200 lies above the tables (n up to 100): make a larger table in the table window."},
        {QueryOutcome::TableTooSmall, 4, 240, TableSource::Read, 100,
         "N = 240 lies above the tables (n up to 100): make a larger table in the table window."},
        {QueryOutcome::TableTooSmall, 4, 241, TableSource::Read, 100,
         "N = 241 lies above what the table window builds (n up to 240): tables up to 248 come only from an "
         "addition.dat of that size; put one in this folder and press Open in the table window."},
        {QueryOutcome::TableTooSmall, 4, 43, TableSource::None, 4,
         "No tables yet for N = 43: press Table, choose a size of at least 43, then Calc."},
        {QueryOutcome::ZeroBound, 4, 43, TableSource::Read, 43,
         "The tables hold no bounds for (4, 43): build or open a table."},
        {QueryOutcome::ZeroBound, 4, 43, TableSource::Refused, 43,
         "The tables hold no bounds for (4, 43), since addition.dat was refused: build or open a table."},
        {QueryOutcome::Chain, 4, 43, TableSource::Built, 43, ""},
        {QueryOutcome::NotBelow, 43, 4, TableSource::Built, 43, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(queryRefusalText(c.outcome, c.m, c.n, c.source, c.size), c.text);
}

} // namespace
