#pragma once
// Ends the test program with a message when a step that must not wait is still running after
// a generous time: a step that blocks (a FIFO opened for reading, an endless device) would
// otherwise hang the test run instead of failing it. No timing is asserted.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

class Watchdog {
public:
    explicit Watchdog(std::string step, std::chrono::seconds limit = std::chrono::seconds(20))
        : step_(std::move(step)), thread_([this, limit] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
                  std::fprintf(stderr, "FAILED: still waiting after %lld s: %s\n",
                               static_cast<long long>(limit.count()), step_.c_str());
                  std::fflush(stderr);
                  std::_Exit(1);
              }
          })
    {
    }

    ~Watchdog()
    {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
    }

    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::string step_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};
