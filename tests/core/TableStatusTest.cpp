#include <gtest/gtest.h>

#include "calc/QueryStatus.h"
#include "tables/TableStatus.h"

namespace {

TEST(TableStatusTest, SaysWhereTheTablesStand)
{
    struct Case {
        TableSource source;
        int32_t size;
        const char* text;
    };
    const Case cases[] = {
        {TableSource::None, 4, "No tables yet: press Table, choose a size (4 to 240), Calc, then Save to keep them."},
        {TableSource::Built, 240, "Tables for n up to 240, built here, not saved."},
        {TableSource::Saved, 240, "Tables for n up to 240, built here, saved to addition.dat."},
        {TableSource::Read, 248, "Tables for n up to 248, read from addition.dat."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tablesStatusText(c.source, c.size), c.text);
}

// A reading that changed nothing says why, where, and which tables stay.
TEST(TableStatusTest, SaysWhyAFileChangedNothingAndWhatStays)
{
    struct Case {
        TableSource source;
        int32_t size;
        const char* kept;
    };
    const Case cases[] = {
        {TableSource::None, 4, "there are no tables yet"},
        {TableSource::Built, 100, "the unsaved build of 100 stays"},
        {TableSource::Saved, 60, "the tables of 60 built here stay"},
        {TableSource::Read, 248, "the tables of 248 read earlier stay"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keptTablesText(c.source, c.size), c.kept);
    EXPECT_EQ(refusedKeptText("2:Wrong structure at 5, #65 instead of <space>", 6, TableSource::Read, 248),
              "addition.dat was refused at line 6 (2:Wrong structure at 5, #65 instead of <space>): the tables of 248 "
              "read earlier stay.");
    EXPECT_EQ(refusedKeptText("The table file is empty.", 1, TableSource::None, 4),
              "addition.dat was refused at line 1 (The table file is empty): there are no tables yet.");
    EXPECT_EQ(notReadText("permission denied", TableSource::Read, 248),
              "addition.dat could not be read (permission denied): the tables of 248 read earlier stay.");
    EXPECT_EQ(unsavedBuildKeptText(100), "addition.dat was not read: the tables hold an unsaved build of 100. Save "
                                         "it, or press Open to read the file.");
    EXPECT_EQ(refusedText("Invalid numeric input", 21), "addition.dat refused at line 21: Invalid numeric input");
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
         "N = 241 lies above what the table window builds (n up to 240): build one of up to 248 with the "
         "command line, as in \"addition-chains-cli table 248\" in this folder, then press Open in the table window."},
        {QueryOutcome::TableTooSmall, 4, 43, TableSource::None, 4,
         "No tables yet for N = 43: press Table, choose a size of at least 43, then Calc; or press Table, then "
         "Open to read a table file."},
        {QueryOutcome::ZeroBound, 1, 2, TableSource::None, 4,
         "No tables yet: press Table, choose a size, then Calc; or press Table, then Open to read a table file."},
        {QueryOutcome::ZeroBound, 4, 43, TableSource::Read, 43,
         "The tables hold no bounds for (4, 43): build or open a table."},
        {QueryOutcome::Chain, 4, 43, TableSource::Built, 43, ""},
        {QueryOutcome::NotBelow, 43, 4, TableSource::Built, 43, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(queryRefusalText(c.outcome, c.m, c.n, c.source, c.size), c.text);
}

} // namespace
