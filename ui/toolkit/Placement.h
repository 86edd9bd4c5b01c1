#pragma once
// Where a window opens next to another one without covering it.
#include <QPoint>
#include <QRect>

class QWidget;

// The frame position for a window whose frame would be `designed`, next to the frame
// `other`, on the screen's available area `screen`. Candidates in order: the designed
// place, then right of, above, left of and below `other`, each moved wholly onto the
// screen; the first that leaves `other` uncovered wins, else the one covering least of it.
QPoint placeBeside(const QRect& designed, const QRect& other, const QRect& screen);

// The frame for a window that may be made smaller, down to `minimum`: where placeBeside
// leaves `other` uncovered at the designed size, that place; otherwise the largest free area
// right of, above, left of or below `other` that holds the minimum, filled up to the designed
// size and next to `other`. When no side holds the minimum, placeBeside's choice.
QRect fitBeside(const QRect& designed, QSize minimum, const QRect& other, const QRect& screen);

// Shows `window` and brings it to the front. The first time (`placed` still false) it opens at
// its designed place, or beside `mainWindow` when that place would cover it.
void showBesideOnce(QWidget* window, const QWidget* mainWindow, bool& placed);

// The same for a window that may be made smaller to stay clear of `mainWindow` (fitBeside).
void showBesideOnceFitting(QWidget* window, const QWidget* mainWindow, bool& placed);
