#include <fstream>

#include "CoreFixture.h"
#include "tables/TextFile.h"

namespace {

TextFile fileWith(const std::string& bytes)
{
    std::ofstream("t.txt", std::ios::binary) << bytes;
    return TextFile::openRead("t.txt");
}

int errorCodeOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const InOutError& error) {
        return error.code;
    }
    return 0;
}

} // namespace

TEST(TextFileTest, ReadIntegerSkipsControlCharactersAndStopsBeforeTheNextOne)
{
    ScratchDir dir;
    TextFile file = fileWith(" \t\r\n\x01-17\x02+5 2147483647 -2147483648");
    EXPECT_EQ(file.readInteger(), -17);
    EXPECT_EQ(file.readChar(), '\x02');
    EXPECT_EQ(file.readInteger(), 5);
    EXPECT_EQ(file.readInteger(), 2147483647);
    EXPECT_EQ(file.readInteger(), -2147483648);
    EXPECT_EQ(file.readInteger(), 0) << "the end of the file reads as 0";
    EXPECT_EQ(file.readChar(), TextFile::EndOfFile);
    EXPECT_EQ(file.readChar(), TextFile::EndOfFile) << "the end stays the end";
}

TEST(TextFileTest, InvalidNumberTokensAreInvalidNumericInput)
{
    ScratchDir dir;
    for (const std::string text : {"1>", "2147483648", "-2147483649", "99999999999999999999", "-", "+", "+-5", "x",
                                   "\xff", "12a", "1.5"}) {
        TextFile file = fileWith(text);
        EXPECT_EQ(errorCodeOf([&] { file.readInteger(); }), 106) << text;
    }
}

TEST(TextFileTest, TokenStopsAfterThirtyTwoCharacters)
{
    ScratchDir dir;
    TextFile file = fileWith(std::string(32, '0') + "7");
    EXPECT_EQ(file.readInteger(), 0);
    EXPECT_EQ(file.readInteger(), 7);
}

TEST(TextFileTest, CodeTwentySixEndsTheFile)
{
    ScratchDir dir;
    TextFile file = fileWith("4\x1a" "5 6");
    EXPECT_EQ(file.readInteger(), 4);
    EXPECT_EQ(file.readInteger(), 0);
    EXPECT_EQ(file.readChar(), TextFile::EndOfFile);
}

TEST(TextFileTest, SkipLineEndsAtCrLfOrLfAloneOrCrAlone)
{
    ScratchDir dir;
    TextFile file = fileWith("ab\ncd\r\nef\r\rg\n\n");
    EXPECT_EQ(file.line(), 1);
    file.skipLine();
    EXPECT_EQ(file.line(), 2);
    EXPECT_EQ(file.readChar(), 'c') << "an LF alone ends a line";
    file.skipLine();
    EXPECT_EQ(file.line(), 3);
    EXPECT_EQ(file.readChar(), 'e') << "CR LF is one line end";
    file.skipLine();
    EXPECT_EQ(file.readChar(), '\r') << "only one CR is consumed";
    EXPECT_EQ(file.line(), 5);
    EXPECT_EQ(file.readChar(), 'g');
    EXPECT_EQ(file.readInteger(), 0) << "blanks across line ends to the end";
    EXPECT_EQ(file.line(), 7);
}

TEST(TextFileTest, LinesAreCountedAcrossEveryRead)
{
    ScratchDir dir;
    TextFile file = fileWith("7\r\n\r\n  12\n\r\n ");
    EXPECT_EQ(file.readInteger(), 7);
    EXPECT_EQ(file.line(), 1);
    EXPECT_EQ(file.readInteger(), 12);
    EXPECT_EQ(file.line(), 3);
    EXPECT_EQ(file.readIntegerToken(), std::nullopt) << "no number before the end";
    EXPECT_EQ(file.line(), 5);
}

TEST(TextFileTest, OpenFailuresCarryTheRunTimeCodes)
{
    ScratchDir dir;
    std::filesystem::create_directory("folder");
    EXPECT_EQ(errorCodeOf([] { TextFile::openRead("missing.dat"); }), 2);
    EXPECT_EQ(errorCodeOf([] { TextFile::openRead("folder"); }), 5);
    EXPECT_EQ(errorCodeOf([] { TextFile::openWrite("folder"); }), 5);
    EXPECT_EQ(errorCodeOf([] { TextFile::openWrite("no/such/dir/file"); }), 2);
    EXPECT_EQ(errorCodeOf([] { TextFile::openRead(std::string(5000, 'x')); }), 3);
}

TEST(TextFileTest, ErrorMessagesOfTheRunTime)
{
    const std::pair<int, const char*> cases[] = {
        {2, "File not found"},  {3, "Invalid filename"},         {4, "Too many open files"},
        {5, "File access denied"}, {100, "Read beyond end of file"}, {101, "Disk full"},
        {106, "Invalid numeric input"}, {32, "I/O error 32"},
    };
    for (auto [code, text] : cases)
        EXPECT_EQ(inOutErrorMessage(code), text);
}

TEST(TextFileTest, WritingAFullDeviceIsDiskFull)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    EXPECT_EQ(errorCodeOf([] {
                  TextFile file = TextFile::openWrite("/dev/full");
                  file.writeText(std::string(1 << 16, 'x'));
                  file.close();
              }),
              101);
}
