/*
 * Works out where a secondary window's frame goes so that it stays clear of another window's
 * frame, then shows it there the first time only. placeBeside tries a fixed list of candidate
 * frames, each moved onto the screen, and takes the first that leaves the other frame uncovered,
 * or else the one covering least. fitBeside starts from that choice and, when it still overlaps,
 * shrinks the frame into the largest free strip beside the other frame. The two show functions
 * turn client sizes into frame sizes using the main window's margins, and use the caller's flag so
 * placement happens once.
 */
#include "ui/toolkit/Placement.h"

#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace {

// A frame larger than the screen keeps its top left corner on it.
int ontoScreen(int start, int length, int screenStart, int screenLength)
{
    // Example: start 900, length 300, screen 0 to 1000 gives min(900, 700) = 700, then max(0, 700)
    // = 700; with length 1200, min gives -200 and max pulls it back to 0.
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
    // The product is taken in 64 bits because width times height of large rectangles can overflow
    // int.
    return covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
}

} // namespace

QPoint placeBeside(const QRect& designed, const QRect& other, const QRect& screen)
{
    const QSize size = designed.size();
    // QRect's right and bottom are inclusive, so +1 starts a candidate on the first pixel past
    // `other`, and top minus height ends it one pixel above.
    const QRect candidates[] = {
        designed,
        QRect(QPoint(other.right() + 1, other.top()), size),
        QRect(QPoint(other.left(), other.top() - size.height()), size),
        QRect(QPoint(other.left() - size.width(), other.top()), size),
        QRect(QPoint(other.left(), other.bottom() + 1), size),
    };
    QRect best;
    // Starting at the largest value makes the first candidate that covers anything become best, so
    // best is always set if the loop ends without returning.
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

QRect fitBeside(const QRect& designed, QSize minimum, const QRect& other, const QRect& screen)
{
    // The placed frame keeps the designed size, so when it already misses `other` nothing needs to
    // shrink.
    const QRect placed(placeBeside(designed, other, screen), designed.size());
    if (!placed.intersects(other))
        return placed;
    // Each strip runs across the whole screen along one edge of `other`, so a window fitted there
    // cannot overlap it.
    const QRect sides[] = {
        QRect(QPoint(other.right() + 1, screen.top()), screen.bottomRight()),
        QRect(screen.topLeft(), QPoint(screen.right(), other.top() - 1)),
        QRect(screen.topLeft(), QPoint(other.left() - 1, screen.bottom())),
        QRect(QPoint(screen.left(), other.bottom() + 1), screen.bottomRight()),
    };
    QRect best;
    qint64 bestArea = 0;
    for (const QRect& side : sides) {
        if (side.width() < minimum.width() || side.height() < minimum.height())
            continue;
        // The size is bounded to the strip, so the clamp's upper limit never falls below its lower
        // one. Example: strip left 1001 to 1919, designed left 200, width 600 gives clamp(200,
        // 1001, 1320) = 1001, right against `other`.
        const QSize size = designed.size().boundedTo(side.size());
        // As near the designed place as the side allows, which puts it next to `other`.
        const QRect frame(QPoint(std::clamp(designed.left(), side.left(), side.right() + 1 - size.width()),
                                 std::clamp(designed.top(), side.top(), side.bottom() + 1 - size.height())),
                          size);
        const qint64 area = qint64(size.width()) * size.height();
        // Strictly greater keeps the earlier strip on a tie, in the order right, above, left,
        // below.
        if (area > bestArea) {
            bestArea = area;
            best = frame;
        }
    }
    // bestArea stays 0 only when no strip held the minimum; then the overlapping placement is
    // returned.
    return bestArea > 0 ? best : placed;
}

namespace {

// Before its first showing a window has no frame yet: reckon with one like the main window's.
QMargins frameOf(const QWidget* mainWindow)
{
    // The gap between frame and client rectangles on each side gives the margins the new window is
    // assumed to get.
    const QRect mainFrame = mainWindow->frameGeometry();
    const QRect mainClient = mainWindow->geometry();
    return {mainClient.left() - mainFrame.left(), mainClient.top() - mainFrame.top(),
            mainFrame.right() - mainClient.right(), mainFrame.bottom() - mainClient.bottom()};
}

void bringToFront(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void showBesideOnce(QWidget* window, const QWidget* mainWindow, bool& placed)
{
    // The flag is set before placing, so later calls only bring the window forward and keep
    // wherever the user moved it.
    if (!placed) {
        placed = true;
        const QRect designed(window->pos(), window->size().grownBy(frameOf(mainWindow)));
        window->move(placeBeside(designed, mainWindow->frameGeometry(), mainWindow->screen()->availableGeometry()));
    }
    bringToFront(window);
}

void showBesideOnceFitting(QWidget* window, const QWidget* mainWindow, bool& placed)
{
    if (!placed) {
        placed = true;
        const QMargins frame = frameOf(mainWindow);
        const QRect designed(window->pos(), window->size().grownBy(frame));
        // The minimum is the larger of the size hint and the set minimum, grown to a frame size to
        // match `designed`.
        const QSize minimum = window->minimumSizeHint().expandedTo(window->minimumSize()).grownBy(frame);
        const QRect fitted =
            fitBeside(designed, minimum, mainWindow->frameGeometry(), mainWindow->screen()->availableGeometry());
        // resize takes a client size, so the margins added earlier are taken off again.
        window->resize(fitted.size().shrunkBy(frame));
        window->move(fitted.topLeft());
    }
    bringToFront(window);
}
