#include "ui/toolkit/Placement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace {

// A frame larger than the screen keeps its top left corner on it.
int ontoScreen(int start, int length, int screenStart, int screenLength)
{
    return std::max(screenStart, std::min(start, screenStart + screenLength - length));
}

QRect ontoScreen(QRect frame, const QRect& screen)
{
    frame.moveTo(ontoScreen(frame.left(), frame.width(), screen.left(), screen.width()),
                 ontoScreen(frame.top(), frame.height(), screen.top(), screen.height()));
    return frame;
}

qint64 coveredArea(const QRect& frame, const QRect& other)
{
    const QRect covered = frame.intersected(other);
    return covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
}

} // namespace

QPoint placeBeside(const QRect& designed, const QRect& other, const QRect& screen)
{
    const QSize size = designed.size();
    const QRect candidates[] = {
        designed,
        QRect(QPoint(other.right() + 1, other.top()), size),
        QRect(QPoint(other.left(), other.top() - size.height()), size),
        QRect(QPoint(other.left() - size.width(), other.top()), size),
        QRect(QPoint(other.left(), other.bottom() + 1), size),
    };
    QRect best;
    qint64 leastCovered = std::numeric_limits<qint64>::max();
    for (const QRect& candidate : candidates) {
        const QRect placed = ontoScreen(candidate, screen);
        const qint64 covered = coveredArea(placed, other);
        if (covered == 0)
            return placed.topLeft();
        if (covered < leastCovered) {
            leastCovered = covered;
            best = placed;
        }
    }
    return best.topLeft();
}

void showBesideOnce(QWidget* window, const QWidget* mainWindow, bool& placed)
{
    if (!placed) {
        placed = true;
        // Before its first showing the window has no frame yet: reckon with one like the main window's.
        const QRect mainFrame = mainWindow->frameGeometry();
        const QRect mainClient = mainWindow->geometry();
        const QMargins frame(mainClient.left() - mainFrame.left(), mainClient.top() - mainFrame.top(),
                             mainFrame.right() - mainClient.right(), mainFrame.bottom() - mainClient.bottom());
        const QRect designed(window->pos(), window->size().grownBy(frame));
        window->move(placeBeside(designed, mainFrame, mainWindow->screen()->availableGeometry()));
    }
    window->show();
    window->raise();
    window->activateWindow();
}
