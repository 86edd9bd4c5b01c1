// The one reader of typed numbers and number lists: what it takes and what it refuses, in
// the words every front end shows.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "calc/NumberText.h"

namespace {

constexpr ChainNumber Largest = std::numeric_limits<ChainNumber>::max();

TEST(NumberText, WholeNumbersAreDigitsWithBlanksAround)
{
    const struct {
        const char* text;
        std::optional<ChainNumber> value;
    } cases[] = {
        {"17", 17},
        {"010", 10},
        {" 17", 17},
        {"17 ", 17},
        {"\t17\t", 17},
        {"0", 0},
        {"18446744073709551615", Largest},
        {"18446744073709551616", Largest},   // too large for 64 bits: as large as can be
        {"99999999999999999999999999", Largest},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
        {"4.0", std::nullopt},
        {"1 7", std::nullopt},
        {"17,", std::nullopt},
        {"\n17", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readWholeNumber(c.text), c.value) << "'" << c.text << "'";
}

TEST(NumberText, ARangedNumberNamesItsRangeWhenRefused)
{
    const struct {
        const char* text;
        ChainNumber value;
        std::string refusal;
    } cases[] = {
        {"1", 1, ""},
        {" 248 ", 248, ""},
        {"007", 7, ""},
        {"0", 0, "0 is outside 1 to 248"},
        {"249", 0, "249 is outside 1 to 248"},
        {" 249\t", 0, "249 is outside 1 to 248"},
        {"99999999999999999999999999", 0, "99999999999999999999999999 is outside 1 to 248"},
        {"abc", 0, "'abc' is not a whole number from 1 to 248"},
        {"", 0, "'' is not a whole number from 1 to 248"},
        {"-5", 0, "'-5' is not a whole number from 1 to 248"},
        {" 0x10", 0, "' 0x10' is not a whole number from 1 to 248"},
    };
    for (const auto& c : cases) {
        const NumberReading reading = readNumberIn(c.text, 1, 248);
        EXPECT_EQ(reading.refusal, c.refusal) << "'" << c.text << "'";
        EXPECT_EQ(reading.value, c.value) << "'" << c.text << "'";
    }
}

TEST(NumberText, ListsAreNumbersSeparatedByCommas)
{
    const std::string refused = "Through takes whole numbers separated by commas, for example 3, 5, 11.";
    const struct {
        const char* text;
        std::vector<ChainNumber> numbers;
        std::string refusal;
    } cases[] = {
        {"3", {3}, ""},
        {"3,5", {3, 5}, ""},
        {" 5, 7", {5, 7}, ""},
        {"3 , 5 ,11", {3, 5, 11}, ""},
        {"\t3,\t5\t", {3, 5}, ""},
        {"5,5,3", {5, 5, 3}, ""},   // as typed: the search sorts and merges
        {"0, 99999999999999999999", {0, Largest}, ""},   // the range is the search's to refuse
        {"", {}, ""},
        {"   ", {}, ""},
        {"3,,5", {}, refused},
        {"3,", {}, refused},
        {",3", {}, refused},
        {"3, ,5", {}, refused},
        {",", {}, refused},
        {"three", {}, refused},
        {"3;5", {}, refused},
        {"3 5", {}, refused},
        {"3, -5", {}, refused},
        {"3,0x10", {}, refused},
    };
    for (const auto& c : cases) {
        const NumberListReading reading = readNumberList(c.text, "Through");
        EXPECT_EQ(reading.refusal, c.refusal) << "'" << c.text << "'";
        EXPECT_EQ(reading.numbers, c.numbers) << "'" << c.text << "'";
    }
}

} // namespace
