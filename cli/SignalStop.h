#pragma once
// A stop token that SIGINT and SIGTERM request, for the long searches of the command line:
// the signals are blocked in every thread and one watcher thread waits for them, so nothing
// runs inside a signal handler.
#include <atomic>
#include <stop_token>
#include <thread>

class SignalStop {
public:
    // Blocks the signals in the calling thread (and so in every thread started after it).
    SignalStop();
    // Ends the watcher and unblocks the signals.
    ~SignalStop();
    SignalStop(const SignalStop&) = delete;
    SignalStop& operator=(const SignalStop&) = delete;

    std::stop_token token() const { return source_.get_token(); }
    bool stopped() const { return source_.stop_requested(); }

private:
    std::stop_source source_;
    std::atomic<bool> done_{false};
    std::jthread watcher_;
};
