// Line storage: what goes in comes back byte for byte, whatever the block size.

#include "ui/toolkit/LogMemo.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Lines are made when a case runs, not when the suite is registered, so listing stays quick.
struct StoreCase {
    const char* name;
    std::size_t chunkBytes;
    std::vector<std::string> (*makeLines)();
};

void PrintTo(const StoreCase& c, std::ostream* os) {
    *os << c.name << " (blocks of " << c.chunkBytes << " bytes)";
}

std::vector<std::string> mixedLengths(int count, int maxLength) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int length = (i * 7 + i / 3) % (maxLength + 1);
        std::string s(static_cast<std::size_t>(length), ' ');
        for (int c = 0; c < length; ++c)
            s[static_cast<std::size_t>(c)] = static_cast<char>(0x21 + (i + c) % 200);  // reaches past 0x7F
        out.push_back(std::move(s));
    }
    return out;
}

std::string traceLine(int i) {
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "o: %d <= L(%d,%d) <= %d", i % 13, i, i + 21, i % 17);
    return std::string(buf, static_cast<std::size_t>(n));
}

std::vector<StoreCase> storeCases() {
    return {
        {"DefaultBlocks", LogMemo::DefaultChunkBytes,
         [] {
             return std::vector<std::string>{"o: 9 <= L(65,86) <= 10", "", "second", "", "", "\xE9t\xE9 \xFC\xFF\x80"};
         }},
        {"OneByteBlocks", 1, [] { return std::vector<std::string>{"", "a", "bc", "", "def", "g", ""}; }},
        {"TinyBlocksMixed", 8, [] { return mixedLengths(300, 20); }},
        {"LinesLongerThanBlocks", 16,
         [] {
             return std::vector<std::string>{std::string(40, 'x'), "y", std::string(16, 'z'), std::string(17, 'w'), "",
                                             std::string(15, 'v')};
         }},
        // Line positions are kept in pages of 65536; this crosses a page boundary.
        {"ManyLinesAcrossPositionPages", 64, [] { return mixedLengths(70000, 30); }},
        {"MappedBlocksWithHugeLine", std::size_t{100} << 10,
         [] {
             return std::vector<std::string>{"before", std::string(std::size_t{300} << 10, '\xB5'), "after",
                                             std::string(std::size_t{99} << 10, 'q'), "tail"};
         }},
    };
}

class LogMemoStore : public ::testing::TestWithParam<StoreCase> {};

TEST_P(LogMemoStore, ReturnsEveryLineByteForByte) {
    const StoreCase& c = GetParam();
    const std::vector<std::string> lines = c.makeLines();
    LogMemo memo(c.chunkBytes);
    std::size_t bytes = 0;
    std::size_t longest = 0;
    for (const std::string& l : lines) {
        memo.appendLine(l);
        bytes += l.size();
        longest = std::max(longest, l.size());
    }
    ASSERT_EQ(memo.lineCount(), static_cast<qsizetype>(lines.size()));
    EXPECT_EQ(memo.textBytes(), bytes);
    EXPECT_EQ(memo.maxLineLength(), static_cast<qsizetype>(longest));
    EXPECT_GE(memo.allocatedBytes(), bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto index = static_cast<qsizetype>(i);
        ASSERT_EQ(memo.lineBytes(index), lines[i]) << "line " << i;
        ASSERT_EQ(memo.line(index), QString::fromLatin1(lines[i].data(), static_cast<qsizetype>(lines[i].size())))
            << "line " << i;
    }
    EXPECT_TRUE(memo.line(-1).isEmpty());
    EXPECT_TRUE(memo.line(memo.lineCount()).isEmpty());
    EXPECT_TRUE(memo.lineBytes(memo.lineCount()).empty());
}

TEST_P(LogMemoStore, ClearFreesEverythingAndStartsOver) {
    const StoreCase& c = GetParam();
    const std::vector<std::string> lines = c.makeLines();
    LogMemo memo(c.chunkBytes);
    for (const std::string& l : lines)
        memo.appendLine(l);
    memo.selectAll();
    memo.clear();
    EXPECT_EQ(memo.lineCount(), 0);
    EXPECT_EQ(memo.textBytes(), 0u);
    EXPECT_EQ(memo.allocatedBytes(), 0u);
    EXPECT_EQ(memo.maxLineLength(), 0);
    EXPECT_FALSE(memo.hasSelection());
    EXPECT_TRUE(memo.lines().isEmpty());

    memo.appendLine(lines.back());
    memo.appendLine("again \xB5");
    ASSERT_EQ(memo.lineCount(), 2);
    EXPECT_EQ(memo.lineBytes(0), lines.back());
    EXPECT_EQ(memo.line(1), QStringLiteral("again \u00b5"));
}

INSTANTIATE_TEST_SUITE_P(Blocks, LogMemoStore, ::testing::ValuesIn(storeCases()),
                         [](const ::testing::TestParamInfo<StoreCase>& info) { return std::string(info.param.name); });

TEST(LogMemoStoreText, LinesListsEveryLineInOrder) {
    LogMemo memo(8);
    const QStringList expected{QStringLiteral("first line"), QString(), QStringLiteral("\u00e9t\u00e9"),
                               QStringLiteral("last")};
    for (const QString& l : expected)
        memo.appendLine(l);
    EXPECT_EQ(memo.lines(), expected);
}

TEST(LogMemoStoreText, UnicodeBeyondLatin1BecomesQuestionMark) {
    LogMemo memo;
    memo.appendLine(QStringLiteral("na\u00efve \u2603 \u00ff"));
    EXPECT_EQ(memo.lineBytes(0), std::string_view("na\xEFve ? \xFF"));
    EXPECT_EQ(memo.line(0), QStringLiteral("na\u00efve ? \u00ff"));
}

TEST(LogMemoStoreText, TypicalTraceCostsItsTextPlusEightBytesPerLine) {
    LogMemo memo;
    const int count = 1'000'000;
    for (int i = 0; i < count; ++i)
        memo.appendLine(traceLine(i));
    // Beyond the text: one position per line, plus at most the open block and position page.
    const std::size_t slack = LogMemo::DefaultChunkBytes + (std::size_t{1} << 19);
    EXPECT_LE(memo.allocatedBytes(), memo.textBytes() + 8 * std::size_t{count} + slack);
    for (int i : {0, 65535, 65536, 654321, count - 1})
        EXPECT_EQ(memo.lineBytes(i), traceLine(i)) << "line " << i;
}

}  // namespace
