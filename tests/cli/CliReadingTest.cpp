// The command line reads table files as the windows do: a damaged file, an empty one, a FIFO
// or an endless device is refused at once, naming the file and its line; and -o writes into
// a descriptor that the program was given without replacing the file behind it.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "CliFixture.h"
#include "Watchdog.h"

namespace {

using CliReading = CliFixture;

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    if (at == std::string::npos)
        ADD_FAILURE() << "no " << from;
    else
        text.replace(at, from.size(), to);
    return text;
}

// Where the field `field` (0: row number, 1: length, 2: differences, 3: codes) of row n begins.
std::size_t fieldOf(const std::string& file, int32_t n, int field)
{
    std::size_t at = file.find("\r\n" + std::to_string(n) + " >") + 2;
    for (int i = 0; i < field; ++i)
        at = file.find(" >", at) + 2;
    return at;
}

TEST_F(CliReading, ADamagedFileIsRefusedWithItsLineAndStatusOne)
{
    const std::string good = savedBytes(43);
    const struct {
        std::string bytes;
        std::string message;
    } cases[] = {
        {std::string(good).erase(fieldOf(good, 40, 2), 1),
         "addition.dat, line 41: 5:Wrong structure at 40, 34 differences instead of 35"},
        {std::string(good).replace(fieldOf(good, 43, 2) + 4, 1, "X"),
         "addition.dat, line 44: 5:Wrong structure at 43, #88 instead of a digit among the differences"},
        {std::string(good).replace(fieldOf(good, 27, 3) + 5, 1, "z"),
         "addition.dat, line 28: 6:Wrong structure at 27, #122 gives the step code 58 at (6, 27), which no step of 27 "
         "has"},
        {replaced(good, "\r\n20 >5 >", "\r\n20 >6 >"), "addition.dat, line 21: 7:Wrong structure at 20, L(20) = 6 outside 0 to 5"},
        {good.substr(0, good.size() - 5), "addition.dat, line 44: 6:Wrong structure at 43, the file ends after 40 of its 43 codes"},
        {std::string(1, '\0'), "addition.dat, line 1: The table file is empty."},
        {"\x1a", "addition.dat, line 1: The table file is empty."},
        {"0\r\n", "addition.dat, line 1: The table file holds 0 rows; a table has at least 1."},
        {"-5\r\n", "addition.dat, line 1: The table file holds -5 rows; a table has at least 1."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        writeBytes(folder / "addition.dat", c.bytes);
        for (const std::vector<std::string>& args : {std::vector<std::string>{"list"}, {"chain", "1", "27"}}) {
            const ProgramRun refused = run(args);
            EXPECT_EQ(refused.exitCode, 1) << args.front();
            EXPECT_EQ(refused.err, c.message + "\n") << args.front();
            EXPECT_EQ(refused.out, "") << args.front();
        }
    }
    // And the same file whole, for comparison.
    writeBytes(folder / "addition.dat", good);
    EXPECT_EQ(run({"list"}).exitCode, 0);
}

TEST_F(CliReading, AFileWithLfLineEndsListsAsWithCrLf)
{
    const std::string good = savedBytes(43);
    writeBytes(folder / "crlf.dat", good);
    std::string lf;
    for (char c : good)
        if (c != '\r')
            lf += c;
    writeBytes(folder / "lf.dat", lf);
    const ProgramRun crlfList = run({"list", "crlf.dat"});
    const ProgramRun lfList = run({"list", "lf.dat"});
    EXPECT_EQ(lfList.exitCode, 0) << lfList.err;
    EXPECT_EQ(lfList.out, crlfList.out);
}

// No file that could make the program wait is read: each is refused at once.
TEST_F(CliReading, AFifoOrADeviceIsRefusedAtOnce)
{
    ASSERT_EQ(::mkfifo((folder / "fifo.dat").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "zero.dat");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"list", "fifo.dat"}, "fifo.dat: File access denied (not a regular file: a FIFO)"},
        {{"list", "zero.dat"}, "zero.dat: File access denied (not a regular file: a character device)"},
        {{"chain", "4", "8", "--file", "fifo.dat"}, "fifo.dat: File access denied (not a regular file: a FIFO)"},
        {{"exact", "--file", "zero.dat"}, "zero.dat: File access denied (not a regular file: a character device)"},
        {{"table", "4", "-o", "fifo.dat"}, "fifo.dat: File access denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        const Watchdog watchdog("addition-chains-cli " + c.args.front() + " on " + c.args.back());
        const ProgramRun refused = run(c.args);
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_EQ(refused.err.rfind(c.message, 0), 0u) << refused.err;
    }
}

