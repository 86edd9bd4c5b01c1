#include "ui/toolkit/Busy.h"

#include <QApplication>
#include <QPointer>

#include <vector>

#include "ui/toolkit/WaitCursor.h"

namespace {
int busyDepth = 0;
bool abortPending = false;
std::vector<QPointer<QWidget>> guardedCommands;

void enableCommands(bool enable)
{
    for (const auto& command : guardedCommands)
        if (command)
            command->setEnabled(enable);
}

bool isGuarded(const QWidget* widget)
{
    for (const auto& command : guardedCommands)
        if (command == widget)
            return true;
    return false;
}
} // namespace

void setGuardedCommands(std::initializer_list<QWidget*> commands)
{
    guardedCommands.assign(commands.begin(), commands.end());
}

BusyGuard::BusyGuard()
    : focusBefore_(QApplication::focusWidget())
{
    if (busyDepth++ == 0) {
        enableCommands(false);
        showWaitCursor();
        pumpAtNextCall();   // the first entry of a computation shows at once
    }
}

BusyGuard::~BusyGuard()
{
    if (--busyDepth != 0)
        return;
    enableCommands(true);
    restoreCursor();
    // Disabling the clicked button pushed the focus on; give it back if nobody moved it elsewhere.
    QWidget* now = QApplication::focusWidget();
    if (focusBefore_ && isGuarded(focusBefore_) && focusBefore_->isVisible() && now
        && now->window() == focusBefore_->window())
        focusBefore_->setFocus(Qt::OtherFocusReason);
}

bool computationRunning()
{
    return busyDepth > 0;
}

void requestAbort()
{
    abortPending = true;
}

bool abortRequested()
{
    return abortPending;
}

void resetAbort()
{
    abortPending = false;
}
