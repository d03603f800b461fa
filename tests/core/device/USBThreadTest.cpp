/*
 * Drives the USB worker thread through a rig with a scripted device, then checks what the
 * requester, the view and the device's call record saw. A request travels as a named event: the
 * requester sets it, the worker consumes it, talks to the device and signals a completion event.
 * The first replies and failures are scripted before start(), because the worker runs from then
 * on. The later tests check the events on their own and DeviceLink, which runs a worker through
 * shell hooks.
 */
#include "support/DeviceRig.h"
#include "support/LittleEndian.h"

#include "core/device/DeviceLink.h"
#include "core/device/ScreenArea.h"
#include "core/device/USBState.h"
#include "core/lang/LangIndex.h"
#include "core/shell/ShellHooks.h"

#include <gtest/gtest.h>

namespace {

// A reply is a four-byte length followed by that many bytes, so this one is 1604 bytes long.
QByteArray namesReply()
{
    return le32(1600) + QByteArray(1600, 'n');
}

} // namespace

TEST(USBThread, RequestsSignalledTogetherAreServedLowestIndexFirst)
{
    DeviceRig rig;
    auto area = std::make_unique<ScreenArea>();
    rig.worker->setScreenArea(area.get());
    // Each reply fits only its own command, so the order of service shows in the results.
    rig.usb.replies = le32(1024) + QByteArray(1024, 's') + namesReply();
    // Both events are set before the worker starts, so they are pending together at its first
    // wait. They are set in the opposite order to the one expected, so service in order of arrival
    // would fail here.
    rig.events.request(DeviceRequest::MaterialsNamesRd).set();
    rig.events.request(DeviceRequest::ScreenRd).set();
    rig.start();
    ASSERT_TRUE(rig.waitFor(rig.events.completion(DeviceRequest::ScreenRd)));
    ASSERT_TRUE(rig.waitFor(rig.events.completion(DeviceRequest::MaterialsNamesRd)));
    // The second byte of a command is the complement of the first: 0x05 + 0xFA and 0x06 + 0xF9
    // both give 0xFF.
    EXPECT_EQ(rig.usb.writes().value(0), QByteArray("\x05\xFA"));
    EXPECT_EQ(rig.usb.writes().value(1), QByteArray("\x06\xF9"));
}

TEST(USBThread, AFailedTransactionEndsTheWaitAndTheNextRequestIsServed)
{
    DeviceRig rig;
    auto area = std::make_unique<ScreenArea>();
    rig.worker->setScreenArea(area.get());
    rig.usb.failReadNumber = 1;
    // Bytes still queued when the read fails. If they stayed in the stream, the next command would
    // take them for the start of its own reply.
    rig.usb.replies = QByteArray("left over");
    rig.start();

    EXPECT_EQ(rig.request(DeviceRequest::ScreenRd), RequestResult::Failed);
    EXPECT_EQ(rig.view.link, QColor(255, 0, 0));
    EXPECT_FALSE(rig.view.progressVisible);
    EXPECT_EQ(rig.worker->state(), StateIdle);
    EXPECT_TRUE(rig.usb.pending().isEmpty()) << "what the meter still sent is drained";
    EXPECT_TRUE(rig.usb.deviceOpen()) << "the device stays open after a failure";

    rig.usb.replies = namesReply();
    EXPECT_EQ(rig.request(DeviceRequest::MaterialsNamesRd), RequestResult::Completed);
    EXPECT_EQ(rig.view.link, QColor(128, 128, 128));
    // The red flash stays at least 20 ms before the next colour.
    const int red = int(rig.view.links.indexOf(QStringLiteral("red")));
    // indexOf gives -1 when red was never shown, and linkTimes[red + 1] needs a colour after it.
    // Both are asserted, since an EXPECT would carry on and index out of range.
    ASSERT_GE(red, 0);
    ASSERT_LT(red + 1, rig.view.linkTimes.size());
    EXPECT_GE(rig.view.linkTimes[red + 1] - rig.view.linkTimes[red], 20);
    EXPECT_FALSE(rig.view.offWindowThread);
}