// Runs a shell command line in the test's folder, with the program's path in $PROG.
int shell(const std::filesystem::path& folder, const std::string& command)
{
    const std::string line = "cd '" + folder.string() + "' && PROG='" + CLI_PROGRAM + "' && " + command;
    return std::system(line.c_str());
}

ino_t inodeOf(const std::filesystem::path& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST_F(CliReading, OutputToAnOpenDescriptorIsWrittenIntoIt)
{
    const std::string table4 = savedBytes(4);
    writeBytes(folder / "log.txt", "old line\n");
    writeBytes(folder / "err.log", "old error\n");
    const ino_t logInode = inodeOf(folder / "log.txt");
    const ino_t errInode = inodeOf(folder / "err.log");

    EXPECT_EQ(shell(folder, "\"$PROG\" table 4 -o /dev/stdout >> log.txt"), 0);
    EXPECT_EQ(readBytes(folder / "log.txt"), "old line\n" + table4);
    EXPECT_EQ(inodeOf(folder / "log.txt"), logInode);

    EXPECT_EQ(shell(folder, "\"$PROG\" table 4 -o /dev/stderr 2>> err.log"), 0);
    EXPECT_EQ(readBytes(folder / "err.log"), "old error\n" + table4);
    EXPECT_EQ(inodeOf(folder / "err.log"), errInode);

    EXPECT_EQ(shell(folder, "\"$PROG\" table 4 -o /dev/fd/3 3>> log.txt"), 0);
    EXPECT_EQ(readBytes(folder / "log.txt"), "old line\n" + table4 + table4);

    EXPECT_EQ(shell(folder, "\"$PROG\" table 4 -o /dev/stdout | cat > piped.txt"), 0);
    EXPECT_EQ(readBytes(folder / "piped.txt"), table4);
    EXPECT_EQ(shell(folder, "\"$PROG\" table 4 -o /proc/self/fd/1 | cat > piped2.txt"), 0);
    EXPECT_EQ(readBytes(folder / "piped2.txt"), table4);
}

// Every spelling of a descriptor is that descriptor; standard input, however spelt, is refused
// before any work (writing into one's own input pipe would block once it is full).
TEST_F(CliReading, EverySpellingOfADescriptorIsTheDescriptor)
{
    const std::string table4 = savedBytes(4);
    std::filesystem::create_symlink("/dev/stdout", folder / "out-link");
    for (const std::string name : {"/dev//stdout", "/dev/./stdout", "//dev/fd/1", "/proc/self/fd//1",
                                   "/proc/thread-self/fd/1", "/dev/../dev/stdout", "out-link"}) {
        SCOPED_TRACE(name);
        std::filesystem::remove(folder / "piped.txt");
        EXPECT_EQ(shell(folder, "\"$PROG\" table 4 -o " + name + " | cat > piped.txt"), 0);
        EXPECT_EQ(readBytes(folder / "piped.txt"), table4);
    }
    std::filesystem::create_symlink("/proc/self/fd/0", folder / "in-link");
    for (const std::string name : {"/dev/stdin", "/dev//stdin", "/dev/fd/0", "/proc/self/fd/0", "in-link"}) {
        SCOPED_TRACE(name);
        const Watchdog watchdog("addition-chains-cli table 248 -o " + name);
        EXPECT_EQ(shell(folder, "echo | \"$PROG\" table 248 -o " + name + " > out.txt 2> err.txt"), 2 << 8);
        EXPECT_NE(readBytes(folder / "err.txt").find("standard input"), std::string::npos)
            << readBytes(folder / "err.txt");
        EXPECT_EQ(readBytes(folder / "out.txt"), "");
    }
    EXPECT_EQ(shell(folder, "\"$PROG\" table 4 -o /dev/fd/3 3< /dev/null 2> err.txt"), 2 << 8);
    EXPECT_NE(readBytes(folder / "err.txt").find("reading only"), std::string::npos) << readBytes(folder / "err.txt");
}

// Numbers on the command line are decimal: "010" is ten, never octal eight.
TEST_F(CliReading, NumbersWithLeadingZerosAreDecimal)
{
    const ProgramRun table = run({"table", "010", "-o", "-"});
    EXPECT_EQ(table.exitCode, 0) << table.err;
    EXPECT_EQ(table.out, savedBytes(10));
    writeBytes(folder / "addition.dat", savedBytes(43));
    const ProgramRun chain = run({"chain", "010", "043"});
    const ProgramRun plain = run({"chain", "10", "43"});
    EXPECT_EQ(chain.exitCode, 0) << chain.err;
    EXPECT_EQ(chain.out, plain.out);
    EXPECT_NE(chain.out.find("43"), std::string::npos);
}

} // namespace

