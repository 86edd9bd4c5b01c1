// The one helper that runs core work off the GUI thread: results come back by a queued call
// on the GUI thread, a superseded or cancelled job's result is dropped, and stop() leaves no
// worker running.
#include <QApplication>
#include <QProgressBar>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <iterator>
#include <semaphore>
#include <vector>

#include "ui/toolkit/BackgroundJob.h"

namespace {

// Delivered results in order, with the thread each arrived on.
struct Received {
    std::vector<int> values;
    std::vector<QThread*> threads;
    void operator()(int value)
    {
        values.push_back(value);
        threads.push_back(QThread::currentThread());
    }
};

TEST(BackgroundJobTest, ResultArrivesByAQueuedCallOnTheGuiThread)
{
    BackgroundJob<int> job;
    Received received;
    QThread* workerThread = nullptr;
    job.start(
        [&workerThread](std::stop_token, std::atomic<int32_t>&) {
            workerThread = QThread::currentThread();
            return 7;
        },
        [&received](int value) { received(value); });
    EXPECT_TRUE(job.running());
    // Not before the event loop runs, however fast the worker is.
    QThread::msleep(50);
    EXPECT_TRUE(received.values.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !job.running(); }, 10000));
    ASSERT_EQ(received.values, std::vector<int>{7});
    EXPECT_EQ(received.threads[0], QApplication::instance()->thread());
    EXPECT_NE(workerThread, QApplication::instance()->thread());
}

TEST(BackgroundJobTest, ASupersededOrCancelledJobDeliversNothing)
{
    BackgroundJob<int> job;
    Received received;
    std::binary_semaphore release{0};
    std::atomic<bool> firstSawStop{false};
    job.start(
        [&](std::stop_token stop, std::atomic<int32_t>&) {
            release.acquire();
            firstSawStop = stop.stop_requested();
            return 1;
        },
        [&received](int value) { received(value); });
    job.start([](std::stop_token, std::atomic<int32_t>&) { return 2; }, [&received](int value) { received(value); });
    release.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !job.running(); }, 10000));
    QTest::qWait(50);   // the first job's queued result has come and gone
    EXPECT_EQ(received.values, std::vector<int>{2});
    EXPECT_TRUE(firstSawStop);

    job.start([](std::stop_token, std::atomic<int32_t>&) { return 3; }, [&received](int value) { received(value); });
    job.cancel();
    EXPECT_FALSE(job.running());
    QTest::qWait(100);
    EXPECT_EQ(received.values, std::vector<int>{2});
}

TEST(BackgroundJobTest, StopEndsAndJoinsTheWorkerAndDropsItsResult)
{
    Received received;
    std::atomic<bool> workerEnded{false};
    {
        BackgroundJob<int> job;
        job.start(
            [&workerEnded](std::stop_token stop, std::atomic<int32_t>&) {
                while (!stop.stop_requested())
                    QThread::msleep(1);
                workerEnded = true;
                return 1;
            },
            [&received](int value) { received(value); });
        job.stop();
        EXPECT_TRUE(workerEnded);
        EXPECT_FALSE(job.running());
        // A job started after a stop still delivers.
        job.start([](std::stop_token, std::atomic<int32_t>&) { return 5; }, [&received](int value) { received(value); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return !job.running(); }, 10000));
    }
    QTest::qWait(50);
    EXPECT_EQ(received.values, std::vector<int>{5});
}

// A worker that goes on after the stop request still finds the job's receiver when it posts its
// result: the job waits for it before anything of the job goes.
TEST(BackgroundJobTest, DestroyingTheJobWaitsForAWorkerThatIgnoresItsStopRequest)
{
    Received received;
    std::atomic<bool> workerReturned{false};
    {
        BackgroundJob<int> job;
        job.start(
            [&workerReturned](std::stop_token stop, std::atomic<int32_t>&) {
                while (!stop.stop_requested())
                    QThread::msleep(1);
                QThread::msleep(100);   // as if the request had not been seen yet
                workerReturned = true;
                return 1;
            },
            [&received](int value) { received(value); });
    }
    EXPECT_TRUE(workerReturned);
    QTest::qWait(50);
    EXPECT_TRUE(received.values.empty());
}

TEST(BackgroundJobTest, TheBarShowsTheCountersProgressOnlyWhileAJobRuns)
{
    QProgressBar bar;
    bar.show();
    BackgroundJob<int> job;
    job.showProgressIn(&bar, [] { return 10; });
    EXPECT_FALSE(bar.isVisible());
    std::binary_semaphore halfway{0};
    std::binary_semaphore release{0};
    job.start(
        [&](std::stop_token, std::atomic<int32_t>& progress) {
            progress = 4;
            halfway.release();
            release.acquire();
            return 0;
        },
        [](int) {});
    halfway.acquire();
    EXPECT_TRUE(bar.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar.value() == 4; }, 10000));
    EXPECT_EQ(bar.maximum(), 10);
    release.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !job.running(); }, 10000));
    EXPECT_FALSE(bar.isVisible());
}

// Counters of the job's own, read by the window: an unknown total shows a busy bar, and
// totals beyond the bar's int range show in thousandths.
TEST(BackgroundJobTest, TheBarShowsAReadingOfCountersOfTheJobsOwn)
{
    QProgressBar bar;
    bar.show();
    BackgroundJob<int> job;
    struct Reading {
        std::uint64_t done;
        std::uint64_t total;
        int value;
        int maximum;
    };
    const Reading readings[] = {
        {0, 0, 0, 0},
        {3, 8, 3, 8},
        {9, 8, 8, 8},
        {std::uint64_t{3} << 32, std::uint64_t{4} << 32, 750, 1000},
        {std::uint64_t{4} << 32, std::uint64_t{4} << 32, 1000, 1000},
    };
    std::atomic<std::size_t> at{0};
    job.showProgressIn(&bar, [&] {
        const Reading& r = readings[at.load()];
        return BackgroundJob<int>::ProgressReading{r.done, r.total};
    });
    std::binary_semaphore release{0};
    job.start(
        [&](std::stop_token, std::atomic<int32_t>&) {
            release.acquire();
            return 0;
        },
        [](int) {});
    for (std::size_t i = 0; i < std::size(readings); ++i) {
        SCOPED_TRACE(i);
        at = i;
        // A busy bar (no range) has no value to show.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return bar.maximum() == readings[i].maximum
                    && (readings[i].maximum == 0 || bar.value() == readings[i].value);
            },
            10000))
            << bar.value() << " of " << bar.maximum();
    }
    release.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !job.running(); }, 10000));
}

} // namespace
