#pragma once
// The computation core asks for pending window events after every trace entry, up to
// millions of times a second. A pass of the event loop costs microseconds even when
// nothing waits, many times the entry itself, so the pump runs it only when an event
// could matter: once the pump interval of computation has passed since the last pass, and
// on the first entry of a computation. Nothing is lost by skipping: events wait in the
// queue and run at the next pass, and when the computation ends its handler returns to
// the event loop, which runs all that is left at once.
#include <chrono>
#include <cstdint>

// Short enough that clicks, typing and repaints are handled within a few milliseconds;
// long enough that the passes cost a small share of the computation.
inline constexpr std::chrono::microseconds DefaultPumpInterval{2000};

// Lets pending window events run when the pump interval has passed since they last ran
// or a run was asked for; throws ComputationAborted when an abort was asked for.
void pumpEvents();

// The next pumpEvents() runs the events whatever the time.
void pumpAtNextCall();

// For measuring the rule: another interval, and how many times the events really ran.
void setPumpInterval(std::chrono::microseconds interval);
std::int64_t eventPassCount();
