#include "ui/toolkit/Busy.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>

#include <algorithm>
#include <utility>
#include <vector>

#include "ui/toolkit/WaitCursor.h"

namespace {
int busyDepth = 0;
bool abortPending = false;
std::vector<QPointer<QWidget>> guardedCommands;
std::vector<QPointer<QWidget>> guardedWindows;

// Where the guard moved a window's focus off a command it disabled.
struct FocusMove {
    QPointer<QWidget> window;
    QPointer<QWidget> from;
    QPointer<QWidget> to;   // null: no control of the window could take it
};
std::vector<FocusMove> focusMoves;

struct WaitingAction {
    QPointer<QObject> context;
    std::function<void()> action;
};
std::vector<WaitingAction> waitingActions;

bool isGuarded(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget())
        if (std::find(guardedCommands.begin(), guardedCommands.end(), widget) != guardedCommands.end())
            return true;
    return false;
}

// The next control in the window's tab chain that stays usable, as Tab would find it.
QWidget* nextUsable(QWidget* window, QWidget* from)
{
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain())
        if (w->window() == window && !isGuarded(w) && w->isEnabled() && w->isVisibleTo(window)
            && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy())
            return w;
    return nullptr;
}

// Disabling a control that holds its window's focus would hand the focus along the tab
// chain, through other commands about to be disabled (leaving a field runs its exit
// handler); so the focus goes straight to the first control that stays usable.
void moveFocusOffCommands()
{
    std::vector<QWidget*> windows;
    for (const auto& command : guardedCommands)
        if (command && std::find(windows.begin(), windows.end(), command->window()) == windows.end())
            windows.push_back(command->window());
    for (QWidget* window : windows) {
        QWidget* focus = window->focusWidget();
        if (!focus || !isGuarded(focus))
            continue;
        QWidget* next = nextUsable(window, focus);
        focusMoves.push_back({window, focus, next});
        if (next)
            next->setFocus(Qt::TabFocusReason);
        else
            focus->clearFocus();
    }
}

// The focus goes back to the command only if it is still where the guard put it; a place
// the user chose meanwhile is kept.
void restoreFocus()
{
    for (const FocusMove& move : std::exchange(focusMoves, {}))
        if (move.window && move.from && move.window->focusWidget() == move.to.get())
            move.from->setFocus(Qt::OtherFocusReason);
}

void enableCommands(bool enable)
{
    for (const auto& command : guardedCommands)
        if (command)
            command->setEnabled(enable);
}

// Queued, so that the actions run after the computation's handler has returned.
void releaseWaitingActions()
{
    for (WaitingAction& waiting : std::exchange(waitingActions, {})) {
        if (!waiting.context || abortPending)
            continue;
        QObject* context = waiting.context;
        QMetaObject::invokeMethod(
            context, [context, action = std::move(waiting.action)] { runWhenIdle(context, action); },
            Qt::QueuedConnection);
    }
}

void enterBusy()
{
    moveFocusOffCommands();
    enableCommands(false);
    showWaitCursor();
    pumpAtNextCall();   // the first entry of a computation shows at once
}

void leaveBusy()
{
    enableCommands(true);
    restoreCursor();
    restoreFocus();
    releaseWaitingActions();
}

class CloseRefusal : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && computationRunning()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

CloseRefusal& closeRefusal()
{
    static CloseRefusal filter;
    return filter;
}
} // namespace

void setGuardedCommands(std::initializer_list<QWidget*> commands)
{
    guardedCommands.assign(commands.begin(), commands.end());
}

void setGuardedWindows(std::initializer_list<QWidget*> windows)
{
    for (const auto& window : guardedWindows)
        if (window)
            window->removeEventFilter(&closeRefusal());
    guardedWindows.assign(windows.begin(), windows.end());
    for (QWidget* window : windows)
        window->installEventFilter(&closeRefusal());
}

void runWhenIdle(QObject* context, std::function<void()> action)
{
    if (abortPending)
        return;
    if (!computationRunning()) {
        action();
        return;
    }
    for (WaitingAction& waiting : waitingActions)
        if (waiting.context == context) {
            waiting.action = std::move(action);
            return;
        }
    waitingActions.push_back({context, std::move(action)});
}

BusyGuard::BusyGuard()
{
    if (busyDepth++ == 0)
        enterBusy();
}

BusyGuard::~BusyGuard()
{
    if (--busyDepth == 0)
        leaveBusy();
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
