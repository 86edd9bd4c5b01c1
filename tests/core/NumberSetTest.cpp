// The 256-bit set against a plain array of flags, at the word edges where shifts go wrong.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "calc/NumberSet.h"

namespace {

using Flags = std::array<bool, NumberSet::Capacity>;

NumberSet toSet(const Flags& flags)
{
    NumberSet set;
    for (int32_t x = 0; x < NumberSet::Capacity; ++x)
        if (flags[static_cast<std::size_t>(x)])
            set.insert(x);
    return set;
}

::testing::AssertionResult holdsExactly(const NumberSet& set, const Flags& flags)
{
    int32_t count = 0;
    for (int32_t x = 0; x < NumberSet::Capacity; ++x) {
        const bool expected = flags[static_cast<std::size_t>(x)];
        count += expected ? 1 : 0;
        if (set.contains(x) != expected)
            return ::testing::AssertionFailure() << x << (expected ? " missing" : " present");
    }
    if (set.size() != count)
        return ::testing::AssertionFailure() << "size " << set.size() << ", expected " << count;
    return ::testing::AssertionSuccess();
}

// Sets with bits on and next to every word boundary, and a dense one.
std::vector<Flags> sampleSets()
{
    std::vector<Flags> samples;
    Flags edges{};
    for (int32_t x : {0, 1, 62, 63, 64, 65, 127, 128, 191, 192, 254, 255})
        edges[static_cast<std::size_t>(x)] = true;
    samples.push_back(edges);
    Flags spread{};
    for (int32_t x = 0; x < NumberSet::Capacity; ++x)
        spread[static_cast<std::size_t>(x)] = (x * 37 + x / 5) % 3 == 0;
    samples.push_back(spread);
    Flags full;
    full.fill(true);
    samples.push_back(full);
    return samples;
}

TEST(NumberSet, ShiftsMatchElementwiseShifts)
{
    for (const Flags& flags : sampleSets()) {
        const NumberSet set = toSet(flags);
        ASSERT_TRUE(holdsExactly(set, flags));
        for (int32_t s = 0; s < NumberSet::Capacity; ++s) {
            SCOPED_TRACE(s);
            Flags up{};
            Flags down{};
            for (int32_t x = 0; x < NumberSet::Capacity; ++x) {
                if (!flags[static_cast<std::size_t>(x)])
                    continue;
                if (x + s < NumberSet::Capacity)
                    up[static_cast<std::size_t>(x + s)] = true;
                if (x - s >= 0)
                    down[static_cast<std::size_t>(x - s)] = true;
            }
            EXPECT_TRUE(holdsExactly(set.shiftedUp(s), up));
            EXPECT_TRUE(holdsExactly(set.shiftedDown(s), down));
        }
    }
}

} // namespace
