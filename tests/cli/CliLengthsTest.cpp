// length and lengths: exact answers beyond the tables from the command line.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include "CliFixture.h"

namespace {

class CliLengths : public CliFixture {};

template <typename T>
std::vector<T> published(const char* path)
{
    std::ifstream file(path);
    std::vector<T> values;
    for (T value; file >> value;)
        values.push_back(value);
    return values;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        all.push_back(line);
    return all;
}

// A blank-separated chain from 1 to n of `length` steps, each element a sum of two before it.
bool validChain(const std::string& text, std::uint64_t n, int length)
{
    std::vector<std::uint64_t> a;
    std::istringstream in(text);
    for (std::uint64_t x; in >> x;)
        a.push_back(x);
    if (a.empty() || a.front() != 1 || a.back() != n || static_cast<int>(a.size()) - 1 != length)
        return false;
    for (std::size_t i = 1; i < a.size(); ++i) {
        bool sum = false;
        for (std::size_t j = 0; j < i && !sum; ++j)
            sum = std::binary_search(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(i), a[i] - a[j]);
        if (a[i] <= a[i - 1] || !sum)
            return false;
    }
    return true;
}

// Whether every step of the chain adds the element before it.
bool starChain(const std::string& text)
{
    std::vector<std::uint64_t> a;
    std::istringstream in(text);
    for (std::uint64_t x; in >> x;)
        a.push_back(x);
    for (std::size_t i = 1; i < a.size(); ++i)
        if (!std::binary_search(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(i), a[i] - a[i - 1]))
            return false;
    return true;
}

// Every n up to 2^16: the published first n of each length and the published number of n
// of each length up to 16 (every n with L(n) = r is at most 2^r).
TEST_F(CliLengths, CsvRowsAreValidChainsWithThePublishedLengths)
{
    constexpr std::uint64_t bound = 65536;
    const ProgramRun lengths = run({"lengths", "65536", "--format", "csv"});
    ASSERT_EQ(lengths.exitCode, 0) << lengths.err;
    EXPECT_EQ(lengths.err, "");   // no progress when standard error is no terminal
    const auto rows = lines(lengths.out);
    ASSERT_EQ(rows.size(), bound + 1);
    EXPECT_EQ(rows[0], "n,L,chain\r");
    std::vector<int> length(bound + 1, -1);
    for (std::uint64_t n = 1; n <= bound; ++n) {
        std::istringstream row(rows[n]);
        std::string field;
        std::getline(row, field, ',');
        ASSERT_EQ(field, std::to_string(n));
        std::getline(row, field, ',');
        length[n] = std::stoi(field);
        std::getline(row, field, '\r');
        ASSERT_TRUE(validChain(field, n, length[n])) << rows[n];
        if (n == 12509) {   // the least n that no star chain reaches in L(n) steps
            EXPECT_EQ(length[n], 17);
            EXPECT_FALSE(starChain(field)) << rows[n];
        }
    }
    const auto a003313 = published<int>(A003313_FILE);
    ASSERT_EQ(a003313.size(), 100u);
    for (std::uint64_t n = 1; n <= 100; ++n)
        EXPECT_EQ(length[n], a003313[n - 1]) << n;
    const auto a003064 = published<std::uint64_t>(A003064_FILE);
    const auto a003065 = published<std::uint64_t>(A003065_FILE);
    ASSERT_EQ(a003064.size(), 26u);
    ASSERT_EQ(a003065.size(), 17u);
    std::map<int, std::uint64_t> first;
    std::map<int, std::uint64_t> howMany;
    for (std::uint64_t n = 1; n <= bound; ++n) {
        first.emplace(length[n], n);
        ++howMany[length[n]];
    }
    for (int r = 0; a003064[static_cast<std::size_t>(r)] <= bound; ++r)
        EXPECT_EQ(first[r], a003064[static_cast<std::size_t>(r)]) << "c(" << r << ")";
    for (int r = 0; r <= 16; ++r)
        EXPECT_EQ(howMany[r], a003065[static_cast<std::size_t>(r)]) << r;
}

TEST_F(CliLengths, TextAndJsonHoldTheSameRows)
{
    const ProgramRun text = run({"lengths", "5"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out, "1 0 (1)\n2 1 (1,2)\n3 2 (1,2,3)\n4 2 (1,2,4)\n5 3 (1,2,4,5)\n");
    const ProgramRun json = run({"lengths", "3", "--format", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const auto parsed = nlohmann::json::parse(json.out);
    ASSERT_EQ(parsed.size(), 3u);
    EXPECT_EQ(parsed[2]["n"], 3);
    EXPECT_EQ(parsed[2]["L"], 2);
    EXPECT_EQ(parsed[2]["chain"], nlohmann::json::array({1, 2, 3}));
}

TEST_F(CliLengths, LengthGivesTheChainAndWhatWasAsked)
{
    const ProgramRun plain = run({"length", "010"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(plain.out, "n: 10\nlength: 4\nchain: (1,2,4,5,10)\n");
    const ProgramRun star = run({"length", "12509", "--star"});
    ASSERT_EQ(star.exitCode, 0) << star.err;
    const auto shown = lines(star.out);
    ASSERT_EQ(shown.size(), 5u) << star.out;
    EXPECT_EQ(shown[1], "length: 17");
    EXPECT_EQ(shown[3], "star length: 18");
    const ProgramRun through = run({"length", "100", "--through", "7,33"});
    ASSERT_EQ(through.exitCode, 0) << through.err;
    const auto shownThrough = lines(through.out);
    ASSERT_EQ(shownThrough.size(), 4u) << through.out;
    EXPECT_EQ(shownThrough[1], "through: 7,33");
    EXPECT_EQ(shownThrough[2], "length: 10");
    const ProgramRun one = run({"length", "127", "--through", "1", "--count"});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    EXPECT_EQ(lines(one.out).back(), "count: 2661");   // K(1, 127): every shortest chain for 127
}

// Every chain for 2^32 - 1 through 2..60 is longer than the search goes: the chain shown is
// said to be the best found, not a shortest one.
TEST_F(CliLengths, AChainBeyondTheSearchIsNotCalledShortest)
{
    std::string through = "2";
    for (int m = 3; m <= 60; ++m)
        through += "," + std::to_string(m);
    const ProgramRun beyond = run({"length", "4294967295", "--through", through});
    ASSERT_EQ(beyond.exitCode, 0) << beyond.err;
    const auto shown = lines(beyond.out);
    ASSERT_EQ(shown.size(), 5u) << beyond.out;
    EXPECT_EQ(shown[3], "proven shortest: no (the best chain found; the search goes to 64 steps at most)");
}

TEST_F(CliLengths, BadNumbersAreABadCommandLine)
{
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"length", "0"},
             {"length", "-5"},
             {"length", "4294967296"},
             {"length", "0x10"},
             {"length", "1e3"},
             {"length", ""},
             {"length", "100", "--through", "7,,9"},
             {"length", "100", "--through", "101"},
             {"length", "100", "--through", "7", "--star"},
             {"length", "100", "--through", "7,9", "--count"},
             {"lengths", "0"},
             {"lengths", "4194305"},
             {"lengths", "10", "--format", "xml"},
             {"lengths", "10", "--threads", "257"},
         }) {
        const ProgramRun refused = run(args);
        EXPECT_EQ(refused.exitCode, 2) << args[1] << " " << refused.err;
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(refused.errLines().size(), 1u) << refused.err;
    }
}

// The signals a process blocks, from its main thread's SigBlk line in /proc; 0 once it is gone.
std::uint64_t blockedSignals(pid_t child)
{
    std::ifstream status("/proc/" + std::to_string(child) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("SigBlk:"))
            return std::stoull(line.substr(7), nullptr, 16);
    return 0;
}

// Waits until `ready` holds, or the child has ended (false): the event, however long it takes.
bool waitUntil(pid_t child, const std::function<bool()>& ready)
{
    while (!ready()) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) {
            ADD_FAILURE() << "the program ended before the event it was waited for";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST_F(CliLengths, ASignalStopsTheSearchWithStatusOne)
{
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"length", "4294967291"}, {"lengths", "4194304", "--format", "csv"}}) {
        std::vector<char*> argv{const_cast<char*>(CLI_PROGRAM)};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        const std::string out = (folder / "out").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, CLI_PROGRAM, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The signal is sent once the program takes it: it blocks SIGINT for its watcher thread
        // before the search starts; lengths is sent it once its first row is written.
        const std::uint64_t sigint = std::uint64_t{1} << (SIGINT - 1);
        ASSERT_TRUE(waitUntil(child, [&] { return (blockedSignals(child) & sigint) != 0; })) << args[0];
        if (args[0] == "lengths")
            ASSERT_TRUE(waitUntil(child, [&] { return lines(readBytes(out)).size() >= 2; }));
        ::kill(child, SIGINT);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << args[0] << " ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 1) << args[0];
        if (args[0] == "lengths") {
            // What was finished is kept: whole rows from n = 1 on.
            const auto rows = lines(readBytes(out));
            ASSERT_GE(rows.size(), 2u);
            EXPECT_EQ(rows[1], "1,0,1\r");
        }
    }
}

} // namespace
