#pragma once
// Long work runs on a thread of its own while the caller waits without the GIL, so that other
// Python threads go on; Ctrl+C in the waiting main thread asks the work to stop through its
// stop token, waits for it to end and raises KeyboardInterrupt.
#include <pybind11/pybind11.h>

#include <chrono>
#include <future>
#include <stop_token>
#include <thread>
#include <type_traits>
#include <utility>

// How often the waiting caller looks for a pending signal.
inline constexpr std::chrono::milliseconds SignalPoll{50};

// Runs work(stop_token) and returns its result, or rethrows what it threw. The GIL is held on
// entry and on return; the work must not touch Python objects.
template <class Work>
std::invoke_result_t<Work, std::stop_token> runInterruptible(Work work)
{
    using Result = std::invoke_result_t<Work, std::stop_token>;
    std::packaged_task<Result(std::stop_token)> task(std::move(work));
    std::future<Result> done = task.get_future();
    std::jthread worker(std::move(task));   // hands the task its own stop token
    for (;;) {
        bool finished = false;
        {
            pybind11::gil_scoped_release release;
            finished = done.wait_for(SignalPoll) == std::future_status::ready;
        }
        if (finished)
            break;
        // Runs the Python signal handlers; only the main thread sees a Ctrl+C here.
        if (PyErr_CheckSignals() != 0) {
            worker.request_stop();
            {
                pybind11::gil_scoped_release release;
                worker.join();
            }
            throw pybind11::error_already_set();
        }
    }
    return done.get();
}
