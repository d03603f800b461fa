#include "support/RecordingDeviceView.h"
#include "support/TestApplication.h"
#include "support/TestFiles.h"

#include "core/device/DeviceLink.h"
#include "core/device/LinkColour.h"
#include "core/lang/TextCatalogue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// The device link watching the virtual meter, which a test plugs in and pulls out through meter.ini.
struct PresenceRig
{
    QTemporaryDir meter;
    TextCatalogue texts;
    RecordingDeviceView view;
    std::unique_ptr<DeviceLink> link;
    QList<std::pair<bool, bool>> changes; // (present, first)
    QElapsedTimer sincePlug;
    qint64 reportMs = -1;

    explicit PresenceRig(bool connected)
    {
        ensureApplication();
        setConnected(connected);
        qputenv("HYGO_VIRTUAL_METER", meter.path().toLocal8Bit());
        link = std::make_unique<DeviceLink>(view, texts, QStringLiteral(VIRTUAL_METER_LIBRARY),
                                            USBThreadTiming{0, 1, 0});
        link->setPresenceWatch(PresenceWatch::Auto);
        QObject::connect(&link->presence(), &MeterPresence::changed, [this](bool present, bool first) {
            changes.append({present, first});
            if (sincePlug.isValid())
                reportMs = sincePlug.elapsed();
        });
        link->start();
    }

    void setConnected(bool connected)
    {
        ASSERT_TRUE(writeFile(meter.filePath(QStringLiteral("meter.ini")),
                              QByteArray("[Meter]\r\nTimeoutMs=50\r\nConnected=") + (connected ? "Y" : "N")));
        sincePlug.start();
    }

    bool until(const std::function<bool()> &condition)
    {
        const QDeadlineTimer deadline(ConditionWaitMs);
        while (!condition() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return condition();
    }
    bool waitForChanges(int count)
    {
        return until([&] { return changes.size() >= count; });
    }
};

} // namespace

// The virtual meter is seen by the look at the bus: udev knows nothing of it.
TEST(MeterPresence, TheScanFollowsPlugsAndPullsAndTheLampShowsThemWhileIdle)
{
    PresenceRig rig(false);
    EXPECT_EQ(rig.link->presenceWatch(), PresenceWatch::Scan);
    ASSERT_TRUE(rig.waitForChanges(1));
    EXPECT_EQ(rig.changes[0], std::make_pair(false, true)) << "the state found at start";
    EXPECT_EQ(rig.view.link, LinkColour::gray());

    rig.setConnected(true);
    ASSERT_TRUE(rig.waitForChanges(2));
    std::printf("plug-in to report through the scan: %lld ms\n", rig.reportMs);
    EXPECT_EQ(rig.changes[1], std::make_pair(true, false));
    EXPECT_EQ(rig.view.link, LinkColour::green());

    rig.setConnected(false);
    ASSERT_TRUE(rig.waitForChanges(3));
    EXPECT_EQ(rig.changes[2], std::make_pair(false, false));
    EXPECT_EQ(rig.view.link, LinkColour::gray());
    EXPECT_TRUE(rig.view.statuses.isEmpty()) << "the link says nothing; the window words it";
}

// After a request the idle lamp shows the meter again, unless the request failed: the red stays in
// sight until the meter comes or goes.
TEST(MeterPresence, AfterARequestTheLampShowsThePresenceUnlessTheRequestFailed)
{
    PresenceRig rig(true);
    ASSERT_TRUE(rig.waitForChanges(1));
    EXPECT_EQ(rig.changes[0], std::make_pair(true, true));

    EXPECT_EQ(rig.link->request(DeviceRequest::MaterialsNamesRd), RequestResult::Completed);
    EXPECT_TRUE(rig.view.links.contains(QStringLiteral("gray"))) << "when the exchange ended";
    EXPECT_EQ(rig.view.link, LinkColour::green());

    // A reply of the wrong length: the request fails, the lamp stays red until the meter goes.
    ASSERT_TRUE(writeFile(rig.meter.filePath(QStringLiteral("meter.ini")),
                          "[Meter]\r\nTimeoutMs=50\r\n[Faults]\r\nNamesLength=5\r\n"));
    EXPECT_EQ(rig.link->request(DeviceRequest::MaterialsNamesRd), RequestResult::Failed);
    EXPECT_EQ(rig.view.link, LinkColour::red());
    rig.setConnected(false);
    ASSERT_TRUE(rig.waitForChanges(2));
    EXPECT_EQ(rig.view.link, LinkColour::gray());
}
