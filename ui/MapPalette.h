#pragma once
// The map's colours: viridis, a sequential palette that reads the same to colour-blind eyes
// and in grey, for values, and a grey that viridis never reaches for "no value".
#include <QColor>

#include <cstdint>

#include "ui/MapScale.h"

// The colour of `value` within [low, high]; low itself when the range is a single value.
QColor paletteColour(int32_t value, int32_t low, int32_t high);
QColor paletteColour(int32_t value, const ValueRange& range);

// Viridis at t in [0, 1] (clamped).
QColor viridis(double t);

QColor noValueColour();
