#include "support/DeviceRig.h"

#include "core/device/NamedEventWatch.h"
#include "core/device/WorkerThread.h"
#include "core/shell/StepHandOver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// The requester's wait against plain threads that stand in for the worker, so that each case shows
// only how the wait meets the worker's window steps and its end.

namespace {

constexpr DeviceRequest Read = DeviceRequest::DataRd;

} // namespace

// Where the events of each case take their names.
class RequestAndWait : public ::testing::Test
{
protected:
    EventNamespace space;
};

TEST_F(RequestAndWait, RunsEveryWindowStepAndEndsWithTheWorkersAnswer)
{
    struct Case
    {
        const char *name;
        bool taken; // a worker that ends without taking the request leaves it to be withdrawn
        NamedEvent &(*answer)(DeviceEvents &);
        RequestResult result;
    };
    const Case cases[] = {
        {"completion", true, [](DeviceEvents &e) -> NamedEvent & { return e.completion(Read); },
         RequestResult::Completed},
        {"failure", true, [](DeviceEvents &e) -> NamedEvent & { return e.failed(Read); },
         RequestResult::Failed},
        {"worker's end", false, [](DeviceEvents &e) -> NamedEvent & { return e.workerEnded(); },
         RequestResult::Failed},
    };
    ensureApplication();
    // Made on the window thread, which runs the steps that the stand-in worker hands it.
    StepHandOver windowSteps;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DeviceEvents events(space);
        int ran = 0;
        WorkerThread worker([&] {
            if (c.taken)
                events.request(Read).wait(NamedEvent::Infinite);
            for (int i = 0; i < 1000; ++i)
                windowSteps.run([&] { ++ran; });
            c.answer(events).set();
        });
        worker.start();
        EXPECT_EQ(requestAndWait(events, Read), c.result);
        EXPECT_EQ(ran, 1000);
        EXPECT_FALSE(events.request(Read).isSet());
        worker.wait();
    }
}

TEST_F(RequestAndWait, AnAnswerThatComesJustBeforeTheSleepIsNotMissed)
{
    // The worker answers at once, so its answer often lands between the wait's look at the events and
    // its sleep. A lost wake-up leaves the wait asleep for good.
    ensureApplication();
    DeviceEvents events(space);
    constexpr int Requests = 2000;
    WorkerThread worker([&] {
        for (int i = 0; i < Requests; ++i) {
            events.request(Read).wait(NamedEvent::Infinite);
            events.completion(Read).set();
        }
    });
    worker.start();
    for (int i = 0; i < Requests; ++i)
        ASSERT_EQ(requestAndWait(events, Read), RequestResult::Completed) << i;
    worker.wait();
}

TEST_F(RequestAndWait, ACancelFromAWindowEventIsSeenWhenItComes)
{
    struct Case
    {
        const char *name;
        bool served; // taken by a worker that then waits for the cancel event; else withdrawn
    };
    const Case cases[] = {{"served", true}, {"not taken", false}};
    ensureApplication();
    StepHandOver windowSteps;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DeviceEvents events(space);
        bool pressed = false;
        std::unique_ptr<WindowTimer> press;
        const auto pressLater = [&] { press = std::make_unique<WindowTimer>(100, [&] { pressed = true; }); };
        std::unique_ptr<WorkerThread> worker;
        if (c.served) {
            // The click is timed from the moment the worker serves the request, which asks for no
            // window step until it is told to give up.
            worker = std::make_unique<WorkerThread>([&] {
                events.request(Read).wait(NamedEvent::Infinite);
                windowSteps.run(pressLater);
                events.cancel(Read).wait(NamedEvent::Infinite);
                events.failed(Read).set();
            });
            worker->start();
        } else {
            pressLater();
        }
        int asked = 0;
        const auto cancel = [&] {
            ++asked;
            return pressed;
        };
        EXPECT_EQ(requestAndWait(events, Read, cancel), RequestResult::Cancelled);
        EXPECT_FALSE(events.request(Read).isSet());
        // Asked when the wait began and when something happened, not on a clock: a wait in slices
        // would have asked about once a slice.
        EXPECT_LT(asked, 10);
        if (worker)
            worker->wait();
    }
}

TEST(NamedEventWatch, CalledForEverySetOfItsEventsAndNeverAfterItIsGone)
{
    EventNamespace space;
    NamedEvent watched(space), other(space);
    std::atomic<bool> done = false;
    std::thread setter([&] {
        while (!done) {
            watched.set();
            other.set();
        }
    });
    for (int i = 0; i < 200; ++i) {
        // On the heap, so that a call after the watch has gone touches freed memory.
        auto calls = std::make_unique<int>(0);
        {
            const NamedEventWatch watch({&other, &watched}, [count = calls.get()] { ++*count; });
            watched.set();
        }
        const int atEnd = *calls;
        EXPECT_GE(atEnd, 1);
        watched.set();
        EXPECT_EQ(*calls, atEnd);
    }
    done = true;
    setter.join();
}
