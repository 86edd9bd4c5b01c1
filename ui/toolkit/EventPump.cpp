#include "ui/toolkit/EventPump.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "ui/toolkit/Busy.h"

namespace {
using Clock = std::chrono::steady_clock;

std::chrono::microseconds interval = DefaultPumpInterval;
// The time point from which on the events run again; the minimum makes the next call run them.
Clock::time_point nextPass = Clock::time_point::min();
std::int64_t passes = 0;

int passTimeLimitMs()
{
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(interval).count());
}
} // namespace

void pumpEvents()
{
    // A steady-clock read costs tens of nanoseconds, small beside the trace entry it follows.
    const Clock::time_point now = Clock::now();
    if (now >= nextPass) {
        ++passes;
        // One pass of the window system's loop may leave timers for the next one, which
        // would come only an interval later; so pass again while anything ran, but not for
        // much longer than an interval.
        QCoreApplication::processEvents(QEventLoop::AllEvents, passTimeLimitMs());
        nextPass = Clock::now() + interval;
    }
    // Checked on every call: a modal box inside the computation may have seen the close.
    if (abortRequested())
        throw ComputationAborted{};
}

void pumpAtNextCall()
{
    nextPass = Clock::time_point::min();
}

void setPumpInterval(std::chrono::microseconds newInterval)
{
    interval = newInterval;
    pumpAtNextCall();
}

std::int64_t eventPassCount()
{
    return passes;
}
