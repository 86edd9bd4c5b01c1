/*
 * Manages the application's override cursor stack. A flag makes the wait cursor pushed at most
 * once, and a scoped guard puts an arrow above any active override.
 */
#include "ui/toolkit/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
// Whether showWaitCursor() pushed a cursor, so that restoreCursor() pops only its own.
bool waitCursorShown = false;
} // namespace

void showWaitCursor()
{
    // Repeated calls do nothing, so a single restoreCursor() removes the cursor pushed here.
    if (waitCursorShown || !qGuiApp)
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    waitCursorShown = true;
}

void restoreCursor()
{
    if (!waitCursorShown)
        return;
    waitCursorShown = false;
    if (qGuiApp)
        QGuiApplication::restoreOverrideCursor();
}

NormalCursorWhileOpen::NormalCursorWhileOpen()
{
    // The arrow is pushed only over an existing override, so the destructor pops only what it
    // pushed.
    if (qGuiApp && QGuiApplication::overrideCursor()) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
        pushed_ = true;
    }
}

NormalCursorWhileOpen::~NormalCursorWhileOpen()
{
    if (pushed_ && qGuiApp)
        QGuiApplication::restoreOverrideCursor();
}
