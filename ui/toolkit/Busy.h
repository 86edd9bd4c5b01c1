#pragma once
// What a running computation forbids. Trace entries let window events run in the middle
// of a build or a query, and work on another thread leaves the event loop running; until
// the computation ends, nothing that reads or changes the tables or its inputs may start
// or change. What cannot touch them stays live.
#include <QObject>
#include <QWidget>

#include <functional>
#include <initializer_list>

#include "ui/toolkit/EventPump.h"

// Thrown out of the event pump when the main window was closed under a computation,
// so that the computation unwinds at once; the handler runner swallows it.
struct ComputationAborted {};

// The controls a running computation disables: the commands that would start another
// computation or touch the tables, and the fields that hold a computation's inputs.
// The list is replaced, not extended.
void setGuardedCommands(std::initializer_list<QWidget*> commands);

// Windows that refuse to be closed while a computation runs. The list is replaced.
void setGuardedWindows(std::initializer_list<QWidget*> windows);

// Runs the action now when no computation runs, otherwise right after the running one
// ends. A context holds at most one waiting action, the latest; it is dropped when the
// context is destroyed or the program is ending.
void runWhenIdle(QObject* context, std::function<void()> action);

// Marks a computation from its construction to its destruction. Computations nest; the
// first level applies the rule and the last one lifts it. A guard may also be held across
// turns of the event loop (for example in a std::optional member) while a worker runs.
class BusyGuard {
public:
    BusyGuard();
    ~BusyGuard();
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
};

bool computationRunning();

// Asks the running computation to stop at its next event pump.
void requestAbort();
bool abortRequested();
// A new run of the windows starts with no abort pending.
void resetAbort();
