#include "ui/MapPalette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Viridis (matplotlib) at t = 0, 0.1, ..., 1; linear between them.
constexpr std::array<QRgb, 11> Viridis = {
    0x440154, 0x482475, 0x414487, 0x355f8d, 0x2a788e, 0x21918c,
    0x22a884, 0x44bf70, 0x7ad151, 0xbddf26, 0xfde725,
};

int mix(int a, int b, double f)
{
    return static_cast<int>(std::lround(a + (b - a) * f));
}
} // namespace

QColor viridis(double t)
{
    const double at = std::clamp(t, 0.0, 1.0) * (Viridis.size() - 1);
    const std::size_t i = std::min(static_cast<std::size_t>(at), Viridis.size() - 2);
    const double f = at - static_cast<double>(i);
    const QColor a(Viridis[i]);
    const QColor b(Viridis[i + 1]);
    return QColor(mix(a.red(), b.red(), f), mix(a.green(), b.green(), f), mix(a.blue(), b.blue(), f));
}

QColor paletteColour(int32_t value, const ValueRange& range)
{
    return viridis(scalePosition(value, range));
}

QColor paletteColour(int32_t value, int32_t low, int32_t high)
{
    ValueRange range;
    range.include(low);
    range.include(high);
    return paletteColour(value, range);
}

QColor noValueColour()
{
    return QColor(0xc8, 0xc8, 0xc8);
}
