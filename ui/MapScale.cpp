#include "ui/MapScale.h"

#include <algorithm>

void ValueRange::include(int32_t value)
{
    if (empty_) {
        low_ = high_ = value;
        empty_ = false;
        return;
    }
    low_ = std::min(low_, value);
    high_ = std::max(high_, value);
}

double scalePosition(int32_t value, const ValueRange& range)
{
    if (range.span() <= 1)
        return 0.0;
    const double offset = static_cast<double>(int64_t{value} - range.low());
    const double length = static_cast<double>(int64_t{range.high()} - range.low());
    return std::clamp(offset / length, 0.0, 1.0);
}

std::vector<int32_t> legendValues(const ValueRange& range)
{
    std::vector<int32_t> values;
    if (range.empty() || range.span() > MostSwatches)
        return values;
    for (int64_t v = range.low(); v <= range.high(); ++v)
        values.push_back(static_cast<int32_t>(v));
    return values;
}

std::vector<BarStep> barSteps(const ValueRange& range, int32_t most)
{
    std::vector<BarStep> steps;
    if (range.empty() || most < 1)
        return steps;
    if (range.span() <= most) {
        const auto count = static_cast<double>(range.span());
        for (int64_t i = 0; i < range.span(); ++i)
            steps.push_back({static_cast<double>(i) / count, static_cast<double>(i + 1) / count,
                             scalePosition(static_cast<int32_t>(range.low() + i), range)});
        return steps;
    }
    for (int32_t i = 0; i < most; ++i)
        steps.push_back({static_cast<double>(i) / most, static_cast<double>(i + 1) / most,
                         most > 1 ? static_cast<double>(i) / (most - 1) : 0.0});
    return steps;
}
