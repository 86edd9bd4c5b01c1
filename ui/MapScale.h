#pragma once
// The arithmetic of the map's colour scale, apart from Qt: the range of the values shown, a
// value's place on the scale, and what the legend lists. The values come from the tables, so
// they may be any 32-bit numbers a table file holds: ranges are reckoned in 64 bits, and no
// loop runs over a range of values; what the legend draws is bounded whatever the range.
#include <cstdint>
#include <vector>

// The lowest and highest of the values seen so far.
class ValueRange {
public:
    void include(int32_t value);
    bool empty() const { return empty_; }
    int32_t low() const { return low_; }
    int32_t high() const { return high_; }
    // How many values lie from low to high, both included: up to 2^32; 0 when empty.
    int64_t span() const { return empty_ ? 0 : int64_t{high_} - low_ + 1; }

private:
    bool empty_ = true;
    int32_t low_ = 0;
    int32_t high_ = 0;
};

// Where the value lies on the scale, from 0 at low to 1 at high (clamped); 0 for a single value.
double scalePosition(int32_t value, const ValueRange& range);

// The legend shows one swatch per value up to this many values, a bar with its two ends beyond.
constexpr int64_t MostSwatches = 16;

// The values the legend shows a swatch for: each value of the range, or none when the range
// is empty or holds more than MostSwatches values.
std::vector<int32_t> legendValues(const ValueRange& range);

// One step of a colour bar: the part of the bar from `from` to `to` (fractions of its length)
// in the colour at `position` on the scale.
struct BarStep {
    double from;
    double to;
    double position;
};

// A bar from the range's low value to its high one in at most `most` steps: one step per value
// while there are no more values than that, otherwise even steps along the scale.
std::vector<BarStep> barSteps(const ValueRange& range, int32_t most);
