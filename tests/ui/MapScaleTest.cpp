// The map's colour scale over any 32-bit values the tables may hold: a value's place on the
// scale stays within it, and what the legend lists is bounded whatever the range.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "ui/MapScale.h"

namespace {

constexpr int32_t Min = std::numeric_limits<int32_t>::min();
constexpr int32_t Max = std::numeric_limits<int32_t>::max();

ValueRange rangeOf(std::initializer_list<int32_t> values)
{
    ValueRange range;
    for (const int32_t v : values)
        range.include(v);
    return range;
}

TEST(MapScaleTest, ARangeHoldsItsEndsAndCountsItsValuesIn64Bits)
{
    const struct {
        std::initializer_list<int32_t> values;
        int32_t low;
        int32_t high;
        int64_t span;
    } cases[] = {
        {{3}, 3, 3, 1},
        {{0, 2, 1}, 0, 2, 3},
        {{2000000000, 1}, 1, 2000000000, 2000000000},
        {{Max, Min}, Min, Max, int64_t{1} << 32},
        {{Min}, Min, Min, 1},
        {{-5, Max}, -5, Max, int64_t{Max} + 6},
    };
    for (const auto& c : cases) {
        const ValueRange range = rangeOf(c.values);
        EXPECT_FALSE(range.empty());
        EXPECT_EQ(range.low(), c.low);
        EXPECT_EQ(range.high(), c.high);
        EXPECT_EQ(range.span(), c.span);
    }
    EXPECT_TRUE(ValueRange().empty());
    EXPECT_EQ(ValueRange().span(), 0);
}

TEST(MapScaleTest, AValuesPlaceRunsFromZeroAtTheLowEndToOneAtTheHighEnd)
{
    const struct {
        int32_t value;
        ValueRange range;
        double position;
    } cases[] = {
        {0, rangeOf({0, 2}), 0.0},
        {1, rangeOf({0, 2}), 0.5},
        {2, rangeOf({0, 2}), 1.0},
        {7, rangeOf({7}), 0.0},
        {Min, rangeOf({Min, Max}), 0.0},
        {Max, rangeOf({Min, Max}), 1.0},
        {0, rangeOf({Min, Max}), 2147483648.0 / 4294967295.0},
        {2000000000, rangeOf({1, 2000000000}), 1.0},
        {Max, rangeOf({0, 10}), 1.0},   // outside the range: its nearer end
        {Min, rangeOf({0, 10}), 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.range.low() << ".." << c.range.high());
        EXPECT_DOUBLE_EQ(scalePosition(c.value, c.range), c.position);
    }
}

TEST(MapScaleTest, TheLegendListsEachValueOfAShortRangeAndNoneOfALongOne)
{
    EXPECT_EQ(legendValues(rangeOf({0, 2})), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(legendValues(rangeOf({Max})), (std::vector<int32_t>{Max}));
    EXPECT_EQ(legendValues(rangeOf({Min})), (std::vector<int32_t>{Min}));
    EXPECT_EQ(legendValues(rangeOf({Max - 15, Max})).size(), 16u);
    EXPECT_EQ(legendValues(rangeOf({Min, Min + 15})).size(), 16u);
    for (const ValueRange& range : {rangeOf({Max - 16, Max}), rangeOf({Min, Max}), rangeOf({1, 2000000000}), ValueRange()})
        EXPECT_TRUE(legendValues(range).empty()) << range.low() << ".." << range.high();
}

TEST(MapScaleTest, ABarHasAtMostTheStepsItIsGivenAndCoversItselfOnce)
{
    const struct {
        ValueRange range;
        int32_t most;
        std::size_t steps;
    } cases[] = {
        {rangeOf({0, 8}), 96, 9},
        {rangeOf({5}), 96, 1},
        {rangeOf({Min, Max}), 96, 96},
        {rangeOf({1, 2000000000}), 30, 30},
        {rangeOf({Max - 95, Max}), 96, 96},
        {rangeOf({Max - 96, Max}), 96, 96},
        {ValueRange(), 96, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.range.low() << ".." << c.range.high() << " in " << c.most);
        const std::vector<BarStep> steps = barSteps(c.range, c.most);
        ASSERT_EQ(steps.size(), c.steps);
        double at = 0;
        for (const BarStep& step : steps) {
            EXPECT_DOUBLE_EQ(step.from, at);
            EXPECT_GT(step.to, step.from);
            EXPECT_GE(step.position, 0.0);
            EXPECT_LE(step.position, 1.0);
            at = step.to;
        }
        if (!steps.empty()) {
            EXPECT_DOUBLE_EQ(at, 1.0);
            EXPECT_DOUBLE_EQ(steps.front().position, 0.0);
            EXPECT_DOUBLE_EQ(steps.back().position, c.range.span() > 1 ? 1.0 : 0.0);
        }
    }
}

} // namespace
