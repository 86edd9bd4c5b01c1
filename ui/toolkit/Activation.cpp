#include "ui/toolkit/Activation.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "ui/toolkit/Busy.h"
#include "ui/toolkit/Dialogs.h"

ActivationRule::ActivationRule(QWidget* mainWindow, QWidget* returnFrom, std::function<void()> activate,
                               QObject* parent)
    : QObject(parent)
    , mainWindow_(mainWindow)
    , returnFrom_(returnFrom)
    , activate_(std::move(activate))
{
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &ActivationRule::focusWindowChanged);
    returnFrom_->installEventFilter(this);
}

void ActivationRule::focusWindowChanged(QWindow* window)
{
    // Leaving the program leaves no trace: the last window of our own still counts.
    if (!window || window->type() == Qt::Popup || window->type() == Qt::ToolTip)
        return;
    Last now = Last::Other;
    if (window == mainWindow_->windowHandle())
        now = Last::Main;
    else if (window == returnFrom_->windowHandle())
        // While a modal window holds the main window, a visit to the other window leads
        // back to the modal one, not to the main window: the modal window's close reads nothing.
        now = QGuiApplication::modalWindow() ? Last::Other : Last::ReturnFrom;
    const bool run = now == Last::Main && (last_ == Last::None || last_ == Last::ReturnFrom);
    last_ = now;
    // A running computation owns the tables: the reading waits until it ends.
    if (run)
        runWhenIdle(this, [this] { runHandler(activate_); });
}

bool ActivationRule::eventFilter(QObject* watched, QEvent* event)
{
    // Closing the active debug window hands the activation back to the main window,
    // whether or not a window manager would pick it.
    if (watched == returnFrom_ && event->type() == QEvent::Hide && last_ == Last::ReturnFrom
        && mainWindow_->isVisible())
        mainWindow_->activateWindow();
    return QObject::eventFilter(watched, event);
}