TEST(USBThread, AnAbsentMeterIsSearchedAgainUntilItIsPluggedIn)
{
    for (quint8 lang : {LangRussian, LangEnglish}) {
        DeviceRig rig;
        rig.texts.setLanguage(lang);
        // Three searches fail and the fourth finds the meter, so the view gets the check text and
        // the yellow step three times while four searches are recorded.
        rig.usb.absentSearches = 3;
        rig.usb.replies = le32(1360) + QByteArray(1360, 'c');
        rig.start();
        EXPECT_EQ(rig.request(DeviceRequest::MaterialsCoefRd), RequestResult::Completed);
        const QString check = lang == LangRussian ? QStringLiteral("Проверьте подключение")
                                                  : QStringLiteral("Check Connection");
        EXPECT_EQ(rig.view.statuses.count(check), 3);
        EXPECT_EQ(rig.view.steps.count(QStringLiteral("yellow")), 3);
        EXPECT_EQ(rig.usb.searchTimes().size(), 4);
    }

    DeviceRig archive;
    archive.usb.absentSearches = 2;
    // The explicit length 4 keeps the zero bytes. Without it the literal would end at its first
    // zero, and two of the four announced bytes would be missing.
    archive.usb.replies = le32(0) + le32(4) + QByteArray("\x01\x16\x00\x00", 4); // an empty archive
    archive.start();
    EXPECT_EQ(archive.request(DeviceRequest::DataRd), RequestResult::Completed);
    EXPECT_EQ(archive.usb.searchTimes().size(), 3);
    EXPECT_EQ(archive.view.statuses.count(QStringLiteral("absent")), 2) << "the search's own error text";
}

TEST(USBThread, RepeatedSearchesPauseBetweenAttempts)
{
    // The second timing value is the pause between searches. Two absent searches and a successful
    // one give three times and two gaps; the limit of 249 leaves one millisecond of slack.
    DeviceRig rig(USBThreadTiming{0, 250});
    rig.usb.absentSearches = 2;
    rig.usb.replies = namesReply();
    rig.start();
    EXPECT_EQ(rig.request(DeviceRequest::MaterialsNamesRd), RequestResult::Completed);
    const QList<qint64> times = rig.usb.searchTimes();
    ASSERT_EQ(times.size(), 3);
    EXPECT_GE(times[1] - times[0], 249);
    EXPECT_GE(times[2] - times[1], 249);
}

TEST(USBThread, AWaitingRequesterCanCancel)
{
    // Served: the worker gives the meter search up.
    DeviceRig searching;
    // The absent searches do not run out within the test, so only the cancel callback can end this
    // wait.
    searching.usb.absentSearches = 1000000;
    // The user presses Cancel once the worker has searched for the meter, a click that comes to the
    // window thread as an event.
    bool pressed = false;
    std::atomic<bool> searched = false;
    // exchange returns the old value, so only the first search posts the press. The queued call
    // sets the flag in the window thread, which means the requester's wait has to process events
    // for the press to arrive.
    searching.usb.searched = [&] {
        if (!searched.exchange(true))
            QMetaObject::invokeMethod(
                qApp, [&] { pressed = true; }, Qt::QueuedConnection);
    };
    searching.start();
    EXPECT_EQ(searching.request(DeviceRequest::MaterialsCoefRd, [&] { return pressed; }),
              RequestResult::Cancelled);
    EXPECT_GE(searching.usb.searchTimes().size(), 1);

    // The worker is then free for the next request.
    searching.usb.setAbsentSearches(0);
    searching.usb.replies = namesReply();
    EXPECT_EQ(searching.request(DeviceRequest::MaterialsNamesRd), RequestResult::Completed);

    // Not yet taken: the request is withdrawn, and the worker never sees it.
    DeviceRig loading;
    // The library keeps failing to load, so the worker does not get as far as taking a request.
    loading.usb.failedInitializes = 1000000;
    loading.start();
    // Still true from the first half; left so, it would cancel the next request at once.
    pressed = false;
    WindowTimer pressSoon(5, [&] { pressed = true; });
    EXPECT_EQ(loading.request(DeviceRequest::ScreenRd, [&] { return pressed; }), RequestResult::Cancelled);
    // A request left set would be served later with nobody waiting for it.
    EXPECT_FALSE(loading.events.request(DeviceRequest::ScreenRd).isSet());
}

TEST(USBThread, ARequestMadeBeforeTheWorkerIsIdleIsServed)
{
    DeviceRig rig(USBThreadTiming{200, 1});
    // Two failed loads delay the worker, so the request is set before it can be taken. The event
    // stays set until a wait consumes it, which is why nothing is lost.
    rig.usb.failedInitializes = 2;
    rig.usb.replies = namesReply();
    rig.start();
    EXPECT_EQ(rig.request(DeviceRequest::MaterialsNamesRd), RequestResult::Completed);
}

TEST(USBThread, ClosingEndsTheWorker)
{
    // Idle: the device and the library are closed on the way out.
    {
        DeviceRig rig;
        rig.start();
        // Stopping earlier could catch the worker still starting up, which is not the idle case.
        while (rig.worker->state() != StateIdle)
            QThread::msleep(1);
        EXPECT_TRUE(rig.worker->stop(ConditionWaitMs));
        EXPECT_EQ(rig.usb.calls().mid(rig.usb.calls().size() - 2),
                  (QStringList{QStringLiteral("close"), QStringLiteral("Close")}));
    }
    // Busy with a request: closing from inside the requester's wait ends the worker and the wait.
    {
        DeviceRig rig(USBThreadTiming{0, 250});
        rig.usb.absentSearches = 1000000;
        rig.start();
        bool stopped = false;
        // The timer fires while request() below is waiting, so stop() runs nested inside that
        // wait. The result is Failed rather than Cancelled, because the requester itself did not
        // give up.
        WindowTimer close(30, [&] { stopped = rig.worker->stop(ConditionWaitMs); });
        const RequestResult result = rig.request(DeviceRequest::DataRd);
        EXPECT_TRUE(stopped);
        EXPECT_EQ(result, RequestResult::Failed);
    }
}

