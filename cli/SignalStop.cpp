#include "cli/SignalStop.h"

#include <csignal>
#include <ctime>

namespace {

sigset_t stopSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

} // namespace

SignalStop::SignalStop()
{
    const sigset_t set = stopSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    watcher_ = std::jthread([this, set] {
        // A short wait at a time, so that the destructor need not send a signal to end it.
        const timespec tick{0, 50'000'000};
        while (!done_.load()) {
            if (sigtimedwait(&set, nullptr, &tick) > 0) {
                source_.request_stop();
                return;
            }
        }
    });
}

SignalStop::~SignalStop()
{
    done_ = true;
    watcher_.join();
    const sigset_t set = stopSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}
