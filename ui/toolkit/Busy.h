#pragma once
// Marks the time a computation runs. Trace entries let window events run in the
// middle of it, so the commands that would touch the tables are disabled meanwhile.
#include <QPointer>
#include <QWidget>

#include <initializer_list>

#include "ui/toolkit/EventPump.h"

// Thrown out of the event pump when the main window was closed under a computation,
// so that the computation unwinds at once; the handler runner swallows it.
struct ComputationAborted {};

// Commands to disable while a computation runs; the list is replaced, not extended.
void setGuardedCommands(std::initializer_list<QWidget*> commands);

class BusyGuard {
public:
    BusyGuard();
    ~BusyGuard();
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    QPointer<QWidget> focusBefore_;
};

bool computationRunning();

// Asks the running computation to stop at its next event pump.
void requestAbort();
bool abortRequested();
// A new run of the windows starts with no abort pending.
void resetAbort();
