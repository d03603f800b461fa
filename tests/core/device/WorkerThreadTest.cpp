#include "core/device/WorkerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Set by a thread-exit destructor: it runs after the body has returned, as the thread ends.
std::atomic<bool> exitCleanupDone{false};

struct SlowExitCleanup
{
    ~SlowExitCleanup()
    {
        std::this_thread::sleep_for(50ms);
        exitCleanupDone = true;
    }
};

} // namespace

TEST(WorkerThread, AnEndedThreadHasDoneItsExitCleanup)
{
    exitCleanupDone = false;
    WorkerThread thread([] {
        thread_local SlowExitCleanup cleanup;
        (void)cleanup;
    });
    thread.start();
    ASSERT_TRUE(thread.wait());
    EXPECT_TRUE(exitCleanupDone);
    EXPECT_FALSE(thread.isRunning());

    // It starts again after its end, as a device worker restarted in the same process does.
    exitCleanupDone = false;
    thread.start();
    ASSERT_TRUE(thread.wait(QDeadlineTimer(10000)));
    EXPECT_TRUE(exitCleanupDone);
}

TEST(WorkerThread, AWaitEndsAtItsDeadlineWhileTheBodyRuns)
{
    std::atomic<bool> release{false};
    WorkerThread thread([&] {
        while (!release)
            std::this_thread::sleep_for(1ms);
    });
    thread.start();
    thread.start(); // a second start while running is no second thread
    EXPECT_FALSE(thread.wait(QDeadlineTimer(30)));
    EXPECT_TRUE(thread.isRunning());
    release = true;
    EXPECT_TRUE(thread.wait());
    EXPECT_FALSE(thread.isRunning());
}

TEST(WorkerThread, TerminateEndsABodyThatNeverReturnsAndUnwindsIt)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers cannot follow the unwinding of a cancelled thread";
#endif
    std::atomic<bool> unwound{false};
    struct Unwound
    {
        std::atomic<bool> &flag;
        ~Unwound() { flag = true; }
    };
    WorkerThread thread([&] {
        const Unwound mark{unwound};
        for (;;)
            std::this_thread::sleep_for(1ms);
    });
    thread.start();
    ASSERT_FALSE(thread.wait(QDeadlineTimer(20)));
    thread.terminate();
    EXPECT_FALSE(thread.isRunning());
#ifndef _WIN32 // Windows kills the thread outright, with no unwinding
    EXPECT_TRUE(unwound);
#endif
    EXPECT_TRUE(thread.wait(QDeadlineTimer(0)));
}
