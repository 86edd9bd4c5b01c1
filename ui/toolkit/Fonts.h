#pragma once
// The two fonts the windows were designed with, at their designed pixel heights.
#include <QFont>

// Maps the designed families to metric-compatible ones where they are missing.
void installFontSubstitutes();

QFont formFont();   // "MS Sans Serif", 11 px
QFont memoFont();   // "Courier New", 11 px
