#pragma once
// The pieces the table listings are made of, shared by every section.
#include <cstdint>
#include <string>

inline constexpr const char* ListingRule = "-----------------------";

// x right-aligned in `width` columns; a longer number keeps its last characters.
inline std::string rightAligned(int32_t x, std::size_t width)
{
    std::string s = std::to_string(x);
    if (s.size() < width)
        s.insert(0, width - s.size(), ' ');
    return s.substr(s.size() - width);
}

inline std::string r3(int32_t x) { return rightAligned(x, 3); }
inline std::string r2(int32_t x) { return rightAligned(x, 2); }

// Rows 1..n-1 of column n in blocks of five, each block followed by one blank.
template <typename Value>
void appendGroups(std::string& line, int32_t n, Value value)
{
    for (int32_t g = 0; g <= n / 5; ++g) {
        for (int32_t m = 5 * g + 1; m <= 5 * g + 5 && m < n; ++m)
            line += std::to_string(value(m));
        line += ' ';
    }
}
