#include "support/DeviceRig.h"

#include "core/device/NamedEventWatch.h"
#include "core/device/WorkerThread.h"
#include "core/shell/StepHandOver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

// The requester's wait against plain threads that stand in for the worker, so that each case shows
// only how the wait meets the worker's window steps and its end.

namespace {

constexpr DeviceRequest Read = DeviceRequest::DataRd;

// What a worker does at a request's end: the ledger says how it ended, the event wakes the requester.
void endRequest(DeviceEvents &events, DeviceRequest request, RequestLedger::Ticket ticket, bool completed)
{
    events.ledger().finish(request, ticket, completed, {});
    (completed ? events.completion(request) : events.failed(request)).set();
}

} // namespace

// Where the events of each case take their names.
class RequestAndWait : public ::testing::Test
{
protected:
    EventNamespace space;
};

TEST_F(RequestAndWait, RunsEveryWindowStepAndEndsWithTheWorkersAnswer)
{
    enum class Answer { Completion, Failure, WorkerEnd };
    struct Case
    {
        const char *name;
        Answer answer; // a worker that ends without taking the request leaves it to be withdrawn
        RequestResult result;
    };
    const Case cases[] = {
        {"completion", Answer::Completion, RequestResult::Completed},
        {"failure", Answer::Failure, RequestResult::Failed},
        {"worker's end", Answer::WorkerEnd, RequestResult::Failed},
    };
    ensureApplication();
    // Made on the window thread, which runs the steps that the stand-in worker hands it.
    StepHandOver windowSteps;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DeviceEvents events(space);
        int ran = 0;
        WorkerThread worker([&] {
            RequestLedger::Ticket ticket = 0;
            if (c.answer != Answer::WorkerEnd) {
                events.request(Read).wait(NamedEvent::Infinite);
                ticket = events.ledger().take(Read);
            }
            for (int i = 0; i < 1000; ++i)
                windowSteps.run([&] { ++ran; });
            if (c.answer == Answer::WorkerEnd)
                events.workerEnded().set();
            else
                endRequest(events, Read, ticket, c.answer == Answer::Completion);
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
            endRequest(events, Read, events.ledger().take(Read), true);
        }
    });
    worker.start();
    for (int i = 0; i < Requests; ++i)
        ASSERT_EQ(requestAndWait(events, Read), RequestResult::Completed) << i;
    worker.wait();
}

TEST_F(RequestAndWait, ACancelFromAWindowEventIsSeenWhenItComes)
{
    enum class Worker { None, LetsGoWhenGivenUp, HoldsOn };
    struct Case
    {
        const char *name;
        DeviceRequest request;
        Worker worker;
        bool letGoFirst; // the wait ended after the worker let go of the request
    };
    const Case cases[] = {
        {"not taken: withdrawn", Read, Worker::None, false},
        {"a screen read the worker serves: waited for until it lets go", DeviceRequest::ScreenRd,
         Worker::LetsGoWhenGivenUp, true},
        {"an archive read the worker serves: left at once", Read, Worker::HoldsOn, false},
    };
    ensureApplication();
    StepHandOver windowSteps;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DeviceEvents events(space);
        NamedEvent release(space);
        std::atomic<bool> letGo = false;
        bool pressed = false;
        std::unique_ptr<WindowTimer> press;
        const auto pressLater = [&] { press = std::make_unique<WindowTimer>(100, [&] { pressed = true; }); };
        std::unique_ptr<WorkerThread> worker;
        if (c.worker != Worker::None) {
            // The click is timed from the moment the worker serves the request, which asks for no
            // window step until it lets go.
            worker = std::make_unique<WorkerThread>([&] {
                events.request(c.request).wait(NamedEvent::Infinite);
                const RequestLedger::Ticket ticket = events.ledger().take(c.request);
                windowSteps.run(pressLater);
                if (c.worker == Worker::HoldsOn)
                    release.wait(NamedEvent::Infinite);
                else
                    while (!events.ledger().givenUp(c.request, ticket))
                        std::this_thread::yield();
                letGo = true;
                endRequest(events, c.request, ticket, false);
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
        EXPECT_EQ(requestAndWait(events, c.request, cancel), RequestResult::Cancelled);
        EXPECT_EQ(letGo, c.letGoFirst);
        EXPECT_FALSE(events.request(c.request).isSet());
        // Asked when the wait began and when something happened, not on a clock: a wait in slices
        // would have asked about once a slice.
        EXPECT_LT(asked, 10);
        release.set();
        if (worker)
            worker->wait();
    }
}

// An archive read given up ends in the background, often after the next one was asked for: its end
// must not end the next read, and what it received must not be handed to the next requester.
TEST_F(RequestAndWait, TheEndOfARequestGivenUpNeverEndsTheNextOne)
{
    ensureApplication();
    StepHandOver windowSteps;
    DeviceEvents events(space);
    NamedEvent firstMayEnd(space);
    NamedEvent secondMayEnd(space);
    bool pressed = false;
    QStringList handedBack; // by the worker as it ends a request
    std::mutex handedBackMutex;
    WorkerThread worker([&] {
        const auto serve = [&](const std::function<void()> &onTaken, NamedEvent &mayEnd, bool completed,
                               const QString &tables) {
            events.request(Read).wait(NamedEvent::Infinite);
            const RequestLedger::Ticket ticket = events.ledger().take(Read);
            windowSteps.run(onTaken);
            mayEnd.wait(NamedEvent::Infinite);
            // What the request received goes back only to a requester that still waits for it.
            events.ledger().finish(Read, ticket, completed, [&] {
                std::lock_guard lock(handedBackMutex);
                handedBack << tables;
            });
            (completed ? events.completion(Read) : events.failed(Read)).set();
        };
        serve([&] { pressed = true; }, firstMayEnd, true, QStringLiteral("names of the first read"));
        serve([] {}, secondMayEnd, false, QStringLiteral("names of the second read"));
    });
    worker.start();
    EXPECT_EQ(requestAndWait(events, Read, [&] { return pressed; }), RequestResult::Cancelled);

    // The first read completes while the second one waits, which goes on waiting; then the second
    // fails, which only its own end can say.
    QMetaObject::invokeMethod(
        qApp, [&] { firstMayEnd.set(); }, Qt::QueuedConnection);
    bool firstEnded = false;
    const auto endSecondOnceTheFirstHasEnded = [&] {
        if (!firstEnded && events.ledger().end(Read, 1) == RequestLedger::End::Completed) {
            firstEnded = true;
            secondMayEnd.set();
        }
        return false;
    };
    EXPECT_EQ(requestAndWait(events, Read, endSecondOnceTheFirstHasEnded), RequestResult::Failed);
    EXPECT_TRUE(firstEnded);
    worker.wait();
    std::lock_guard lock(handedBackMutex);
    EXPECT_EQ(handedBack, QStringList{QStringLiteral("names of the second read")});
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
