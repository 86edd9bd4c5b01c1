#pragma once
// Runs a function of the core on a worker thread and hands its result to the GUI thread by a
// queued call, so a window stays live while the work runs and never polls for its end.
// Starting a job supersedes the one before: that one is asked to stop and its result is
// dropped when it comes. Every worker is stopped and joined when the owner stops the jobs
// (at window close) or is destroyed (at program exit).
#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <list>
#include <memory>
#include <stop_token>
#include <thread>

template <class Result>
class BackgroundJob {
public:
    // The core's work: it checks the stop token and counts its progress in the counter.
    using Work = std::function<Result(std::stop_token, std::atomic<int32_t>& progress)>;
    // Runs on the GUI thread with the result of the current job.
    using Done = std::function<void(Result)>;

    BackgroundJob() = default;
    ~BackgroundJob() { stop(); }
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    void start(Work work, Done done)
    {
        cancel();
        auto run = std::make_unique<Run>();
        Run* started = run.get();
        started->id = ++lastId_;
        started->done = std::move(done);
        runs_.push_back(std::move(run));
        current_ = started;
        showProgress();
        started->worker = std::jthread([this, started, work = std::move(work)](std::stop_token stop) {
            auto result = std::make_shared<Result>(work(stop, started->progress));
            QMetaObject::invokeMethod(
                &receiver_, [this, id = started->id, result] { finish(id, std::move(*result)); },
                Qt::QueuedConnection);
        });
    }

    // The current job's result will be dropped; it is asked to stop.
    void cancel()
    {
        if (current_)
            current_->worker.request_stop();
        current_ = nullptr;
        showProgress();
    }

    // Cancels the current job and waits for every worker; their results are dropped.
    void stop()
    {
        cancel();
        for (auto& run : runs_)
            run->worker.request_stop();
        runs_.clear();   // each jthread joins as it goes
    }

    // True from start until the current job's result has been handed over, or it was cancelled.
    bool running() const { return current_ != nullptr; }

    // The current job's progress counter; 0 when none runs.
    int32_t progress() const { return current_ ? current_->progress.load(std::memory_order_relaxed) : 0; }

    // While a job runs, the bar shows its counter out of `maximum`, read every 100 ms; hidden otherwise.
    void showProgressIn(QProgressBar* bar, std::function<int32_t()> maximum)
    {
        showProgressIn(bar, [this, maximum = std::move(maximum)] {
            return ProgressReading{static_cast<std::uint64_t>(std::max(progress(), 0)),
                                   static_cast<std::uint64_t>(std::max(maximum(), 1))};
        });
    }

    // How far a job has come, where its work counts in counters of its own; a total of 0 is
    // not known yet, and the bar shows that it is busy.
    struct ProgressReading {
        std::uint64_t done = 0;
        std::uint64_t total = 0;
    };

    // The same, with the reading taken from `read` (on the GUI thread) instead of the job's counter.
    void showProgressIn(QProgressBar* bar, std::function<ProgressReading()> read)
    {
        bar_ = bar;
        read_ = std::move(read);
        if (!barTimer_) {
            barTimer_ = std::make_unique<QTimer>();
            barTimer_->setInterval(100);
            QObject::connect(barTimer_.get(), &QTimer::timeout, &receiver_, [this] { updateBar(); });
        }
        showProgress();
    }

private:
    struct Run {
        std::uint64_t id = 0;   // runs are known by number: a stopped run's result may still be queued
        Done done;
        std::atomic<int32_t> progress{0};
        std::jthread worker;   // last: joined before the rest goes
    };

    void finish(std::uint64_t id, Result result)
    {
        Done done;
        if (current_ && current_->id == id) {
            done = std::move(current_->done);
            current_ = nullptr;
        }
        runs_.remove_if([id](const std::unique_ptr<Run>& run) { return run->id == id; });
        showProgress();
        if (done)
            done(std::move(result));
    }

    void showProgress()
    {
        if (!bar_)
            return;
        if (current_) {
            updateBar();
            bar_->show();
            barTimer_->start();
        } else {
            barTimer_->stop();
            bar_->hide();
        }
    }

    void updateBar()
    {
        if (!bar_ || !current_)
            return;
        const ProgressReading reading = read_();
        if (reading.total == 0) {
            bar_->setRange(0, 0);
            return;
        }
        // A counter beyond the bar's int range is shown in thousandths.
        constexpr std::uint64_t Fine = 1000;
        const bool scaled = reading.total > static_cast<std::uint64_t>(std::numeric_limits<int32_t>::max());
        const std::uint64_t done = std::min(reading.done, reading.total);
        bar_->setRange(0, scaled ? static_cast<int>(Fine) : static_cast<int>(reading.total));
        bar_->setValue(scaled ? static_cast<int>(std::min(Fine, done / (reading.total / Fine))) : static_cast<int>(done));
    }

    std::list<std::unique_ptr<Run>> runs_;
    Run* current_ = nullptr;
    std::uint64_t lastId_ = 0;
    QPointer<QProgressBar> bar_;
    std::function<ProgressReading()> read_;
    std::unique_ptr<QTimer> barTimer_;
    // Lives on the GUI thread and receives the workers' queued results; destroyed after the
    // workers are joined, it takes any result still queued with it.
    QObject receiver_;
};
