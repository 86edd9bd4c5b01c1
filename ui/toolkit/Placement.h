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

// Shows `window` and brings it to the front. The first time (`placed` still false) it opens at
// its designed place, or beside `mainWindow` when that place would cover it.
void showBesideOnce(QWidget* window, const QWidget* mainWindow, bool& placed);
