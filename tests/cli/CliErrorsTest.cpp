// Bad command lines, refused files and failed writes: the exit status, one clear message,
// and no file half written.
#include "CliFixture.h"
#include "FileSizeLimit.h"

namespace {

using CliErrors = CliFixture;

TEST_F(CliErrors, ABadCommandLineGivesOneLineNamingItAndStatusTwo)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "subcommand"},
        {{"frob"}, "frob"},
        {{"--frob"}, "--frob"},
        {{"table"}, "SIZE is required"},
        {{"table", "0"}, "0 is outside 1 to 248"},
        {{"table", "249"}, "249 is outside 1 to 248"},
        {{"table", "-5"}, "-5"},
        {{"table", "99999999999999999999999999"}, "99999999999999999999999999 is outside 1 to 248"},
        {{"table", "4294967339"}, "4294967339 is outside 1 to 248"},
        {{"table", "abc"}, "'abc' is not a whole number"},
        {{"table", ""}, "'' is not a whole number"},
        {{"table", "0x10"}, "'0x10' is not a whole number"},
        {{"table", "1e2"}, "'1e2' is not a whole number"},
        {{"table", "4.0"}, "'4.0' is not a whole number"},
        {{"table", "+4"}, "'+4' is not a whole number"},
        {{"table", "4", "5"}, "5"},
        {{"table", "4", "-o"}, "--output"},
        {{"table", "4", "--frob"}, "--frob"},
        {{"list", "a.dat", "b.dat"}, "b.dat"},
        {{"chain", "4"}, "N is required"},
        {{"chain", "43", "4"}, "M must be smaller than N."},
        {{"chain", "4", "4"}, "M must be smaller than N."},
        {{"chain", "4", "300"}, "300 is outside 1 to 248"},
        {{"shortest", "7", "7"}, "M must be smaller than N."},
        {{"shortest", "1", "4294967296"}, "4294967296 is outside 1 to 4294967295"},
        {{"shortest", "0", "7"}, "0 is outside 1 to 4294967295"},
        {{"shortest", "1", "7", "--limit", "-1"}, "--limit"},
        {{"chain", "4", "43", "--size", "43", "--file", "addition.dat"}, "excludes"},
        {{"chain", "4", "43", "--size"}, "--size"},
        {{"chain", "4", "43", "--size", "1000"}, "1000 is outside 1 to 248"},
        {{"chain", "4", "43", "--trace", "P"}, "'P' is not a trace letter"},
        {{"chain", "4", "43", "--trace", "G?"}, "'?' is not a trace letter"},
        {{"chain", "4", "43", "--lowest", "1"}, "1 is outside 2 to 248"},
        {{"chain", "4", "43", "--lowest", "249"}, "249 is outside 2 to 248"},
        {{"chain", "4", "43", "--lowest", "four"}, "'four' is not a whole number"},
        {{"chain"}, "M is required"},
        {{"chain", "4", "43", "--format", "csv"}, "csv"},
        {{"chain", "--pairs", "pairs.txt", "4", "43"}, "excludes"},
        {{"chain", "--pairs", "pairs.txt", "--format", "json"}, "excludes"},
        {{"chain", "--pairs"}, "--pairs"},
        {{"shortest", "1", "7", "--format", "csv"}, "csv"},
        {{"exact", "--format", "xml"}, "xml"},
        {{"exact", "--size", "0"}, "0 is outside 1 to 248"},
        {{"exact", "--file"}, "--file"},
    };
    for (const auto& [args, named] : cases) {
        std::string shown;
        for (const std::string& arg : args)
            shown += "'" + arg + "' ";
        const ProgramRun refused = run(args);
        EXPECT_EQ(refused.signal, 0) << shown;
        EXPECT_EQ(refused.exitCode, 2) << shown << refused.err;
        ASSERT_EQ(refused.errLines().size(), 1u) << shown << refused.err;
        const std::string line = refused.errLines().front();
        EXPECT_NE(line.find(named), std::string::npos) << shown << line;
        EXPECT_NE(line.find("--help"), std::string::npos) << shown << line;
        EXPECT_EQ(refused.out, "") << shown;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "addition.dat"));
}

// The size-10 table as a build writes it, with one row changed.
std::string size10With(const std::string& row, const std::string& replacement)
{
    std::string bytes =
        "10\r\n1 >0 > >@\r\n2 >1 > >@@\r\n3 >2 > >@@@\r\n4 >2 > >@@@@\r\n5 >3 > >@@@@@\r\n6 >3 >0 >@@@@@@\r\n"
        "7 >4 >00 >@@@@@@@\r\n8 >3 >101 >@@@@@@@@\r\n9 >4 >0000 >@@@@@@@@@\r\n10 >4 >00001 >@@>@@@@@@@\r\n";
    const std::size_t at = bytes.find(row);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no " << row << " in the sample";
        return bytes;
    }
    return bytes.replace(at, row.size(), replacement);
}

struct FileCase {
    std::string bytes;         // written to addition.dat; empty: no file
    std::vector<std::string> args;
    int exitCode;
    std::string message;       // the line on standard error
    std::string next = {};     // the line after it, if there is one
};