// The names end in a number that is free in their namespace. With 0 and 1 taken, destroying the
// first set frees 0, and the third set gets 0 although the second still holds 1.
TEST(DeviceEvents, ASecondSetTakesTheNextFreeNames)
{
    EventNamespace space;
    auto first = std::make_unique<DeviceEvents>(space);
    DeviceEvents second(space);
    EXPECT_EQ(first->request(DeviceRequest::DataRd).name(), QStringLiteral("DataRdEvent0"));
    EXPECT_EQ(second.request(DeviceRequest::DataRd).name(), QStringLiteral("DataRdEvent1"));
    EXPECT_EQ(second.completion(DeviceRequest::MaterialsCoefWr).name(),
              QStringLiteral("MaterialsCoefWritedEvent1"));
    EXPECT_EQ(second.request(DeviceRequest::Terminate).name(), QStringLiteral("TerminateEvent1"));
    first.reset();
    DeviceEvents third(space);
    EXPECT_EQ(third.request(DeviceRequest::DataRd).name(), QStringLiteral("DataRdEvent0"));
    EventNamespace otherSpace;
    DeviceEvents elsewhere(otherSpace);
    EXPECT_EQ(elsewhere.request(DeviceRequest::DataRd).name(), QStringLiteral("DataRdEvent0"))
        << "a namespace of its own takes the names afresh";
}

// waitAny returns the position in the list, or -1 when nothing is set in time, and resets just the
// event it returns. Here c is set before b, yet b (1) comes first, c (2) stays set for the next
// call, and the third call finds nothing.
TEST(NamedEvent, WaitAnyConsumesOnlyTheLowestSignalledEvent)
{
    EventNamespace space;
    NamedEvent a(space), b(space), c(space);
    NamedEvent manual(space, QString(), NamedEvent::Reset::Manual);
    EXPECT_EQ(NamedEvent::waitAny({&a, &b, &c}, 0), -1);
    c.set();
    b.set();
    EXPECT_EQ(NamedEvent::waitAny({&a, &b, &c}, 0), 1);
    EXPECT_EQ(NamedEvent::waitAny({&a, &b, &c}, 0), 2);
    EXPECT_EQ(NamedEvent::waitAny({&a, &b, &c}, 0), -1);
    manual.set();
    EXPECT_TRUE(manual.wait(0));
    EXPECT_TRUE(manual.wait(0)) << "a manual-reset event stays set";
    // reset() tells whether the event was set, hence true and then false.
    EXPECT_TRUE(manual.reset());
    EXPECT_FALSE(manual.reset());
}

TEST(DeviceLink, StartsTheWorkerAndEndsItThroughTheCloseSteps)
{
    ensureApplication();
    RecordingDeviceView view;
    const TextCatalogue texts;
    // No library can be loaded from this path, so the worker keeps retrying the load and no device
    // is needed.
    DeviceLink link(view, texts, QStringLiteral("/nonexistent/libusb-0.1.so.4"), USBThreadTiming{0, 1});
    QStringList log;
    std::mutex logMutex;
    link.usb().setLog([&](const QString &line) {
        // Log lines arrive from the worker thread while the test owns the list, so both sides take
        // the mutex.
        std::lock_guard lock(logMutex);
        log << line;
    });
    ShellHooks hooks;
    link.installHooks(hooks);
    hooks.startWorker();
    ASSERT_TRUE(link.started());
    // Without a library no request is taken; the requester can still give up.
    bool pressed = false;
    // The 20 ms before the press also give the worker time for the second load attempt counted
    // below.
    WindowTimer press(20, [&] { pressed = true; });
    EXPECT_EQ(link.request(DeviceRequest::ScreenRd, [&] { return pressed; }), RequestResult::Cancelled);
    // The order matters: the worker is told to end, then waited for, and only then are the events
    // it waits on closed.
    hooks.signalTerminate();
    EXPECT_TRUE(hooks.waitWorker(ConditionWaitMs));
    hooks.closeMyEvents();
    EXPECT_FALSE(link.started());
    EXPECT_EQ(link.request(DeviceRequest::ScreenRd), RequestResult::Failed) << "no worker, no wait";
    std::lock_guard lock(logMutex);
    EXPECT_GE(log.count(QStringLiteral("=    Initialize LibUsb      =")), 2) << "the load is tried again";
    EXPECT_EQ(log.last(), QStringLiteral("============================="));
}