// "-" reads the tables from standard input, as -o - writes them to standard output; a damaged
// stream or an endless one is refused like a file.
TEST_F(CliReading, ADashReadsStandardInput)
{
    const std::string table43 = savedBytes(43);
    writeBytes(folder / "piped.dat", table43);
    writeBytes(folder / "addition.dat", table43);
    const ProgramRun fromFile = run({"list"});
    const ProgramRun fromInput = run({"list", "-"}, {}, (folder / "piped.dat").string());
    EXPECT_EQ(fromInput.exitCode, 0) << fromInput.err;
    EXPECT_EQ(fromInput.out, fromFile.out);
    const ProgramRun chain = run({"chain", "4", "43", "--file", "-"}, {}, (folder / "piped.dat").string());
    EXPECT_EQ(chain.exitCode, 0) << chain.err;
    EXPECT_EQ(chain.out, run({"chain", "4", "43"}).out);

    writeBytes(folder / "damaged.dat", "3\r\n1 >0 > >@\r\n2 >X");
    const ProgramRun damaged = run({"list", "-"}, {}, (folder / "damaged.dat").string());
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_EQ(damaged.err.rfind("standard input, line 3: ", 0), 0u) << damaged.err;

    const Watchdog watchdog("list - reading /dev/zero");
    const ProgramRun endless = run({"list", "-"}, {}, "/dev/zero");
    EXPECT_EQ(endless.exitCode, 1);
    EXPECT_EQ(endless.err.rfind("standard input, line 1: ", 0), 0u) << endless.err;
}

// A file that can't be made or found because its folder is missing says which folder.
TEST_F(CliReading, AMissingFolderIsNamed)
{
    const std::string missing = (folder / "no" / "such").string();
    const ProgramRun table = run({"table", "4", "-o", missing + "/x.dat"});
    EXPECT_EQ(table.exitCode, 1);
    EXPECT_EQ(table.err, missing + "/x.dat: File not found (there is no folder " + (folder / "no").string() + ")\n");
    const ProgramRun list = run({"list", missing + "/x.dat"});
    EXPECT_EQ(list.exitCode, 1);
    EXPECT_EQ(list.err, missing + "/x.dat: File not found (there is no folder " + (folder / "no").string() + ")\n");
    const ProgramRun here = run({"list", "x.dat"});
    EXPECT_EQ(here.err, "x.dat: File not found\n") << "a file in the working folder needs no note";
}