TEST_F(CliErrors, ARefusedFileGivesTheProgramsMessageAndStatusOne)
{
    const std::string good = savedBytes(10);
    EXPECT_EQ(size10With("", ""), good);
    const std::vector<FileCase> cases = {
        {"", {"list"}, 1, "addition.dat: File not found", MakeOneHint},
        {"", {"chain", "4", "8"}, 1, "addition.dat: File not found", MakeOneHint},
        {"", {"exact"}, 1, "addition.dat: File not found", MakeOneHint},
        {"", {"list", "missing.dat"}, 1, "missing.dat: File not found"},
        {"", {"list", "."}, 1, "."},
        {size10With("5 >3 > >", "5 A3 > >"), {"list"}, 1,
         "addition.dat, line 6: 2:Wrong structure at 5, #65 instead of <space> (row 5 has 'A' where the \" >\" after its "
         "row number belongs)"},
        {size10With("6 >3 >0 >", "6 >3 >0 A"), {"list"}, 1,
         "addition.dat, line 7: 4:Wrong structure at 6, #65 instead of <space> (row 6 has 'A' where the \" >\" after its "
         "differences belongs)"},
        {size10With("7 >", "8 >"), {"chain", "4", "8"}, 1,
         "addition.dat, line 8: 1:Wrong structure at 7, 8 instead of 7 (the line holds row 8 where row 7 belongs; the "
         "rows run 1, 2, 3, ... in order)"},
        {"3\r\n1 >0 > >@\r\n2 >1 > >@@\r\n", {"list"}, 1,
         "addition.dat, line 4: 1:Wrong structure at 3, 0 instead of 3 (the file ends before row 3 of 3)"},
        {"3\r\n1 >0 > >@\r\n2 >1 > >@@\r\n3 >2", {"list"}, 1,
         "addition.dat, line 4: 3:Wrong structure at 3, #26 instead of <space> (the file ends within row 3)"},
        {"3\r\n1 >0 > >@\r\n2 >1\r\n", {"list"}, 1,
         "addition.dat, line 3: 3:Wrong structure at 2, #13 instead of <space> (row 2 ends before the \" >\" after "
         "L(2))"},
        {size10With("8 >3", "8 >x3"), {"exact"}, 1, "addition.dat, line 9: Invalid numeric input"},
        {"300\r\n", {"list"}, 1, "addition.dat, line 1: The table file holds 300 rows, more than the limit of 248."},
        {good, {"chain", "4", "43"}, 1, "The table must be made larger!"},
        {"4\r\n1 >0 > >@\r\n2 >0 > >@@\r\n3 >0 > >@@@\r\n4 >0 > >@@@@\r\n", {"chain", "1", "2"}, 1,
         "cannot start Calculation since zero"},
        // Row 7 of 10 stored at L(10) = 4, below LL(7,10) = 5.
        {size10With("10 >4 >00001", "10 >4 >00000"), {"exact"}, 3, ""},
        {size10With("10 >4 >00001", "10 >4 >00000"), {"exact", "--format", "csv"}, 3, "outside the bounds at 1;"},
        {good, {"exact", "--format", "csv"}, 0, "outside the bounds at 0;"},
    };
    for (const FileCase& c : cases) {
        std::filesystem::remove(folder / "addition.dat");
        if (!c.bytes.empty())
            writeBytes(folder / "addition.dat", c.bytes);
        const ProgramRun refused = run(c.args);
        const std::string shown = c.args.front() + " on " + c.bytes.substr(0, 40);
        EXPECT_EQ(refused.exitCode, c.exitCode) << shown << refused.err;
        if (c.exitCode == 1) {
            ASSERT_EQ(refused.errLines().size(), c.next.empty() ? 1u : 2u) << shown << refused.err;
            EXPECT_EQ(refused.errLines().front().rfind(c.message, 0), 0u) << shown << refused.err;
            if (!c.next.empty())
                EXPECT_EQ(refused.errLines()[1], c.next) << shown;
            EXPECT_EQ(refused.out, "") << shown;
        } else {
            EXPECT_NE(refused.err.find(c.message), std::string::npos) << shown << refused.err;
            EXPECT_NE(refused.out, "") << shown;
        }
    }
}

TEST_F(CliErrors, AFailedWriteLeavesTheOldFileAndNothingElse)
{
    const std::string old = "the old table\r\n";
    writeBytes(folder / "kept.dat", old);
    ProgramRun failed;
    {
        // The program inherits the limit, and SIGXFSZ ignored: its writes past 2000 bytes fail.
        ScopedFileSizeLimit limit(2000);
        ASSERT_TRUE(limit.isSet());
        failed = run({"table", "100", "-o", "kept.dat"});
    }
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.err, "kept.dat: Disk full\n");
    EXPECT_EQ(readBytes(folder / "kept.dat"), old);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"kept.dat"});

    const ProgramRun noFolder = run({"table", "10", "-o", "no/such/folder.dat"});
    EXPECT_EQ(noFolder.exitCode, 1);
    EXPECT_EQ(noFolder.err, "no/such/folder.dat: File not found (there is no folder no)\n");

    const ProgramRun fullOutput = run({"table", "43", "-o", "-"}, "/dev/full");
    EXPECT_EQ(fullOutput.exitCode, 1);
    EXPECT_EQ(fullOutput.err.rfind("standard output: ", 0), 0u) << fullOutput.err;
}

TEST_F(CliErrors, HelpOrVersionThatCannotBeWrittenIsAFailure)
{
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"--version"}, {"chain", "--help"}, {"shortest", "-h"}, {"exact", "--help"}}) {
        const ProgramRun full = run(args, "/dev/full");
        EXPECT_EQ(full.exitCode, 1) << args.front();
        EXPECT_EQ(full.err.rfind("standard output: ", 0), 0u) << args.front() << ": " << full.err;
    }
}

} // namespace
